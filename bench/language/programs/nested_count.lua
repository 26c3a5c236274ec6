local function build(depth, seed)
  if depth == 0 then
    if seed % 2 == 0 then return seed % 11 end
    return (seed % 7) * 0.5
  end
  local node = {}
  for i = 0, 2 do node[i + 1] = build(depth - 1, seed * 3 + i) end
  return node
end
local function sumLeaves(node, ref)
  if type(node) ~= "table" then
    ref[1] = ref[1] + 1
    return node
  end
  ref[2] = ref[2] + 1
  local s = 0.0
  for i = 1, #node do s = s + sumLeaves(node[i], ref) end
  return s
end
local start = os.clock()
local tree = build(9, 1)
local total = 0.0
local ref = {0, 0}
for pass = 1, 10 do total = total + sumLeaves(tree, ref) * pass end
io.write(string.format("%.3f %.5g %d %d\n", os.clock() - start, total, ref[1], ref[2]))
