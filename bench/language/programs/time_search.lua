-- Event times in a table: 1,500 times put in order by an insertion sort in place, then 30,000
-- query times each found by a binary search for the first event at or after it. The sum of the
-- positions found, how many queries fall past the last event, and the median time.
local n = 1500
local t = {}
local x = 7
for i = 0, n - 1 do
  x = x * 1103 + 12345
  x = x % 65536
  t[i] = x / 100.0
end
local start = os.clock()
for i = 1, n - 1 do
  local key = t[i]
  local j = i - 1
  while j >= 0 and t[j] > key do
    t[j + 1] = t[j]
    j = j - 1
  end
  t[j + 1] = key
end
local found, past = 0, 0
for i = 0, 29999 do
  local q = i * 0.0221
  local lo, hi = 0, n
  while lo < hi do
    local mid = (lo + hi) // 2
    if t[mid] < q then lo = mid + 1 else hi = mid end
  end
  if lo == n then past = past + 1 else found = found + lo end
end
io.write(string.format("%.3f %d %d %g\n", os.clock() - start, found, past, t[n // 2]))
