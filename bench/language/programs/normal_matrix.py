# The normal equations' matrix of a least-squares fit: a design of 300 frames by 12 regressors (a
# list of rows of floats) transposed by a function, and the transpose multiplied by the design by
# another function, each returning a new list of lists. Twenty designs; the products' traces and
# the sum of their elements. The compute phase is the transposes and the products.
import time


def transpose(m):
    t = []
    for j in range(len(m[0])):
        row = [0.0] * len(m)
        for i in range(len(m)):
            row[i] = m[i][j]
        t.append(row)
    return t


def product(a, b):
    c = []
    for i in range(len(a)):
        row = [0.0] * len(b[0])
        for j in range(len(row)):
            s = 0.0
            for k in range(len(b)):
                s += a[i][k] * b[k][j]
            row[j] = s
        c.append(row)
    return c


designs = []
for d in range(20):
    design = []
    for i in range(300):
        design.append([(i * (j + 3) + d) % 17 * 0.1 + j * 0.5 for j in range(12)])
    designs.append(design)
start = time.perf_counter()
trace = 0.0
total = 0.0
for d in range(20):
    t = transpose(designs[d])
    p = product(t, designs[d])
    for i in range(len(p)):
        trace += p[i][i]
        for j in range(len(p[i])):
            total += p[i][j]
print("%.3f %.5g %.5g" % (time.perf_counter() - start, trace, total))
