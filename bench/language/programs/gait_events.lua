local function detect(force, n, rate, rise, fall)
  local e = {strikes = {}, offs = {}}
  local contact = false
  for i = 0, n - 1 do
    if contact then
      if force[i] < fall then
        contact = false
        e.offs[#e.offs + 1] = i / rate
      end
    else
      if force[i] > rise then
        contact = true
        e.strikes[#e.strikes + 1] = i / rate
      end
    end
  end
  return e
end
local n = 60000
local trials = {}
for t = 0, 19 do
  local force = {}
  local cycle = 900 + t * 7
  for i = 0, n - 1 do
    local phase = (i % cycle) * 1.0 / cycle
    local noise = ((i * 31 % 17) - 8) * 2.5
    if phase < 0.6 then
      force[i] = 700.0 * math.sin(phase / 0.6 * 3.141592653589793) + noise
    else
      force[i] = noise
    end
  end
  trials[t] = force
end
local start = os.clock()
local strides, stride, stance = 0, 0.0, 0.0
for level = 0, 7 do
  local rise = 40.0 + level * 5
  for t = 0, 19 do
    local e = detect(trials[t], n, 1000.0, rise, rise - 25.0)
    for k = 2, #e.strikes do
      stride = stride + (e.strikes[k] - e.strikes[k - 1])
      strides = strides + 1
    end
    for k = 1, #e.offs do
      stance = stance + (e.offs[k] - e.strikes[k])
    end
  end
end
io.write(string.format("%.3f %d %.5g %.5g\n", os.clock() - start, strides, stride, stance))
