local function qsort(a, lo, hi)
  if lo >= hi then return end
  local m = (lo + hi) // 2
  local t = a[m]
  a[m] = a[hi]
  a[hi] = t
  local p = a[hi]
  local i = lo
  for j = lo, hi - 1 do
    if a[j] < p then
      t = a[i]; a[i] = a[j]; a[j] = t
      i = i + 1
    end
  end
  t = a[i]; a[i] = a[hi]; a[hi] = t
  qsort(a, lo, i - 1)
  qsort(a, i + 1, hi)
end
local n = 60000
local a = {}
local x = 7
for i = 0, n - 1 do
  x = (x * 1103 + 12345) % 65536
  a[i] = x
end
local start = os.clock()
qsort(a, 0, n - 1)
local check = 0
for i = 0, n - 1 do check = (check + a[i] * (i % 10)) % 1000000 end
io.write(string.format("%.3f %d %d %d\n", os.clock() - start, a[0], a[n - 1], check))
