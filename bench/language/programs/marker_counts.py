# Events per marker: 120,000 labelled events (a marker's name, as "LKNE2") counted in a table of
# records (a dict of a name and a count) that a loop over the table searches from its start for the
# event's name, leaving at the record found; a name not yet in the table adds its record. Then the
# most counted marker and the markers counted fewer than 2,500 times. The compute phase is the
# counting and the summary.
import time

sides = ["L", "R"]
landmarks = ["ASI", "PSI", "THI", "KNE", "TIB", "ANK", "HEE", "TOE"]
names = []
for side in sides:
    for landmark in landmarks:
        for r in range(1, 3):
            names.append(side + landmark + str(r))
events = []
for i in range(120000):
    r = i * 7919 % 1009
    events.append(names[r * r // 1009 * 32 // 1009])
start = time.perf_counter()
table = []
for name in events:
    for record in table:
        if record["name"] == name:
            record["count"] += 1
            break
    else:
        table.append({"name": name, "count": 1})
best = 0
few = 0
for k in range(len(table)):
    if table[k]["count"] > table[best]["count"]:
        best = k
    if table[k]["count"] < 2500:
        few += 1
print("%.3f %d %s %d %d" % (time.perf_counter() - start, len(table), table[best]["name"], table[best]["count"], few))
