import time
n = 300000
start = time.perf_counter()
c = {"still": 0, "slow": 0, "walk": 0, "run": 0, "named": 0, "longest": 0}
streak = 0
kind = ""
for i in range(n):
    v = ((i * 37) % 101) * 0.05
    if v < 0.5:
        c["still"] = c["still"] + 1
        kind = "still"
    elif v < 1.5:
        c["slow"] = c["slow"] + 1
        kind = "slow"
    elif v < 3.5:
        c["walk"] = c["walk"] + 1
        kind = "walk"
    else:
        c["run"] = c["run"] + 1
        kind = "run"
    if kind == "walk":
        streak = streak + 1
        if streak > c["longest"]:
            c["longest"] = streak
    else:
        streak = 0
    if kind != "run":
        c["named"] = c["named"] + 1
print("%.3f %d %d %d %d %d %d" % (time.perf_counter() - start, c["still"], c["slow"], c["walk"], c["run"], c["named"], c["longest"]))
