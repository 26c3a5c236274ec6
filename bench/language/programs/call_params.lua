local sqrt = math.sqrt
local function clamp(x, lo, hi)
  if x < lo then return lo end
  if x > hi then return hi end
  return x
end
local function blend(a, b, t) return a + (b - a) * t end
local function mean5(a, b, c, d, e) return (a + 2 * b + 3 * c + 2 * d + e) / 9.0 end
local function dist(x, y, z, w) return sqrt(x * x + y * y + z * z) * w end
local start = os.clock()
local s = 0.0
for i = 0, 199999 do
  local k = i % 100
  local t = clamp(k, 10, 90)
  s = s + blend(t, k * 0.5, 0.25)
  s = s + mean5(k, t, i % 7, 3, 0.5)
  s = s + dist(k * 0.01, t * 0.02, 0.5, 2)
end
io.write(string.format("%.3f %.5g\n", os.clock() - start, s))
