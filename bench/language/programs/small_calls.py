import time
def add(a, b): return a + b
start = time.perf_counter()
s = 0
for i in range(1000000): s = add(s, 1)
print("%.3f %d" % (time.perf_counter() - start, s))
