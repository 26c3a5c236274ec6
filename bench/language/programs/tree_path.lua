local function build(name, depth)
  local s = {name = name, children = {}}
  if depth > 0 then
    for i = 1, 4 do s.children[#s.children + 1] = build(name .. tostring(i), depth - 1) end
  end
  return s
end
local function path_to(node, wanted)
  if node.name == wanted then return node.name end
  for i = 1, #node.children do
    local below = path_to(node.children[i], wanted)
    if #below > 0 then return node.name .. "/" .. below end
  end
  return ""
end
local root = build("s", 5)
root.name = "pelvis"
local start = os.clock()
local found, total = 0, 0
local path = ""
for q = 0, 299 do
  local k = q * 7919 % 1024
  local wanted = "s" .. tostring(k // 256 + 1) .. tostring(k // 64 % 4 + 1) .. tostring(k // 16 % 4 + 1)
  if q % 3 == 0 then wanted = wanted .. tostring(k // 4 % 4 + 1) end
  if q % 10 == 9 then wanted = wanted .. "9" end
  path = path_to(root, wanted)
  if #path > 0 then found = found + 1 end
  total = total + #path
end
io.write(string.format("%.3f %d %d %s\n", os.clock() - start, found, total, path))
