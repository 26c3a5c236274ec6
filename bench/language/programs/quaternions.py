import math
import time


def product(a, b):
    q = [0.0] * 4
    q[0] = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3]
    q[1] = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2]
    q[2] = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1]
    q[3] = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]
    size = math.sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3])
    q[0] = q[0] / size
    q[1] = q[1] / size
    q[2] = q[2] / size
    q[3] = q[3] / size
    return q


def about_axes(flexion, abduction):
    q = [0.0] * 4
    q[0] = math.cos(flexion / 2) * math.cos(abduction / 2)
    q[1] = math.sin(flexion / 2) * math.cos(abduction / 2)
    q[2] = math.cos(flexion / 2) * math.sin(abduction / 2)
    q[3] = math.sin(flexion / 2) * math.sin(abduction / 2)
    return q


frames = 100000
start = time.perf_counter()
turned = 0.0
previous = [1.0, 0.0, 0.0, 0.0]
for f in range(frames):
    pelvis = about_axes(0.1 * math.sin(f * 0.01), 0.05 * math.cos(f * 0.01))
    joint = about_axes(0.6 * math.sin(f * 0.0123), 0.1 * math.sin(f * 0.0071))
    thigh = product(pelvis, joint)
    dot = abs(thigh[0] * previous[0] + thigh[1] * previous[1] + thigh[2] * previous[2] + thigh[3] * previous[3])
    if dot > 1.0:
        dot = 1.0
    turned = turned + 2.0 * math.acos(dot)
    previous = thigh
print("%.3f %.5g %.5g %.5g" % (time.perf_counter() - start, turned, thigh[0], thigh[1]))
