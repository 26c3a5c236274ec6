import time
a = [{"angle": (i % 90) * 2.0, "rate": (i % 7) * 1.5, "gain": 0.25 + (i % 3) * 0.5, "load": 0} for i in range(20000)]
start = time.perf_counter()
wraps = 0
k = "load"
m = "rate"
for p in range(1, 11):
    for i in range(20000):
        a[i]["angle"] = a[i]["angle"] + a[i]["rate"] * a[i]["gain"]
        if a[i]["angle"] > 180.0:
            a[i]["angle"] = a[i]["angle"] - 360.0
            wraps = wraps + 1
    for i in range(20000):
        a[i][k] = a[i][k] + a[i][m] * 2
total = 0.0
for i in range(20000):
    total = total + a[i]["angle"] + a[i]["load"]
print("%.3f %d %.5g" % (time.perf_counter() - start, wraps, total))
