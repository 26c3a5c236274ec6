import time


def build(name, depth):
    s = {"name": name, "children": []}
    if depth > 0:
        for i in range(1, 5):
            s["children"].append(build(name + str(i), depth - 1))
    return s


def path_to(node, wanted):
    if node["name"] == wanted:
        return node["name"]
    for child in node["children"]:
        below = path_to(child, wanted)
        if len(below) > 0:
            return node["name"] + "/" + below
    return ""


root = build("s", 5)
root["name"] = "pelvis"
start = time.perf_counter()
found = 0
total = 0
path = ""
for q in range(300):
    k = q * 7919 % 1024
    wanted = "s" + str(k // 256 + 1) + str(k // 64 % 4 + 1) + str(k // 16 % 4 + 1)
    if q % 3 == 0:
        wanted += str(k // 4 % 4 + 1)
    if q % 10 == 9:
        wanted += "9"
    path = path_to(root, wanted)
    if len(path) > 0:
        found += 1
    total += len(path)
print("%.3f %d %d %s" % (time.perf_counter() - start, found, total, path))
