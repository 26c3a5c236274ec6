local function siftDown(a, i, n)
  local done = 0
  while done == 0 and i * 2 + 1 < n do
    local child = i * 2 + 1
    if child + 1 < n then
      if a[child + 1] > a[child] then child = child + 1 end
    end
    if a[i] < a[child] then
      local t = a[i]
      a[i] = a[child]
      a[child] = t
      i = child
    else
      done = 1
    end
  end
end
local n = 40000
local a = {}
local x = 11
for i = 0, n - 1 do
  x = x * 1103 + 12345
  x = x % 65536
  a[i] = x
end
local start = os.clock()
for i = n // 2 - 1, 0, -1 do siftDown(a, i, n) end
for i = n - 1, 1, -1 do
  local t = a[0]
  a[0] = a[i]
  a[i] = t
  siftDown(a, 0, i)
end
local check = 0
for i = 0, n - 1 do
  check = check + a[i] * (i % 10)
  check = check % 1000000
end
io.write(string.format("%.3f %d %d %d\n", os.clock() - start, a[0], a[n - 1], check))
