import time
a = [{"speed": 1.0 + (i % 10) * 0.05, "cadence": 100 + i % 13, "stride": 1.25 + (i % 7) * 0.125,
      "width": 0.125 + (i % 3) * 0.0625, "stance": 60.0 + (i % 5) * 0.5} for i in range(5000)]
names = ["speed", "cadence", "stride", "width", "stance"]
scale = [1.0, 1.0, 0.5, 2.0, 1.0]
start = time.perf_counter()
sums = [0.0] * 5
for p in range(8):
    for r in a:
        for j, name in enumerate(names):
            sums[j] += r[name]
    for name, factor in zip(names, scale):
        for r in a:
            r[name] = r[name] * factor
print("%.3f %.5g %.5g %.5g" % (time.perf_counter() - start, sums[1], sums[3], sum(sums)))
