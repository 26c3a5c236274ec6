import math
import time
n = 240000
samples = [(i * 53 % 4001) - 2000 for i in range(n)]
start = time.perf_counter()
acc = [{"n": 0, "sum": 0, "sq": 0.0, "lo": 100000, "hi": -100000} for _ in range(8)]
for i, x in enumerate(samples):
    s = acc[i % 8]
    s["n"] += 1
    s["sum"] += x
    s["sq"] += x * x
    if x < s["lo"]:
        s["lo"] = x
    if x > s["hi"]:
        s["hi"] = x
mean = 0.0
spread = 0.0
widest = 0
for s in acc:
    m = s["sum"] * 1.0 / s["n"]
    mean += m
    spread += math.sqrt(s["sq"] / s["n"] - m * m)
    widest = max(widest, s["hi"] - s["lo"])
print("%.3f %.5g %.5g %d" % (time.perf_counter() - start, mean, spread, widest))
