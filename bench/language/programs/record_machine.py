import time
prog = [{"name": n, "arg": a} for n, a in
        [("load", 0), ("add", 7), ("mul", 3), ("mod", 10007), ("count", 0), ("jlt", 1), ("halt", 0), ("halt", 0)]]
start = time.perf_counter()
mc = {"acc": 0, "pc": 0, "steps": 0, "loops": 0}
name = ""
while name != "halt":
    name = prog[mc["pc"]]["name"]
    mc["steps"] = mc["steps"] + 1
    if name == "load":
        mc["acc"] = prog[mc["pc"]]["arg"]
        mc["pc"] = mc["pc"] + 1
    elif name == "add":
        mc["acc"] = mc["acc"] + prog[mc["pc"]]["arg"]
        mc["pc"] = mc["pc"] + 1
    elif name == "mul":
        mc["acc"] = mc["acc"] * prog[mc["pc"]]["arg"]
        mc["pc"] = mc["pc"] + 1
    elif name == "mod":
        mc["acc"] = mc["acc"] - mc["acc"] // prog[mc["pc"]]["arg"] * prog[mc["pc"]]["arg"]
        mc["pc"] = mc["pc"] + 1
    elif name == "count":
        mc["loops"] = mc["loops"] + 1
        mc["pc"] = mc["pc"] + 1
    elif name == "jlt":
        if mc["loops"] < 40000:
            mc["pc"] = prog[mc["pc"]]["arg"]
        else:
            mc["pc"] = mc["pc"] + 1
print("%.3f %d %d" % (time.perf_counter() - start, mc["steps"], mc["acc"]))
