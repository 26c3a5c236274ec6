import time
start = time.perf_counter()
total = 0
for r in range(1, 11):
    parts = []
    for i in range(100000):
        parts.append(str(i * 7 + r) + ",")
    line = "".join(parts)
    total = total + len(line)
print("%.3f %d %s" % (time.perf_counter() - start, total, line[len(line) - 14:]))
