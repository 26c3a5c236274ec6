import time
def build(depth, seed):
    if depth == 0:
        if seed % 2 == 0:
            return seed % 11
        return (seed % 7) * 0.5
    node = [None] * 3
    for i in range(3):
        node[i] = build(depth - 1, seed * 3 + i)
    return node
def sum_leaves(node, ref):
    if type(node) is not list:
        ref[0] = ref[0] + 1
        return node
    ref[1] = ref[1] + 1
    s = 0.0
    for i in range(len(node)):
        s = s + sum_leaves(node[i], ref)
    return s
start = time.perf_counter()
tree = build(9, 1)
total = 0.0
ref = [0, 0]
for p in range(1, 11):
    total = total + sum_leaves(tree, ref) * p
print("%.3f %.5g %d %d" % (time.perf_counter() - start, total, ref[0], ref[1]))
