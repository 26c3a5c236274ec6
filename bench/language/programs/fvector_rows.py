import time
rows = [[((i * 7 + j * 13) % 17) * 0.25 for j in range(500)] for i in range(200)]
limits = [(i % 5) * 0.5 + 1.0 for i in range(200)]
start = time.perf_counter()
total = 0.0
for p in range(10):
    for i in range(200):
        row = rows[i]
        limit = limits[i]
        for j in range(500):
            x = row[j]
            if x > limit:
                total = total + x
            else:
                total = total - x * 0.5
print("%.3f %.5g" % (time.perf_counter() - start, total))
