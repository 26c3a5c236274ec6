# Edit distances between marker names: every name of a list of 40 against every other, each by a
# table of ints in a list of rows filled row by row from the names' characters. The sum of the
# distances, the closest pair's distance and how many pairs lie within two edits.
import time
sides = ["L", "R"]
parts = ["ASI", "PSI", "THI", "KNE", "KNEM", "TIB", "ANK", "ANKM", "HEE", "TOE",
         "SHO", "ELB", "WRA", "WRB", "FIN", "FHD", "BHD", "UPA", "FRM", "MT5"]
n = 40
names = [sides[i % 2] + "_" + parts[i // 2] + "_marker" for i in range(n)]
d = [[0] * 20 for _ in range(20)]
start = time.perf_counter()
total = 0
near = 0
closest = 1000
for i in range(n):
    a = names[i]
    la = len(a)
    for j in range(n):
        if i != j:
            b = names[j]
            lb = len(b)
            for r in range(la + 1):
                d[r][0] = r
            for c in range(lb + 1):
                d[0][c] = c
            for r in range(1, la + 1):
                ar = a[r - 1]
                row = d[r]
                above = d[r - 1]
                for c in range(1, lb + 1):
                    cost = 1
                    if ar == b[c - 1]:
                        cost = 0
                    best = above[c - 1] + cost
                    if above[c] + 1 < best:
                        best = above[c] + 1
                    if row[c - 1] + 1 < best:
                        best = row[c - 1] + 1
                    row[c] = best
            dist = d[la][lb]
            total += dist
            if dist <= 2:
                near += 1
            if dist < closest:
                closest = dist
print("%.3f %d %d %d" % (time.perf_counter() - start, total, near, closest))
