import time
start = time.perf_counter()
s = 0
for i in range(1, 10000001): s = (s + i) % 1000003
print("%.3f %d" % (time.perf_counter() - start, s))
