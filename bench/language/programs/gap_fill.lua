local function fill_gaps(raw, filled, n)
  local gaps = 0
  local i = 0
  while i < n do
    if raw[i] ~= 0.0 then
      filled[i] = raw[i]
      i = i + 1
    else
      local j = i
      while raw[j] == 0.0 do j = j + 1 end
      local before, after = raw[i - 1], raw[j]
      for k = i, j - 1 do
        filled[k] = before + (after - before) * (k - i + 1) / (j - i + 1)
      end
      gaps = gaps + 1
      i = j
    end
  end
  return gaps
end
local n = 30000
local columns = {}
for c = 0, 23 do
  local column = {}
  for f = 0, n - 1 do
    if (f * 7 + c * 13) % 997 < 40 then
      column[f] = 0.0
    else
      column[f] = 500.0 + c * 10 + 80.0 * math.sin(f * 0.01 + c) + (f % 13) * 0.05
    end
  end
  column[0] = 500.0 + c
  column[n - 1] = 510.0 + c
  columns[c] = column
end
local filled = {}
for f = 0, n - 1 do filled[f] = 0.0 end
local start = os.clock()
local gaps, total = 0, 0.0
for pass = 0, 7 do
  for c = 0, 23 do
    gaps = gaps + fill_gaps(columns[c], filled, n)
    for f = 0, n - 1 do total = total + filled[f] end
  end
end
io.write(string.format("%.3f %d %.5g\n", os.clock() - start, gaps, total))
