local start = os.clock()
local total = 0
local line
for r = 1, 10 do
  local parts = {}
  for i = 0, 99999 do parts[#parts + 1] = tostring(i * 7 + r) .. "," end
  line = table.concat(parts)
  total = total + #line
end
io.write(string.format("%.3f %d %s\n", os.clock() - start, total, string.sub(line, #line - 13)))
