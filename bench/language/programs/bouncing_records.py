import time
n = 5000
a = [{"x": (i % 97) * 1.0, "vx": (i % 13) * 0.75 - 4.5, "hits": 0, "energy": 0.0} for i in range(n)]
start = time.perf_counter()
dt = 0.5
k = "energy"
v = "vx"
tick = 0
while tick < 120:
    for i in range(n):
        a[i]["x"] = a[i]["x"] + a[i]["vx"] * dt
        if a[i]["x"] > 96.0:
            a[i]["x"] = 192.0 - a[i]["x"]
            a[i]["vx"] = -a[i]["vx"]
            a[i]["hits"] = a[i]["hits"] + 1
        else:
            if a[i]["x"] < 0.0:
                a[i]["x"] = -a[i]["x"]
                a[i]["vx"] = 0.0 - a[i]["vx"]
                a[i]["hits"] = a[i]["hits"] + 1
        a[i][k] = a[i][k] + a[i][v] * a[i][v]
    tick = tick + 1
hits = 0
e = 0.0
for i in range(n):
    hits = hits + a[i]["hits"]
    e = e + a[i]["energy"]
print("%.3f %d %.5g" % (time.perf_counter() - start, hits, e))
