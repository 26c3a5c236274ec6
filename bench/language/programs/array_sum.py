import time
start = time.perf_counter()
a = [None] * 1000000
for i in range(1000000): a[i] = i
s = 0.0
for i in range(1000000): s = s + a[i]
print("%.3f %.5g" % (time.perf_counter() - start, s))
