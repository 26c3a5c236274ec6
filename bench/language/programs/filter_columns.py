import time
from array import array


def moving_average(x, width):
    n = len(x)
    y = array("d", bytes(8 * n))
    half = width // 2
    for i in range(n):
        total = 0.0
        for k in range(i - half, i + half + 1):
            if 0 <= k < n:
                total += x[k]
            else:
                total += x[i]
        y[i] = total / width
    return y


def low_pass(x, c):
    n = len(x)
    y = array("d", bytes(8 * n))
    y[0] = x[0]
    y[1] = x[1]
    for i in range(2, n):
        y[i] = c["b0"] * x[i] + c["b1"] * x[i - 1] + c["b2"] * x[i - 2] - c["a1"] * y[i - 1] - c["a2"] * y[i - 2]
    return y


frames = 20000
columns = []
for col in range(12):
    columns.append(array("d", [col * 10.0 + (f % 50) * 0.2 + ((f * 7 + col) % 13) * 0.05 for f in range(frames)]))
c = {"b0": 0.0675, "b1": 0.1349, "b2": 0.0675, "a1": -1.1430, "a2": 0.4128}
start = time.perf_counter()
total = 0.0
peak = 0.0
for _ in range(3):
    for col in range(12):
        smooth = moving_average(columns[col], 5)
        filtered = low_pass(smooth, c)
        for v in filtered:
            total += v
            if v > peak:
                peak = v
print("%.3f %.5g %.5g" % (time.perf_counter() - start, total, peak))
