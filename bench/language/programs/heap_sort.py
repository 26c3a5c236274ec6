import time
def siftDown(a, i, n):
    done = 0
    while done == 0 and i * 2 + 1 < n:
        child = i * 2 + 1
        if child + 1 < n:
            if a[child + 1] > a[child]:
                child = child + 1
        if a[i] < a[child]:
            t = a[i]
            a[i] = a[child]
            a[child] = t
            i = child
        else:
            done = 1
n = 40000
a = [0] * n
x = 11
for i in range(n):
    x = x * 1103 + 12345
    x = x % 65536
    a[i] = x
start = time.perf_counter()
for i in range(n // 2 - 1, -1, -1):
    siftDown(a, i, n)
for i in range(n - 1, 0, -1):
    t = a[0]
    a[0] = a[i]
    a[i] = t
    siftDown(a, 0, i)
check = 0
for i in range(n):
    check = check + a[i] * (i % 10)
    check = check % 1000000
print("%.3f %d %d %d" % (time.perf_counter() - start, a[0], a[n - 1], check))
