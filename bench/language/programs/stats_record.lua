local n = 240000
local samples = {}
for i = 0, n - 1 do samples[i] = (i * 53 % 4001) - 2000 end
local start = os.clock()
local acc = {}
for c = 0, 7 do acc[c] = {n = 0, sum = 0, sq = 0.0, lo = 100000, hi = -100000} end
for i = 0, n - 1 do
  local x = samples[i]
  local s = acc[i % 8]
  s.n = s.n + 1
  s.sum = s.sum + x
  s.sq = s.sq + x * x
  if x < s.lo then s.lo = x end
  if x > s.hi then s.hi = x end
end
local mean, spread, widest = 0.0, 0.0, 0
for c = 0, 7 do
  local s = acc[c]
  local m = s.sum * 1.0 / s.n
  mean = mean + m
  spread = spread + math.sqrt(s.sq / s.n - m * m)
  if s.hi - s.lo > widest then widest = s.hi - s.lo end
end
io.write(string.format("%.3f %.5g %.5g %d\n", os.clock() - start, mean, spread, widest))
