import time
rows = [[((i * 7 + j * 13) % 17) * 0.25 for j in range(300)] for i in range(200)]
counts = [0] * 200
start = time.perf_counter()
for p in range(10):
    for i in range(199, -1, -1):
        for j in range(299, -1, -1):
            x = rows[i][j]
            if x > 3.0:
                rows[i][j] = x * 0.5
                counts[i] = counts[i] + 1
            else:
                rows[i][j] = x + 0.75
total = 0.0
for i in range(200):
    for j in range(300):
        total = total + rows[i][j]
    total = total + counts[i]
print("%.3f %.5g" % (time.perf_counter() - start, total))
