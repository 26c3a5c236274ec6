import time
start = time.perf_counter()
total = 0
for i in range(100000):
    line = ""
    for j in range(10): line = line + "ab"
    total = total + len(line)
print("%.3f %d" % (time.perf_counter() - start, total))
