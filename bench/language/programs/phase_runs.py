# Run-length encoding of gait phases: a string of about 400,000 phase letters (stance, double
# support, swing) is walked character by character and each run written as its letter and its
# length into a new string. Twice: the runs counted, the longest run, the code's size and end.
import time
phases = "SDWD"
parts = []
x = 3
for i in range(20000):
    x = (x * 1103 + 12345) % 65536
    parts.append(phases[i % 4] * (1 + x % 40))
text = "".join(parts)
start = time.perf_counter()
for _ in range(2):
    out = []
    runs = 0
    longest = 0
    prev = text[0]
    count = 1
    for i in range(1, len(text)):
        c = text[i]
        if c == prev:
            count += 1
        else:
            out.append(prev + str(count))
            runs += 1
            if count > longest:
                longest = count
            prev = c
            count = 1
    out.append(prev + str(count))
    runs += 1
    code = "".join(out)
print("%.3f %d %d %d %s" % (time.perf_counter() - start, runs, longest, len(code), code[-12:]))
