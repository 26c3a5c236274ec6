# Breadth-first walks of a graph of 3,000 segments joined to their neighbours: adjacency lists
# as lists, a queue in a list with a head index, the distances in a list.
# From 60 starting segments: the sum of all distances and the farthest segment's distance.
import time
def link(adj, a, b):
    adj[a].append(b)
    adj[b].append(a)
n = 3000
adj = [[] for _ in range(n)]
for i in range(n - 1):
    if i % 50 != 49:
        link(adj, i, i + 1)
    if i % 7 == 0:
        link(adj, i, (i * 31 + 17) % n)
dist = [0] * n
queue = [0] * n
start = time.perf_counter()
total = 0
farthest = 0
for s in range(60):
    src = s * 47
    for i in range(n):
        dist[i] = -1
    dist[src] = 0
    queue[0] = src
    head = 0
    tail = 1
    while head < tail:
        u = queue[head]
        head += 1
        du = dist[u]
        total += du
        if du > farthest:
            farthest = du
        for v in adj[u]:
            if dist[v] < 0:
                dist[v] = du + 1
                queue[tail] = v
                tail += 1
print("%.3f %d %d" % (time.perf_counter() - start, total, farthest))
