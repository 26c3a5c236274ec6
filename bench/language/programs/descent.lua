local function gen(depth, seed)
  seed = seed % 1000
  if depth == 0 then return tostring(seed % 10) end
  if seed % 3 == 0 then
    return "(" .. gen(depth - 1, seed * 7 + 1) .. "*" .. gen(depth - 1, seed * 5 + 2) .. ")"
  end
  return "(" .. gen(depth - 1, seed * 7 + 3) .. "+" .. gen(depth - 1, seed * 5 + 4) .. ")"
end
local text, pos = "", 0
local expr
local function peek()
  if pos >= #text then return "" end
  return string.sub(text, pos + 1, pos + 1)
end
local function factor()
  local c = string.sub(text, pos + 1, pos + 1)
  pos = pos + 1
  if c == "(" then
    local v = expr()
    pos = pos + 1
    return v
  end
  return tonumber(c)
end
local function term()
  local v = factor()
  while peek() == "*" do
    pos = pos + 1
    v = v * factor()
    v = v % 9973
  end
  return v
end
expr = function()
  local v = term()
  while peek() == "+" do
    pos = pos + 1
    v = v + term()
    v = v % 9973
  end
  return v
end
local start = os.clock()
text = gen(12, 1)
local total = 0
for r = 1, 10 do
  pos = 0
  total = total + expr() * r
end
io.write(string.format("%.3f %d %d\n", os.clock() - start, #text, total))
