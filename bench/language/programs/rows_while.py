import time
n, m = 200, 300
rows = []
i = 0
while i < n:
    row = []
    j = 0
    while j < m:
        row.append(((i * 7 + j * 13) % 17) * 0.25)
        j = j + 1
    rows.append(row)
    i = i + 1
start = time.perf_counter()
total, hits = 0.0, 0
p = 0
while p < 10:
    i = 0
    while i < n:
        j = 0
        while j < m:
            x = rows[i][j]
            if x > 2.0:
                total = total + x
                hits = hits + 1
            else:
                total = total - x * 0.5
            j = j + 1
        i = i + 1
    p = p + 1
print("%.3f %.5g %d" % (time.perf_counter() - start, total, hits))
