import time
start = time.perf_counter()
r = 0.0
for i in range(1, 10000001): r = r + i * 0.5
print("%.3f %.5g" % (time.perf_counter() - start, r))
