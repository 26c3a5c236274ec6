local xs, ys, zs = {}, {}, {}
for m = 0, 39 do
  local x, y, z = {}, {}, {}
  for f = 0, 4999 do
    x[f + 1] = m * 0.1 + (f % 9) * 0.002
    y[f + 1] = f * 0.001 + (m % 4) * 0.003
    z[f + 1] = ((f + m) % 6) * 0.0015
  end
  xs[m + 1], ys[m + 1], zs[m + 1] = x, y, z
end
local sqrt = math.sqrt
local start = os.clock()
local total = 0.0
local fast = 0
for m = 1, 40 do
  local x, y, z = xs[m], ys[m], zs[m]
  for f = 1, 4999 do
    local dx = x[f + 1] - x[f]
    local dy = y[f + 1] - y[f]
    local dz = z[f + 1] - z[f]
    local speed = sqrt(dx * dx + dy * dy + dz * dz) * 100.0
    total = total + speed
    if speed > 1.0 then fast = fast + 1 end
  end
end
io.write(string.format("%.3f %.5g %d\n", os.clock() - start, total, fast))
