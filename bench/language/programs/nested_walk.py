import time
def build(depth, seed):
    if depth == 0:
        return seed % 13
    node = [None] * 4
    for i in range(4):
        node[i] = build(depth - 1, seed * 3 + i)
    return node
def walk(node, depth):
    if type(node) is not list:
        return node * depth
    total = 0
    for i in range(len(node)):
        total = total + walk(node[i], depth + 1)
    return total
start = time.perf_counter()
tree = build(8, 1)
total = 0
for p in range(1, 6):
    total = total + walk(tree, p)
print("%.3f %d" % (time.perf_counter() - start, total))
