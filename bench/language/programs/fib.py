import time
def fib(n):
    if n < 2: return n
    return fib(n - 1) + fib(n - 2)
start = time.perf_counter()
f = fib(30)
print("%.3f %d" % (time.perf_counter() - start, f))
