import time


def parse_line(line):
    s = {}
    start = 0
    key = ""
    for i in range(len(line)):
        c = line[i]
        if c == "=":
            key = line[start:i]
            start = i + 1
        elif c == ";":
            value = line[start:i]
            if key == "name":
                s["name"] = value
            elif key == "frame":
                s["frame"] = int(value)
            elif key == "x":
                s["x"] = float(value)
            elif key == "y":
                s["y"] = float(value)
            else:
                s["z"] = float(value)
            start = i + 1
    return s


markers = ["LASI", "RASI", "LKNE", "RKNE", "LANK", "RANK"]
lines = []
for i in range(6000):
    lines.append("name=" + markers[i % 6] + ";frame=" + str(i // 6) + ";x=" + "%g" % ((i % 97) * 0.5)
                 + ";y=" + "%g" % ((i % 13) * 0.25) + ";z=" + "%g" % (i // 6 * 0.125) + ";")
start = time.perf_counter()
knees = 0
total = 0.0
frames = 0
for _ in range(4):
    samples = []
    for line in lines:
        samples.append(parse_line(line))
    for s in samples:
        if s["name"] == "LKNE" or s["name"] == "RKNE":
            knees += 1
            total += s["x"] + s["y"] + s["z"]
        frames += s["frame"]
print("%.3f %d %.5g %d" % (time.perf_counter() - start, knees, total, frames))
