local start = os.clock()
local total = 0
for i = 1, 100000 do
  local line = ""
  for j = 1, 10 do line = line .. "ab" end
  total = total + #line
end
io.write(string.format("%.3f %d\n", os.clock() - start, total))
