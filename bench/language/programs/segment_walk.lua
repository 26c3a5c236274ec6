-- Breadth-first walks of a graph of 3,000 segments joined to their neighbours: adjacency lists
-- as tables, a queue in a table with a head index, the distances in a table.
-- From 60 starting segments: the sum of all distances and the farthest segment's distance.
local function link(adj, a, b)
  local la, lb = adj[a], adj[b]
  la[#la + 1] = b
  lb[#lb + 1] = a
end
local n = 3000
local adj = {}
for i = 0, n - 1 do adj[i] = {} end
for i = 0, n - 2 do
  if i % 50 ~= 49 then link(adj, i, i + 1) end
  if i % 7 == 0 then link(adj, i, (i * 31 + 17) % n) end
end
local dist, queue = {}, {}
local start = os.clock()
local total, farthest = 0, 0
for s = 0, 59 do
  local src = s * 47
  for i = 0, n - 1 do dist[i] = -1 end
  dist[src] = 0
  queue[0] = src
  local head, tail = 0, 1
  while head < tail do
    local u = queue[head]
    head = head + 1
    local du = dist[u]
    total = total + du
    if du > farthest then farthest = du end
    local nb = adj[u]
    for e = 1, #nb do
      local v = nb[e]
      if dist[v] < 0 then
        dist[v] = du + 1
        queue[tail] = v
        tail = tail + 1
      end
    end
  end
end
io.write(string.format("%.3f %d %d\n", os.clock() - start, total, farthest))
