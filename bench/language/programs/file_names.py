import time
paths = [None] * 20000
for i in range(20000):
    ext = ".trc" if i % 3 == 0 else ".c3d"
    paths[i] = "/data/S" + str(i // 500) + "/session" + str(i % 4) + "/trial_" + str(i) + ext
start = time.perf_counter()
c3d = 0
total = 0
for i in range(20000):
    path = paths[i]
    slash = path.rfind("/")
    dot = path.rfind(".")
    folder = path[0:slash]
    name = path[slash + 1:dot]
    ext = path[dot + 1:]
    if ext == "c3d":
        c3d = c3d + 1
    total = total + int(name[6:])
print("%.3f %d %d %s %s" % (time.perf_counter() - start, c3d, total, folder, name))
