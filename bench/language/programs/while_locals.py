import time
start = time.perf_counter()
best = 0
bestAt = 0
gsum = 0
peak = 0
for n in range(1, 30001):
    x = n
    steps = 0
    while x != 1:
        if x % 2 == 0:
            x = x // 2
        else:
            x = 3 * x + 1
            if x > peak:
                peak = x
        steps = steps + 1
    if steps > best:
        best = steps
        bestAt = n
    a = n
    b = steps + 1
    while b != 0:
        t = a % b
        a = b
        b = t
    gsum = gsum + a
print("%.3f %d %d %d %d" % (time.perf_counter() - start, best, bestAt, peak, gsum))
