local function summarise(x, first, count)
  local s = {}
  local sum, squares = 0.0, 0.0
  s.lo = x[first]
  s.hi = x[first]
  for i = first, first + count - 1 do
    local v = x[i]
    sum = sum + v
    squares = squares + v * v
    if v < s.lo then s.lo = v end
    if v > s.hi then s.hi = v end
  end
  s.mean = sum / count
  s.sd = math.sqrt((squares - sum * s.mean) / (count - 1))
  return s
end
local function real_text(v)
  return string.format("%g", v)
end
local names, columns = {}, {}
for m = 0, 59 do
  names[m] = "M" .. tostring(m)
  local x = {}
  for f = 0, 1999 do x[f] = m * 0.5 + ((f * (m + 3)) % 101) * 0.01 end
  columns[m] = x
end
local start = os.clock()
local size, lines = 0, 0
local table = ""
for window = 0, 29 do
  table = "marker mean sd min max\n"
  for m = 0, 59 do
    local s = summarise(columns[m], window * 30, 1000)
    table = table .. names[m] .. " " .. real_text(s.mean) .. " " .. real_text(s.sd) .. " " .. real_text(s.lo) .. " " .. real_text(s.hi) .. "\n"
    lines = lines + 1
  end
  size = size + #table
end
io.write(string.format("%.3f %d %d %s\n", os.clock() - start, lines, size, string.sub(table, #table - 25, #table - 1)))
