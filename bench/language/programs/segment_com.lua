local function segment(name, mass, ratio, proximal, distal)
  return {name = name, mass = mass, ratio = ratio, proximal = proximal, distal = distal}
end
local frames = 50000
local xs, ys, zs = {}, {}, {}
for m = 0, 19 do
  local x, y, z = {}, {}, {}
  for f = 0, frames - 1 do
    x[f] = f * 1.2 + 30.0 * math.sin(f * 0.05 + m)
    y[f] = (m % 2) * 200.0 - 100.0 + 10.0 * math.cos(f * 0.05)
    z[f] = 1800.0 - m * 85.0 + 15.0 * math.sin(f * 0.1 + m * 0.3)
  end
  xs[m], ys[m], zs[m] = x, y, z
end
local segments = {
  segment("head", 0.081, 0.5, 0, 1),
  segment("trunk", 0.497, 0.5, 1, 4),
  segment("left upper arm", 0.028, 0.436, 2, 6),
  segment("right upper arm", 0.028, 0.436, 3, 7),
  segment("left forearm", 0.016, 0.43, 6, 8),
  segment("right forearm", 0.016, 0.43, 7, 9),
  segment("left hand", 0.006, 0.506, 8, 10),
  segment("right hand", 0.006, 0.506, 9, 11),
  segment("left thigh", 0.1, 0.433, 4, 12),
  segment("right thigh", 0.1, 0.433, 5, 13),
  segment("left shank", 0.0465, 0.433, 12, 14),
  segment("right shank", 0.0465, 0.433, 13, 15),
  segment("left foot", 0.0145, 0.5, 16, 18),
  segment("right foot", 0.0145, 0.5, 17, 19),
}
local comX, comY, comZ = {}, {}, {}
local start = os.clock()
for f = 0, frames - 1 do
  local cx, cy, cz = 0.0, 0.0, 0.0
  for s = 1, #segments do
    local p = segments[s].proximal
    local d = segments[s].distal
    local r = segments[s].ratio
    local w = segments[s].mass
    cx = cx + w * (xs[p][f] + r * (xs[d][f] - xs[p][f]))
    cy = cy + w * (ys[p][f] + r * (ys[d][f] - ys[p][f]))
    cz = cz + w * (zs[p][f] + r * (zs[d][f] - zs[p][f]))
  end
  comX[f], comY[f], comZ[f] = cx, cy, cz
end
local path = 0.0
for f = 1, frames - 1 do
  local dx = comX[f] - comX[f - 1]
  local dy = comY[f] - comY[f - 1]
  local dz = comZ[f] - comZ[f - 1]
  path = path + math.sqrt(dx * dx + dy * dy + dz * dz)
end
io.write(string.format("%.3f %.5g %.5g\n", os.clock() - start, path, comZ[frames - 1]))
