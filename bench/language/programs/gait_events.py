import math
import time
from array import array


def detect(force, rate, rise, fall):
    e = {"strikes": [], "offs": []}
    contact = False
    for i in range(len(force)):
        if contact:
            if force[i] < fall:
                contact = False
                e["offs"].append(i / rate)
        else:
            if force[i] > rise:
                contact = True
                e["strikes"].append(i / rate)
    return e


n = 60000
trials = []
for t in range(20):
    force = array("d", bytes(8 * n))
    cycle = 900 + t * 7
    for i in range(n):
        phase = (i % cycle) * 1.0 / cycle
        noise = ((i * 31 % 17) - 8) * 2.5
        if phase < 0.6:
            force[i] = 700.0 * math.sin(phase / 0.6 * 3.141592653589793) + noise
        else:
            force[i] = noise
    trials.append(force)
start = time.perf_counter()
strides = 0
stride = 0.0
stance = 0.0
for level in range(8):
    rise = 40.0 + level * 5
    for t in range(20):
        e = detect(trials[t], 1000.0, rise, rise - 25.0)
        for k in range(1, len(e["strikes"])):
            stride += e["strikes"][k] - e["strikes"][k - 1]
            strides += 1
        for k in range(len(e["offs"])):
            stance += e["offs"][k] - e["strikes"][k]
print("%.3f %d %.5g %.5g" % (time.perf_counter() - start, strides, stride, stance))
