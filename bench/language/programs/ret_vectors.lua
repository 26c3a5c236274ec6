local sqrt = math.sqrt
local function cross(a, b)
  local c = {0.0, 0.0, 0.0}
  c[1] = a[2] * b[3] - a[3] * b[2]
  c[2] = a[3] * b[1] - a[1] * b[3]
  c[3] = a[1] * b[2] - a[2] * b[1]
  return c
end
local function midpoint(a, b)
  local m = {}
  m[1] = (a[1] + b[1]) * 0.5
  m[2] = (a[2] + b[2]) * 0.5
  m[3] = (a[3] + b[3]) * 0.5
  return m
end
local start = os.clock()
local u = {0.0, 0.0, 0.0}
local v = {0.0, 0.0, 0.0}
local s = 0.0
for f = 0, 49999 do
  u[1] = (f % 13) * 0.1
  u[2] = 1.0
  u[3] = (f % 5) * 0.2
  v[1] = 0.5
  v[2] = (f % 7) * 0.3
  v[3] = 2.0
  local c = cross(u, v)
  local m = midpoint(u, c)
  s = s + sqrt(c[1] * c[1] + c[2] * c[2] + c[3] * c[3]) + m[1] + m[2] + m[3]
end
io.write(string.format("%.3f %.5g\n", os.clock() - start, s))
