import time
n = 120
g = [[((i * 31 + j * 17) % 64) * 0.5 for j in range(n)] for i in range(n)]
nxt = [row[:] for row in g]
start = time.perf_counter()
for _ in range(8):
    for i in range(1, n - 1):
        up, here, down, out = g[i - 1], g[i], g[i + 1], nxt[i]
        for j in range(1, n - 1):
            out[j] = (here[j] * 4.0 + up[j] + down[j] + here[j - 1] + here[j + 1]) * 0.125
    g, nxt = nxt, g
total = 0.0
peak = 0.0
peak_i = peak_j = 0
for i, row in enumerate(g):
    for j, x in enumerate(row):
        total += x
        if x > peak:
            peak, peak_i, peak_j = x, i, j
print("%.3f %.5g %.5g %d %d" % (time.perf_counter() - start, total, peak, peak_i, peak_j))
