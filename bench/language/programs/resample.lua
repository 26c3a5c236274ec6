local floor, sqrt = math.floor, math.sqrt
local function resample(signal, n, fromRate, toRate)
  local m = floor((n - 1) * toRate / fromRate) + 1
  local out = {}
  for i = 0, m - 1 do
    local t = i * fromRate / toRate
    local k = floor(t)
    local frac = t - k
    if k >= n - 1 then
      out[i] = signal[n - 1]
    else
      out[i] = signal[k] + (signal[k + 1] - signal[k]) * frac
    end
  end
  return out, m
end
local function rms(v, m)
  local sum = 0.0
  for i = 0, m - 1 do sum = sum + v[i] * v[i] end
  return sqrt(sum / m)
end
local n = 20000
local channels = {}
for c = 0, 7 do
  local signal = {}
  for f = 0, n - 1 do
    signal[f] = 300.0 * math.sin(f * 0.0063 * (c + 1)) + (f % 29) * 0.5 - c
  end
  channels[c] = signal
end
local rates = {100.0, 120.0, 148.0, 200.0, 250.0, 333.0, 500.0, 600.0}
local start = os.clock()
local total, samples = 0.0, 0
for round = 1, 4 do
  for r = 1, #rates do
    for c = 0, 7 do
      local out, m = resample(channels[c], n, 1000.0, rates[r])
      samples = samples + m
      total = total + rms(out, m)
    end
  end
end
io.write(string.format("%.3f %d %.5g\n", os.clock() - start, samples, total))
