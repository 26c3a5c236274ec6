import time
from array import array
start = time.perf_counter()
v = array("d", bytes(8 * 1000000))
for i in range(1000000): v[i] = i * 0.5
s = 0.0
for i in range(1000000): s = s + v[i]
print("%.3f %.5g" % (time.perf_counter() - start, s))
