import math
import time
from array import array


def segment(name, mass, ratio, proximal, distal):
    return {"name": name, "mass": mass, "ratio": ratio, "proximal": proximal, "distal": distal}


frames = 50000
xs, ys, zs = [], [], []
for m in range(20):
    x = array("d", bytes(8 * frames))
    y = array("d", bytes(8 * frames))
    z = array("d", bytes(8 * frames))
    for f in range(frames):
        x[f] = f * 1.2 + 30.0 * math.sin(f * 0.05 + m)
        y[f] = (m % 2) * 200.0 - 100.0 + 10.0 * math.cos(f * 0.05)
        z[f] = 1800.0 - m * 85.0 + 15.0 * math.sin(f * 0.1 + m * 0.3)
    xs.append(x)
    ys.append(y)
    zs.append(z)
segments = [
    segment("head", 0.081, 0.5, 0, 1),
    segment("trunk", 0.497, 0.5, 1, 4),
    segment("left upper arm", 0.028, 0.436, 2, 6),
    segment("right upper arm", 0.028, 0.436, 3, 7),
    segment("left forearm", 0.016, 0.43, 6, 8),
    segment("right forearm", 0.016, 0.43, 7, 9),
    segment("left hand", 0.006, 0.506, 8, 10),
    segment("right hand", 0.006, 0.506, 9, 11),
    segment("left thigh", 0.1, 0.433, 4, 12),
    segment("right thigh", 0.1, 0.433, 5, 13),
    segment("left shank", 0.0465, 0.433, 12, 14),
    segment("right shank", 0.0465, 0.433, 13, 15),
    segment("left foot", 0.0145, 0.5, 16, 18),
    segment("right foot", 0.0145, 0.5, 17, 19),
]
com_x = array("d", bytes(8 * frames))
com_y = array("d", bytes(8 * frames))
com_z = array("d", bytes(8 * frames))
start = time.perf_counter()
for f in range(frames):
    cx = 0.0
    cy = 0.0
    cz = 0.0
    for s in range(len(segments)):
        p = segments[s]["proximal"]
        d = segments[s]["distal"]
        r = segments[s]["ratio"]
        w = segments[s]["mass"]
        cx = cx + w * (xs[p][f] + r * (xs[d][f] - xs[p][f]))
        cy = cy + w * (ys[p][f] + r * (ys[d][f] - ys[p][f]))
        cz = cz + w * (zs[p][f] + r * (zs[d][f] - zs[p][f]))
    com_x[f] = cx
    com_y[f] = cy
    com_z[f] = cz
path = 0.0
for f in range(1, frames):
    dx = com_x[f] - com_x[f - 1]
    dy = com_y[f] - com_y[f - 1]
    dz = com_z[f] - com_z[f - 1]
    path = path + math.sqrt(dx * dx + dy * dy + dz * dz)
print("%.3f %.5g %.5g" % (time.perf_counter() - start, path, com_z[frames - 1]))
