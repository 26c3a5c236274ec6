local function moving_average(x, n, width)
  local y = {}
  local half = width // 2
  for i = 0, n - 1 do
    local sum = 0.0
    for k = i - half, i + half do
      if k >= 0 and k < n then sum = sum + x[k] else sum = sum + x[i] end
    end
    y[i] = sum / width
  end
  return y
end
local function low_pass(x, n, c)
  local y = {}
  y[0] = x[0]
  y[1] = x[1]
  for i = 2, n - 1 do
    y[i] = c.b0 * x[i] + c.b1 * x[i - 1] + c.b2 * x[i - 2] - c.a1 * y[i - 1] - c.a2 * y[i - 2]
  end
  return y
end
local frames = 20000
local columns = {}
for col = 0, 11 do
  local x = {}
  for f = 0, frames - 1 do
    x[f] = col * 10.0 + (f % 50) * 0.2 + ((f * 7 + col) % 13) * 0.05
  end
  columns[col] = x
end
local c = {b0 = 0.0675, b1 = 0.1349, b2 = 0.0675, a1 = -1.1430, a2 = 0.4128}
local start = os.clock()
local total, peak = 0.0, 0.0
for pass = 1, 3 do
  for col = 0, 11 do
    local smooth = moving_average(columns[col], frames, 5)
    local filtered = low_pass(smooth, frames, c)
    for f = 0, frames - 1 do
      total = total + filtered[f]
      if filtered[f] > peak then peak = filtered[f] end
    end
  end
end
io.write(string.format("%.3f %.5g %.5g\n", os.clock() - start, total, peak))
