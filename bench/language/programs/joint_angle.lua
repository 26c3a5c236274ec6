local function joint_angle(a, b, c, f)
  local ux = a.x[f] - b.x[f]
  local uy = a.y[f] - b.y[f]
  local uz = a.z[f] - b.z[f]
  local vx = c.x[f] - b.x[f]
  local vy = c.y[f] - b.y[f]
  local vz = c.z[f] - b.z[f]
  local dot = ux * vx + uy * vy + uz * vz
  local lu = math.sqrt(ux * ux + uy * uy + uz * uz)
  local lv = math.sqrt(vx * vx + vy * vy + vz * vz)
  local cosine = dot / (lu * lv)
  if cosine > 1.0 then cosine = 1.0 end
  if cosine < -1.0 then cosine = -1.0 end
  return 180.0 - math.acos(cosine) * 57.29577951308232
end
local function make_marker(frames, x0, y0, z0, swing)
  local m = {x = {}, y = {}, z = {}}
  for f = 0, frames - 1 do
    local phase = (f % 100) * 0.01
    m.x[f] = x0 + swing * phase
    m.y[f] = y0 + f * 0.01
    m.z[f] = z0 - swing * phase * phase
  end
  return m
end
local frames = 120000
local hips, knees, ankles = {}, {}, {}
for side = 0, 1 do
  hips[side] = make_marker(frames, 0.1 * side, 0.0, 0.9, 0.05)
  knees[side] = make_marker(frames, 0.1 * side, 0.02, 0.5, 0.15)
  ankles[side] = make_marker(frames, 0.1 * side, -0.05, 0.1, 0.3)
end
local start = os.clock()
local total, flexed = 0.0, 0
for side = 0, 1 do
  for f = 0, frames - 1 do
    local angle = joint_angle(hips[side], knees[side], ankles[side], f)
    total = total + angle
    if angle > 12.0 then flexed = flexed + 1 end
  end
end
io.write(string.format("%.3f %.5g %d\n", os.clock() - start, total, flexed))
