local n = 120
local g, nxt = {}, {}
for i = 0, n - 1 do
  local row, copy = {}, {}
  for j = 0, n - 1 do
    row[j] = ((i * 31 + j * 17) % 64) * 0.5
    copy[j] = row[j]
  end
  g[i], nxt[i] = row, copy
end
local start = os.clock()
for _ = 1, 8 do
  for i = 1, n - 2 do
    local up, here, down, out = g[i - 1], g[i], g[i + 1], nxt[i]
    for j = 1, n - 2 do
      out[j] = (here[j] * 4.0 + up[j] + down[j] + here[j - 1] + here[j + 1]) * 0.125
    end
  end
  g, nxt = nxt, g
end
local total, peak, peakI, peakJ = 0.0, 0.0, 0, 0
for i = 0, n - 1 do
  local row = g[i]
  for j = 0, n - 1 do
    local x = row[j]
    total = total + x
    if x > peak then peak, peakI, peakJ = x, i, j end
  end
end
io.write(string.format("%.3f %.5g %.5g %d %d\n", os.clock() - start, total, peak, peakI, peakJ))
