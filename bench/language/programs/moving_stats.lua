-- A moving window over an EMG envelope of 100,000 samples in a table: the mean and standard
-- deviation of the window of samples before each one, kept as running sums (the sample entering
-- added, the one leaving taken away), each sample's distance from its window's mean in deviations
-- (math.sqrt, math.abs), the samples more than two deviations away counted and the largest
-- distance kept. Windows of 25, 50 and 200 samples. The compute phase is the three walks.
local x = {}
for i = 0, 99999 do
  x[i] = 50.0 + 30.0 * math.sin(i * 0.01) + (i * 7919 % 1009) * 0.02
  if i % 997 == 0 then x[i] = x[i] + 80.0 end
end
local count = 100000
local lengths = {25, 50, 200}
local start = os.clock()
local outliers = 0
local worst = 0.0
for w = 1, 3 do
  local n = lengths[w]
  local sum = 0.0
  local sq = 0.0
  for i = 0, n - 1 do
    sum = sum + x[i]
    sq = sq + x[i] * x[i]
  end
  for i = n, count - 1 do
    local mean = sum / n
    local spread = sq / n - mean * mean
    if spread > 0.0 then
      local sd = math.sqrt(spread)
      local d = math.abs(x[i] - mean) / sd
      if d > 2.0 then outliers = outliers + 1 end
      if d > worst then worst = d end
    end
    sum = sum + x[i] - x[i - n]
    sq = sq + x[i] * x[i] - x[i - n] * x[i - n]
  end
end
io.write(string.format("%.3f %d %.5g\n", os.clock() - start, outliers, worst))
