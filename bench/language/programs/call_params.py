import time, math
def clamp(x, lo, hi):
    if x < lo:
        return lo
    if x > hi:
        return hi
    return x
def blend(a, b, t):
    return a + (b - a) * t
def mean5(a, b, c, d, e):
    return (a + 2 * b + 3 * c + 2 * d + e) / 9.0
def dist(x, y, z, w):
    return math.sqrt(x * x + y * y + z * z) * w
start = time.perf_counter()
s = 0.0
for i in range(200000):
    k = i % 100
    t = clamp(k, 10, 90)
    s = s + blend(t, k * 0.5, 0.25)
    s = s + mean5(k, t, i % 7, 3, 0.5)
    s = s + dist(k * 0.01, t * 0.02, 0.5, 2)
print("%.3f %.5g" % (time.perf_counter() - start, s))
