# Event times in a list: 1,500 times put in order by an insertion sort in place, then 30,000
# query times each found by a binary search for the first event at or after it. The sum of the
# positions found, how many queries fall past the last event, and the median time.
import time
n = 1500
t = [0.0] * n
x = 7
for i in range(n):
    x = x * 1103 + 12345
    x = x % 65536
    t[i] = x / 100.0
start = time.perf_counter()
for i in range(1, n):
    key = t[i]
    j = i - 1
    while j >= 0 and t[j] > key:
        t[j + 1] = t[j]
        j -= 1
    t[j + 1] = key
found = 0
past = 0
for i in range(30000):
    q = i * 0.0221
    lo = 0
    hi = n
    while lo < hi:
        mid = (lo + hi) // 2
        if t[mid] < q:
            lo = mid + 1
        else:
            hi = mid
    if lo == n:
        past += 1
    else:
        found += lo
print("%.3f %d %d %g" % (time.perf_counter() - start, found, past, t[n // 2]))
