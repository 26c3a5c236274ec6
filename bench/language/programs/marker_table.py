import math
import time
from array import array


def summarise(x, first, count):
    s = {}
    total = 0.0
    squares = 0.0
    s["lo"] = x[first]
    s["hi"] = x[first]
    for i in range(first, first + count):
        v = x[i]
        total += v
        squares += v * v
        if v < s["lo"]:
            s["lo"] = v
        if v > s["hi"]:
            s["hi"] = v
    s["mean"] = total / count
    s["sd"] = math.sqrt((squares - total * s["mean"]) / (count - 1))
    return s


names = []
columns = []
for m in range(60):
    names.append("M" + str(m))
    columns.append(array("d", [m * 0.5 + ((f * (m + 3)) % 101) * 0.01 for f in range(2000)]))
start = time.perf_counter()
size = 0
lines = 0
table = ""
for window in range(30):
    table = "marker mean sd min max\n"
    for m in range(60):
        s = summarise(columns[m], window * 30, 1000)
        table += names[m] + " " + "%g" % s["mean"] + " " + "%g" % s["sd"] + " " + "%g" % s["lo"] + " " + "%g" % s["hi"] + "\n"
        lines += 1
    size += len(table)
print("%.3f %d %d %s" % (time.perf_counter() - start, lines, size, table[-26:-1]))
