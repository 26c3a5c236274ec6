import time
parts = []
for i in range(1, 20001):
    parts.append("t" + str(i) + "," + str(i * 5 % 7) + "," + str((i * 37 % 1000) * 0.25) + "," + str(i * 3) + "\n")
text = "".join(parts)
start = time.perf_counter()
sum_side = 0
sum_length = 0.0
threes = 0
rows = 0
for line in text.split("\n"):
    if line == "":
        continue
    fields = line.split(",")
    sum_side = sum_side + int(fields[1])
    if fields[1] == "3":
        threes = threes + 1
    sum_length = sum_length + float(fields[2])
    rows = rows + 1
print("%.3f %d %d %d %d" % (time.perf_counter() - start, rows, sum_side, round(sum_length * 4), threes))
