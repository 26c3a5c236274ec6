# A trial's table written as text: 2,000 frames of a frame number, a time and the three
# coordinates of two markers (floats in lists), each line made by appending the text of each value
# and a comma; the lines' lengths summed and the last line's length shown. Eight tables, from eight
# offsets of the frames. The compute phase is the writing.
import math
import time

columns = []
for c in range(6):
    columns.append([100.0 * c + math.sin(f * 0.01 + c) * 250.0 + f * 0.125 for f in range(2000)])
start = time.perf_counter()
total = 0
last = 0
line = ""
for t in range(8):
    for f in range(2000):
        line = str(f + t * 2000) + "," + "%g" % ((f + t * 2000) / 100.0)
        for c in range(6):
            value = columns[c][f] + t
            line = line + "," + "%g" % value
        total += len(line)
    last = len(line)
print("%.3f %d %d %s" % (time.perf_counter() - start, total, last, line))
