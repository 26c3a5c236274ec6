local function product(a, b)
  local c = {}
  for i = 1, 3 do
    c[i] = {}
    for j = 1, 3 do
      local sum = 0.0
      for k = 1, 3 do sum = sum + a[i][k] * b[k][j] end
      c[i][j] = sum
    end
  end
  return c
end
local function rotation(axis, angle)
  local c, s = math.cos(angle), math.sin(angle)
  if axis == 0 then
    return {{1.0, 0.0, 0.0}, {0.0, c, -s}, {0.0, s, c}}
  elseif axis == 1 then
    return {{c, 0.0, s}, {0.0, 1.0, 0.0}, {-s, 0.0, c}}
  else
    return {{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, 1.0}}
  end
end
local offset = {0.12, -0.04, 0.3}
local start = os.clock()
local trace, sum = 0.0, 0.0
for f = 0, 19999 do
  local t = f * 0.001
  local r = product(product(rotation(0, t), rotation(1, 0.5 * t)), rotation(2, 0.25 * t))
  trace = trace + r[1][1] + r[2][2] + r[3][3]
  for i = 1, 3 do
    local x = r[i][1] * offset[1] + r[i][2] * offset[2] + r[i][3] * offset[3]
    sum = sum + x * i
  end
end
io.write(string.format("%.3f %.5g %.5g\n", os.clock() - start, trace, sum))
