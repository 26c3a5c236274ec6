import math
import time
xs = [[m * 0.1 + (f % 9) * 0.002 for f in range(5000)] for m in range(40)]
ys = [[f * 0.001 + (m % 4) * 0.003 for f in range(5000)] for m in range(40)]
zs = [[((f + m) % 6) * 0.0015 for f in range(5000)] for m in range(40)]
start = time.perf_counter()
total = 0.0
fast = 0
for m in range(40):
    x = xs[m]
    y = ys[m]
    z = zs[m]
    for f in range(4999):
        dx = x[f + 1] - x[f]
        dy = y[f + 1] - y[f]
        dz = z[f + 1] - z[f]
        speed = math.sqrt(dx * dx + dy * dy + dz * dz) * 100.0
        total = total + speed
        if speed > 1.0:
            fast = fast + 1
print("%.3f %.5g %d" % (time.perf_counter() - start, total, fast))
