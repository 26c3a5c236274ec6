import time, math
def cross(a, b):
    c = [0.0] * 3
    c[0] = a[1] * b[2] - a[2] * b[1]
    c[1] = a[2] * b[0] - a[0] * b[2]
    c[2] = a[0] * b[1] - a[1] * b[0]
    return c
def midpoint(a, b):
    m = [None] * 3
    m[0] = (a[0] + b[0]) * 0.5
    m[1] = (a[1] + b[1]) * 0.5
    m[2] = (a[2] + b[2]) * 0.5
    return m
start = time.perf_counter()
u = [0.0] * 3
v = [0.0] * 3
s = 0.0
for f in range(50000):
    u[0] = (f % 13) * 0.1
    u[1] = 1.0
    u[2] = (f % 5) * 0.2
    v[0] = 0.5
    v[1] = (f % 7) * 0.3
    v[2] = 2.0
    c = cross(u, v)
    m = midpoint(u, c)
    s = s + math.sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) + m[0] + m[1] + m[2]
print("%.3f %.5g" % (time.perf_counter() - start, s))
