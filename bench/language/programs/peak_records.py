import math
import time
from array import array


def find_peaks(signal, threshold, refractory):
    peaks = []
    last = -refractory - 1
    for i in range(1, len(signal) - 1):
        x = signal[i]
        if x > threshold:
            if x >= signal[i - 1] and x > signal[i + 1]:
                count = len(peaks)
                if i - last > refractory:
                    peaks.append({"frame": i, "height": x})
                    last = i
                else:
                    if x > peaks[count - 1]["height"]:
                        peaks[count - 1]["frame"] = i
                        peaks[count - 1]["height"] = x
                        last = i
    return peaks


n = 25000
channels = []
for c in range(16):
    signal = array("d", bytes(8 * n))
    for f in range(n):
        signal[f] = 0.4 + 0.3 * math.sin(f * (0.02 + c * 0.001)) + 0.2 * math.sin(f * 0.37) + (f * 17 % 23) * 0.004
    channels.append(signal)
start = time.perf_counter()
count = 0
heights = 0.0
intervals = 0
for level in range(8):
    for c in range(16):
        peaks = find_peaks(channels[c], 0.45 + level * 0.05, 40)
        count += len(peaks)
        for k in range(len(peaks)):
            heights += peaks[k]["height"]
            if k > 0:
                intervals += peaks[k]["frame"] - peaks[k - 1]["frame"]
print("%.3f %d %.5g %d" % (time.perf_counter() - start, count, heights, intervals))
