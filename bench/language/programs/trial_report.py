import time

nl = "\n"
start = time.perf_counter()
lines = 0
left_lines = 0
slow_lines = 0
total = 0
for r in range(20):
    report = ""
    for t in range(600):
        speed = 0.8 + ((t * 37 + r) % 101) * 0.008
        cadence = 95.0 + (t * 13 % 41) * 0.75
        stride = speed * 120.0 / cadence
        if t % 2 == 0:
            side = "L"
        else:
            side = "R"
        line = "trial " + str(t + 1) + " " + side + " speed " + "%g" % speed + " m/s"
        if speed < 1.1:
            line = line + " slow"
        line = line + " cadence " + "%g" % cadence + " steps/min stride " + "%g" % stride + " m"
        report = report + line + nl
    total += len(report)
    previous = nl
    for i in range(len(report)):
        c = report[i]
        if c == nl:
            lines += 1
        else:
            if c == "s" and previous == " ":
                if report[i:i + 5] == "slow ":
                    slow_lines += 1
            if c == "L" and previous == " ":
                left_lines += 1
        previous = c
print("%.3f %d %d %d %d" % (time.perf_counter() - start, total, lines, left_lines, slow_lines))
