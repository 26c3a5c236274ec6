import time
start = time.perf_counter()
a = [None] * 100000
for i in range(100000): a[i] = {"x": 0, "y": i, "z": i % 7, "w": 1.5}
for p in range(1, 11):
    for i in range(100000):
        a[i]["x"] = a[i]["y"] + a[i]["z"] * p
        a[i]["w"] = a[i]["x"] - a[i]["w"]
s = 0.0
for i in range(100000): s = s + a[i]["x"] + a[i]["w"]
print("%.3f %.5g" % (time.perf_counter() - start, s))
