local xs, ys, zs = {}, {}, {}
for m = 0, 49 do
  local x, y, z = {}, {}, {}
  for f = 0, 9999 do
    x[f + 1] = m * 10.0 + (f % 7) * 0.5
    y[f + 1] = (f % 11) * 0.25 + m
    z[f + 1] = (m % 3) * (f % 5) * 0.125
  end
  xs[m + 1], ys[m + 1], zs[m + 1] = x, y, z
end
local sqrt = math.sqrt
local start = os.clock()
local total, biggest = 0.0, 0.0
for f = 1, 10000 do
  for m = 1, 49 do
    local dx = xs[m + 1][f] - xs[m][f]
    local dy = ys[m + 1][f] - ys[m][f]
    local dz = zs[m + 1][f] - zs[m][f]
    local d = sqrt(dx * dx + dy * dy + dz * dz)
    total = total + d
    if d > biggest then biggest = d end
  end
end
io.write(string.format("%.3f %.5g %.5g\n", os.clock() - start, total, biggest))
