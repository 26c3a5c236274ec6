import time
start = time.perf_counter()
a = b = c = d = e = 0
sa = 0.0
se = 0.0
for i in range(400000):
    k = i % 360
    x = k * 0.5 - 45 + i // 1000
    if x < 0:
        a = a + 1
        sa = sa + x
    else:
        if x < 30:
            b = b + 1
        else:
            if x < 90.5:
                c = c + k
            else:
                if k > 300:
                    d = d + 2
                else:
                    e = e + 1
                    se = se + x * 0.001 + k
print("%.3f %d %d %d %d %d %.5g %.5g" % (time.perf_counter() - start, a, b, c, d, e, sa, se))
