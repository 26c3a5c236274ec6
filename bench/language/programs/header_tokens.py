# The marker lists of 6,000 trial headers ("LASI, RASI LPSI,RPSI  LKNE1 ..."), each split into
# names at commas and blanks by a function that cuts the next name off the front of the rest of the
# line with find and slices and appends it to a list, empty names skipped. The names counted, their
# lengths summed and the knee markers counted. The compute phase is the splitting and the counts.
import time


def split_names(line):
    names = []
    rest = line
    while rest:
        comma = rest.find(",")
        blank = rest.find(" ")
        cut = comma
        if cut < 0 or (blank >= 0 and blank < cut):
            cut = blank
        if cut < 0:
            names.append(rest)
            rest = ""
        else:
            if cut > 0:
                names.append(rest[:cut])
            rest = rest[cut + 1:]
    return names


markers = ["LASI", "RASI", "LPSI", "RPSI", "LTHI", "LKNE1", "LTIB", "LANK", "LHEE", "LTOE", "RTHI", "RKNE1", "RTIB",
           "RANK", "RHEE", "RTOE", "LKNE2", "RKNE2"]
separators = [",", " ", ", ", "  ", ",", " , "]
lines = []
for i in range(6000):
    line = ""
    for k in range(10 + i % 12):
        if k > 0:
            line = line + separators[(i + k) % 6]
        line = line + markers[(i * 7 + k * 5) % 18]
    lines.append(line)
start = time.perf_counter()
count = 0
letters = 0
knees = 0
for line in lines:
    names = split_names(line)
    count += len(names)
    for name in names:
        letters += len(name)
        if name[1:4] == "KNE":
            knees += 1
print("%.3f %d %d %d" % (time.perf_counter() - start, count, letters, knees))
