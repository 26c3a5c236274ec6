import math
import time
xs = [[m * 10.0 + (f % 7) * 0.5 for f in range(10000)] for m in range(50)]
ys = [[(f % 11) * 0.25 + m for f in range(10000)] for m in range(50)]
zs = [[(m % 3) * (f % 5) * 0.125 for f in range(10000)] for m in range(50)]
start = time.perf_counter()
total = 0.0
biggest = 0.0
for f in range(10000):
    for m in range(49):
        dx = xs[m + 1][f] - xs[m][f]
        dy = ys[m + 1][f] - ys[m][f]
        dz = zs[m + 1][f] - zs[m][f]
        d = math.sqrt(dx * dx + dy * dy + dz * dz)
        total = total + d
        if d > biggest: biggest = d
print("%.3f %.5g %.5g" % (time.perf_counter() - start, total, biggest))
