import time
def spell(n):
    if n < 2:
        return "x"
    return "(" + spell(n - 1) + str(n) + spell(n - 2) + ")"
start = time.perf_counter()
length = 0
text = ""
for i in range(60):
    text = spell(18)
    length = length + len(text)
print("%.3f %d %s" % (time.perf_counter() - start, length, text[:12]))
