local function find_peaks(signal, n, threshold, refractory)
  local peaks = {}
  local last = -refractory - 1
  for i = 1, n - 2 do
    local x = signal[i]
    if x > threshold then
      if x >= signal[i - 1] and x > signal[i + 1] then
        local count = #peaks
        if i - last > refractory then
          peaks[count + 1] = {frame = i, height = x}
          last = i
        else
          if x > peaks[count].height then
            peaks[count].frame = i
            peaks[count].height = x
            last = i
          end
        end
      end
    end
  end
  return peaks
end
local n = 25000
local channels = {}
for c = 0, 15 do
  local signal = {}
  for f = 0, n - 1 do
    signal[f] = 0.4 + 0.3 * math.sin(f * (0.02 + c * 0.001)) + 0.2 * math.sin(f * 0.37) + (f * 17 % 23) * 0.004
  end
  channels[c] = signal
end
local start = os.clock()
local count, heights, intervals = 0, 0.0, 0
for level = 0, 7 do
  for c = 0, 15 do
    local peaks = find_peaks(channels[c], n, 0.45 + level * 0.05, 40)
    count = count + #peaks
    for k = 1, #peaks do
      heights = heights + peaks[k].height
      if k > 1 then intervals = intervals + (peaks[k].frame - peaks[k - 1].frame) end
    end
  end
end
io.write(string.format("%.3f %d %.5g %d\n", os.clock() - start, count, heights, intervals))
