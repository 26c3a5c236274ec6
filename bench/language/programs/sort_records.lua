local n = 1200
local a = {}
for i = 0, n - 1 do a[i] = {id = i, time = (i * 7907 % 10007) * 0.01, peak = (i % 17) * 1.5} end
local start = os.clock()
for i = 1, n - 1 do
  local r = a[i]
  local j = i - 1
  while j >= 0 and a[j].time > r.time do
    a[j + 1] = a[j]
    j = j - 1
  end
  a[j + 1] = r
end
local times = {}
for i = 0, n - 1 do times[i] = a[i].time end
local total, found = 0.0, 0
for q = 0, 19999 do
  local want = (q * 331 % 10007) * 0.01
  local lo, hi = 0, n - 1
  while lo < hi do
    local mid = (lo + hi) // 2
    if times[mid] < want then lo = mid + 1 else hi = mid end
  end
  if times[lo] == want then
    found = found + 1
    total = total + a[lo].peak
  end
end
local check = 0
for i = 0, n - 1 do check = check + a[i].id * (i % 10) end
io.write(string.format("%.3f %d %.5g %d\n", os.clock() - start, found, total, check))
