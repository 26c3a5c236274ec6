local sin, cos, sqrt, abs, acos = math.sin, math.cos, math.sqrt, math.abs, math.acos
local function product(a, b)
  local q = {}
  q[1] = a[1] * b[1] - a[2] * b[2] - a[3] * b[3] - a[4] * b[4]
  q[2] = a[1] * b[2] + a[2] * b[1] + a[3] * b[4] - a[4] * b[3]
  q[3] = a[1] * b[3] - a[2] * b[4] + a[3] * b[1] + a[4] * b[2]
  q[4] = a[1] * b[4] + a[2] * b[3] - a[3] * b[2] + a[4] * b[1]
  local size = sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3] + q[4] * q[4])
  q[1] = q[1] / size
  q[2] = q[2] / size
  q[3] = q[3] / size
  q[4] = q[4] / size
  return q
end
local function about_axes(flexion, abduction)
  local q = {}
  q[1] = cos(flexion / 2) * cos(abduction / 2)
  q[2] = sin(flexion / 2) * cos(abduction / 2)
  q[3] = cos(flexion / 2) * sin(abduction / 2)
  q[4] = sin(flexion / 2) * sin(abduction / 2)
  return q
end
local frames = 100000
local start = os.clock()
local turned = 0.0
local previous = {1.0, 0.0, 0.0, 0.0}
local thigh
for f = 0, frames - 1 do
  local pelvis = about_axes(0.1 * sin(f * 0.01), 0.05 * cos(f * 0.01))
  local joint = about_axes(0.6 * sin(f * 0.0123), 0.1 * sin(f * 0.0071))
  thigh = product(pelvis, joint)
  local dot = abs(thigh[1] * previous[1] + thigh[2] * previous[2] + thigh[3] * previous[3] + thigh[4] * previous[4])
  if dot > 1.0 then dot = 1.0 end
  turned = turned + 2.0 * acos(dot)
  previous = thigh
end
io.write(string.format("%.3f %.5g %.5g %.5g\n", os.clock() - start, turned, thigh[1], thigh[2]))
