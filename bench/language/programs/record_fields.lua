local a = {}
for i = 0, 19999 do
  a[i + 1] = {angle = (i % 90) * 2.0, rate = (i % 7) * 1.5, gain = 0.25 + (i % 3) * 0.5, load = 0}
end
local start = os.clock()
local wraps = 0
local k = "load"
local m = "rate"
for p = 1, 10 do
  for i = 1, 20000 do
    a[i].angle = a[i].angle + a[i].rate * a[i].gain
    if a[i].angle > 180.0 then
      a[i].angle = a[i].angle - 360.0
      wraps = wraps + 1
    end
  end
  for i = 1, 20000 do a[i][k] = a[i][k] + a[i][m] * 2 end
end
local total = 0.0
for i = 1, 20000 do total = total + a[i].angle + a[i].load end
io.write(string.format("%.3f %d %.5g\n", os.clock() - start, wraps, total))
