import time
n = 1200
a = [{"id": i, "time": (i * 7907 % 10007) * 0.01, "peak": (i % 17) * 1.5} for i in range(n)]
start = time.perf_counter()
for i in range(1, n):
    r = a[i]
    j = i - 1
    while j >= 0 and a[j]["time"] > r["time"]:
        a[j + 1] = a[j]
        j -= 1
    a[j + 1] = r
times = [r["time"] for r in a]
total = 0.0
found = 0
for q in range(20000):
    want = (q * 331 % 10007) * 0.01
    lo, hi = 0, n - 1
    while lo < hi:
        mid = (lo + hi) // 2
        if times[mid] < want:
            lo = mid + 1
        else:
            hi = mid
    if times[lo] == want:
        found += 1
        total += a[lo]["peak"]
check = sum(r["id"] * (i % 10) for i, r in enumerate(a))
print("%.3f %d %.5g %d" % (time.perf_counter() - start, found, total, check))
