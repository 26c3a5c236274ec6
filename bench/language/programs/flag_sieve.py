# A sieve over a flag table: a list of 300,001 booleans, all set, then for each number still set
# up to the square root a while loop clears its multiples. The primes counted, the last one kept,
# and the twin primes counted by a second walk over the flags.
import time
n = 300000
root = 547
flags = [False] * (n + 1)
start = time.perf_counter()
for i in range(n + 1):
    flags[i] = True
count = 0
last = 0
for i in range(2, n + 1):
    if flags[i]:
        count += 1
        last = i
        if i <= root:
            j = i * i
            while j <= n:
                flags[j] = False
                j += i
twins = 0
for i in range(5, n + 1):
    if flags[i] and flags[i - 2]:
        twins += 1
print("%.3f %d %d %d" % (time.perf_counter() - start, count, last, twins))
