local function sortRange(a, scratch, lo, hi)
  if hi - lo < 2 then return end
  local mid = (lo + hi) // 2
  sortRange(a, scratch, lo, mid)
  sortRange(a, scratch, mid, hi)
  local i, j, k = lo, mid, lo
  while i < mid and j < hi do
    if a[j] < a[i] then
      scratch[k] = a[j]
      j = j + 1
    else
      scratch[k] = a[i]
      i = i + 1
    end
    k = k + 1
  end
  while i < mid do
    scratch[k] = a[i]
    i = i + 1
    k = k + 1
  end
  while j < hi do
    scratch[k] = a[j]
    j = j + 1
    k = k + 1
  end
  for k = lo, hi - 1 do a[k] = scratch[k] end
end
local n = 60000
local a, scratch = {}, {}
local x = 7
for i = 0, n - 1 do
  x = (x * 1103 + 12345) % 65536
  a[i] = x / 64.0
  scratch[i] = 0
end
local start = os.clock()
sortRange(a, scratch, 0, n)
local weighted = 0.0
for i = 0, n - 1 do weighted = weighted + a[i] * (i % 10) end
io.write(string.format("%.3f %.5g %.5g %.5g\n", os.clock() - start, a[0], a[n - 1], weighted))
