import time
def gen(depth, seed):
    seed = seed % 1000
    if depth == 0:
        return str(seed % 10)
    if seed % 3 == 0:
        return "(" + gen(depth - 1, seed * 7 + 1) + "*" + gen(depth - 1, seed * 5 + 2) + ")"
    return "(" + gen(depth - 1, seed * 7 + 3) + "+" + gen(depth - 1, seed * 5 + 4) + ")"
text = ""
pos = 0
def peek():
    if pos >= len(text):
        return ""
    return text[pos]
def factor():
    global pos
    c = text[pos]
    pos = pos + 1
    if c == "(":
        v = expr()
        pos = pos + 1
        return v
    return int(c)
def term():
    global pos
    v = factor()
    while peek() == "*":
        pos = pos + 1
        v = v * factor()
        v = v % 9973
    return v
def expr():
    global pos
    v = term()
    while peek() == "+":
        pos = pos + 1
        v = v + term()
        v = v % 9973
    return v
start = time.perf_counter()
text = gen(12, 1)
total = 0
for r in range(1, 11):
    pos = 0
    total = total + expr() * r
print("%.3f %d %d" % (time.perf_counter() - start, len(text), total))
