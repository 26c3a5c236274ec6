import math
import time
from array import array


def resample(signal, from_rate, to_rate):
    n = len(signal)
    m = int(math.floor((n - 1) * to_rate / from_rate)) + 1
    out = array("d", bytes(8 * m))
    for i in range(m):
        t = i * from_rate / to_rate
        k = int(math.floor(t))
        frac = t - k
        if k >= n - 1:
            out[i] = signal[n - 1]
        else:
            out[i] = signal[k] + (signal[k + 1] - signal[k]) * frac
    return out


def rms(v):
    total = 0.0
    for i in range(len(v)):
        total += v[i] * v[i]
    return math.sqrt(total / len(v))


n = 20000
channels = []
for c in range(8):
    signal = array("d", bytes(8 * n))
    for f in range(n):
        signal[f] = 300.0 * math.sin(f * 0.0063 * (c + 1)) + (f % 29) * 0.5 - c
    channels.append(signal)
rates = [100.0, 120.0, 148.0, 200.0, 250.0, 333.0, 500.0, 600.0]
start = time.perf_counter()
total = 0.0
samples = 0
for rnd in range(4):
    for r in range(len(rates)):
        for c in range(8):
            out = resample(channels[c], 1000.0, rates[r])
            samples += len(out)
            total += rms(out)
print("%.3f %d %.5g" % (time.perf_counter() - start, samples, total))
