import time

n = 150000
labels = []
for i in range(n):
    k = i % 97
    label = "stance" if k < 58 else "swing"
    if i * 31 % 53 == 7:
        label = "?"
    if i * 17 % 89 == 3:
        label = "swing"
    labels.append(label)
start = time.perf_counter()
strides = 0
unsure = 0
longest = 0
for reading in range(5):
    state = "start"
    candidate = ""
    run = 0
    stance = 0
    i = 0
    while i < len(labels):
        label = labels[i]
        i += 1
        if label == "?":
            unsure += 1
        else:
            if label == candidate:
                run += 1
            else:
                candidate = label
                run = 1
            if state == "stance":
                stance += 1
            if run == 3 and candidate != state:
                if candidate == "stance":
                    if state == "swing":
                        strides += 1
                    stance = 3
                else:
                    if stance > longest:
                        longest = stance
                state = candidate
print("%.3f %d %d %d" % (time.perf_counter() - start, strides, unsure, longest))
