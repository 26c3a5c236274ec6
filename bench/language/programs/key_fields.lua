local a = {}
for i = 0, 4999 do
  a[i + 1] = {speed = 1.0 + (i % 10) * 0.05, cadence = 100 + i % 13, stride = 1.25 + (i % 7) * 0.125,
              width = 0.125 + (i % 3) * 0.0625, stance = 60.0 + (i % 5) * 0.5}
end
local names = {"speed", "cadence", "stride", "width", "stance"}
local scale = {1.0, 1.0, 0.5, 2.0, 1.0}
local start = os.clock()
local sums = {0.0, 0.0, 0.0, 0.0, 0.0}
for p = 1, 8 do
  for _, r in ipairs(a) do
    for j, name in ipairs(names) do sums[j] = sums[j] + r[name] end
  end
  for j, name in ipairs(names) do
    local factor = scale[j]
    for _, r in ipairs(a) do r[name] = r[name] * factor end
  end
end
local total = 0.0
for j = 1, 5 do total = total + sums[j] end
io.write(string.format("%.3f %.5g %.5g %.5g\n", os.clock() - start, sums[2], sums[4], total))
