local g = {}
for i = 0, 999 do
  local row = {}
  for j = 0, 999 do row[j + 1] = ((i + j) % 10) * 0.125 end
  g[i + 1] = row
end
local start = os.clock()
local s = 0.0
for i = 1, 1000 do
  for j = 1, 1000 do
    if g[i][j] > 0.5 then s = s + g[i][j] else s = s - 0.25 end
  end
end
io.write(string.format("%.3f %.5g\n", os.clock() - start, s))
