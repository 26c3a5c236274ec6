local start = os.clock()
local best, bestAt, gsum, peak = 0, 0, 0, 0
for n = 1, 30000 do
  local x = n
  local steps = 0
  while x ~= 1 do
    if x % 2 == 0 then
      x = x // 2
    else
      x = 3 * x + 1
      if x > peak then peak = x end
    end
    steps = steps + 1
  end
  if steps > best then best = steps; bestAt = n end
  local a, b = n, steps + 1
  while b ~= 0 do
    local t = a % b
    a = b
    b = t
  end
  gsum = gsum + a
end
io.write(string.format("%.3f %d %d %d %d\n", os.clock() - start, best, bestAt, peak, gsum))
