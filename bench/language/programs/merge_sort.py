import time
def sort_range(a, scratch, lo, hi):
    if hi - lo < 2:
        return
    mid = (lo + hi) // 2
    sort_range(a, scratch, lo, mid)
    sort_range(a, scratch, mid, hi)
    i, j, k = lo, mid, lo
    while i < mid and j < hi:
        if a[j] < a[i]:
            scratch[k] = a[j]
            j = j + 1
        else:
            scratch[k] = a[i]
            i = i + 1
        k = k + 1
    while i < mid:
        scratch[k] = a[i]
        i = i + 1
        k = k + 1
    while j < hi:
        scratch[k] = a[j]
        j = j + 1
        k = k + 1
    for k in range(lo, hi):
        a[k] = scratch[k]
n = 60000
a = [0.0] * n
scratch = [0] * n
x = 7
for i in range(n):
    x = (x * 1103 + 12345) % 65536
    a[i] = x / 64.0
start = time.perf_counter()
sort_range(a, scratch, 0, n)
weighted = 0.0
for i in range(n):
    weighted = weighted + a[i] * (i % 10)
print("%.3f %.5g %.5g %.5g" % (time.perf_counter() - start, a[0], a[n - 1], weighted))
