import math
import time


def product(a, b):
    c = []
    for i in range(3):
        row = [0.0, 0.0, 0.0]
        for j in range(3):
            total = 0.0
            for k in range(3):
                total += a[i][k] * b[k][j]
            row[j] = total
        c.append(row)
    return c


def rotation(axis, angle):
    c = math.cos(angle)
    s = math.sin(angle)
    if axis == 0:
        return [[1.0, 0.0, 0.0], [0.0, c, -s], [0.0, s, c]]
    if axis == 1:
        return [[c, 0.0, s], [0.0, 1.0, 0.0], [-s, 0.0, c]]
    return [[c, -s, 0.0], [s, c, 0.0], [0.0, 0.0, 1.0]]


offset = [0.12, -0.04, 0.3]
start = time.perf_counter()
trace = 0.0
total = 0.0
for f in range(20000):
    t = f * 0.001
    r = product(product(rotation(0, t), rotation(1, 0.5 * t)), rotation(2, 0.25 * t))
    trace += r[0][0] + r[1][1] + r[2][2]
    for i in range(3):
        x = r[i][0] * offset[0] + r[i][1] * offset[1] + r[i][2] * offset[2]
        total += x * (i + 1)
print("%.3f %.5g %.5g" % (time.perf_counter() - start, trace, total))
