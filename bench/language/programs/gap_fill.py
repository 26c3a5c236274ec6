import math
import time
from array import array


def fill_gaps(raw, filled):
    n = len(raw)
    gaps = 0
    i = 0
    while i < n:
        if raw[i] != 0.0:
            filled[i] = raw[i]
            i += 1
        else:
            j = i
            while raw[j] == 0.0:
                j += 1
            before, after = raw[i - 1], raw[j]
            for k in range(i, j):
                filled[k] = before + (after - before) * (k - i + 1) / (j - i + 1)
            gaps += 1
            i = j
    return gaps


n = 30000
columns = []
for c in range(24):
    column = array("d", bytes(8 * n))
    for f in range(n):
        if (f * 7 + c * 13) % 997 < 40:
            column[f] = 0.0
        else:
            column[f] = 500.0 + c * 10 + 80.0 * math.sin(f * 0.01 + c) + (f % 13) * 0.05
    column[0] = 500.0 + c
    column[n - 1] = 510.0 + c
    columns.append(column)
filled = array("d", bytes(8 * n))
start = time.perf_counter()
gaps = 0
total = 0.0
for p in range(8):
    for c in range(24):
        gaps += fill_gaps(columns[c], filled)
        for f in range(n):
            total += filled[f]
print("%.3f %d %.5g" % (time.perf_counter() - start, gaps, total))
