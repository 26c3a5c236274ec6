import time, sys
sys.setrecursionlimit(100000)
def qsort(a, lo, hi):
    if lo >= hi:
        return
    t = a[(lo + hi) // 2]
    a[(lo + hi) // 2] = a[hi]
    a[hi] = t
    p = a[hi]
    i = lo
    for j in range(lo, hi):
        if a[j] < p:
            t = a[i]
            a[i] = a[j]
            a[j] = t
            i = i + 1
    t = a[i]
    a[i] = a[hi]
    a[hi] = t
    qsort(a, lo, i - 1)
    qsort(a, i + 1, hi)
n = 60000
a = [0] * n
x = 7
for i in range(n):
    x = (x * 1103 + 12345) % 65536
    a[i] = x
start = time.perf_counter()
qsort(a, 0, n - 1)
check = 0
for i in range(n):
    check = (check + a[i] * (i % 10)) % 1000000
print("%.3f %d %d %d" % (time.perf_counter() - start, a[0], a[n - 1], check))
