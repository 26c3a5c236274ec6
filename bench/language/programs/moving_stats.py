# A moving window over an EMG envelope of 100,000 samples in a list: the mean and standard
# deviation of the window of samples before each one, kept as running sums (the sample entering
# added, the one leaving taken away), each sample's distance from its window's mean in deviations
# (sqrt, abs), the samples more than two deviations away counted and the largest distance kept.
# Windows of 25, 50 and 200 samples. The compute phase is the three walks.
import math
import time

x = [0.0] * 100000
for i in range(len(x)):
    x[i] = 50.0 + 30.0 * math.sin(i * 0.01) + (i * 7919 % 1009) * 0.02
    if i % 997 == 0:
        x[i] = x[i] + 80.0
lengths = [25, 50, 200]
start = time.perf_counter()
outliers = 0
worst = 0.0
for n in lengths:
    total = 0.0
    sq = 0.0
    for i in range(n):
        total += x[i]
        sq += x[i] * x[i]
    for i in range(n, len(x)):
        mean = total / n
        spread = sq / n - mean * mean
        if spread > 0.0:
            sd = math.sqrt(spread)
            d = abs(x[i] - mean) / sd
            if d > 2.0:
                outliers += 1
            if d > worst:
                worst = d
        total = total + x[i] - x[i - n]
        sq = sq + x[i] * x[i] - x[i - n] * x[i - n]
print("%.3f %d %.5g" % (time.perf_counter() - start, outliers, worst))
