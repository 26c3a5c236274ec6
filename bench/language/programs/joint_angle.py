import math
import time
from array import array


def joint_angle(a, b, c, f):
    ux = a["x"][f] - b["x"][f]
    uy = a["y"][f] - b["y"][f]
    uz = a["z"][f] - b["z"][f]
    vx = c["x"][f] - b["x"][f]
    vy = c["y"][f] - b["y"][f]
    vz = c["z"][f] - b["z"][f]
    dot = ux * vx + uy * vy + uz * vz
    lu = math.sqrt(ux * ux + uy * uy + uz * uz)
    lv = math.sqrt(vx * vx + vy * vy + vz * vz)
    cosine = dot / (lu * lv)
    if cosine > 1.0:
        cosine = 1.0
    if cosine < -1.0:
        cosine = -1.0
    return 180.0 - math.acos(cosine) * 57.29577951308232


def make_marker(frames, x0, y0, z0, swing):
    m = {"x": array("d", bytes(8 * frames)), "y": array("d", bytes(8 * frames)), "z": array("d", bytes(8 * frames))}
    for f in range(frames):
        phase = (f % 100) * 0.01
        m["x"][f] = x0 + swing * phase
        m["y"][f] = y0 + f * 0.01
        m["z"][f] = z0 - swing * phase * phase
    return m


frames = 120000
hips, knees, ankles = [], [], []
for side in range(2):
    hips.append(make_marker(frames, 0.1 * side, 0.0, 0.9, 0.05))
    knees.append(make_marker(frames, 0.1 * side, 0.02, 0.5, 0.15))
    ankles.append(make_marker(frames, 0.1 * side, -0.05, 0.1, 0.3))
start = time.perf_counter()
total = 0.0
flexed = 0
for side in range(2):
    for f in range(frames):
        angle = joint_angle(hips[side], knees[side], ankles[side], f)
        total += angle
        if angle > 12.0:
            flexed += 1
print("%.3f %.5g %d" % (time.perf_counter() - start, total, flexed))
