import time
g = [[((i + j) % 10) * 0.125 for j in range(1000)] for i in range(1000)]
start = time.perf_counter()
s = 0.0
for i in range(1000):
    for j in range(1000):
        if g[i][j] > 0.5: s = s + g[i][j]
        else: s = s - 0.25
print("%.3f %.5g" % (time.perf_counter() - start, s))
