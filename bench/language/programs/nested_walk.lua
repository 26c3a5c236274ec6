local function build(depth, seed)
  if depth == 0 then return seed % 13 end
  local node = {}
  for i = 0, 3 do node[i + 1] = build(depth - 1, seed * 3 + i) end
  return node
end
local function walk(node, depth)
  if type(node) ~= "table" then return node * depth end
  local sum = 0
  for i = 1, #node do sum = sum + walk(node[i], depth + 1) end
  return sum
end
local start = os.clock()
local tree = build(8, 1)
local total = 0
for pass = 1, 5 do total = total + walk(tree, pass) end
io.write(string.format("%.3f %d\n", os.clock() - start, total))
