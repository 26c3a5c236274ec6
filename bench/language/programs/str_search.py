import time
start = time.perf_counter()
total = 0
commas = 0
nines = 0
for r in range(1, 21):
    line = ""
    for i in range(3000):
        line = line + str(i * 7 + r) + ","
    frm = 0
    for i in range(len(line)):
        c = line[i]
        if c == ",":
            commas = commas + 1
            field = line[frm:i]
            total = total + int(field)
            if field.find("9") >= 0:
                nines = nines + 1
            frm = i + 1
print("%.3f %d %d %d" % (time.perf_counter() - start, total, commas, nines))
