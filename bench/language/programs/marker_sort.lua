local alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
local function comes_before(a, b)
  local n = #a
  if #b < n then n = #b end
  for i = 1, n do
    local ra = string.find(alphabet, string.sub(a, i, i), 1, true)
    local rb = string.find(alphabet, string.sub(b, i, i), 1, true)
    if ra ~= rb then return ra < rb end
  end
  return #a < #b
end
local function insertion_sort(names, n)
  for i = 2, n do
    local name = names[i]
    local j = i - 1
    while j >= 1 and comes_before(name, names[j]) do
      names[j + 1] = names[j]
      j = j - 1
    end
    names[j + 1] = name
  end
end
local sides = {"L", "R", "C"}
local landmarks = {"ASI", "PSI", "THI", "KNE", "TIB", "ANK", "HEE", "TOE", "SHO", "ELB", "WRA", "FIN"}
local n = 600
local start = os.clock()
local check = 0
local first, last
for order = 0, 7 do
  local names = {}
  for i = 0, n - 1 do
    local k = (i * (order * 2 + 7) + order * 13) % n
    names[i + 1] = sides[k % 3 + 1] .. landmarks[k // 3 % 12 + 1] .. tostring(k // 36)
  end
  insertion_sort(names, n)
  first = names[1]
  last = names[n]
  for i = 0, n - 1 do check = check + #names[i + 1] * (i % 7) end
end
io.write(string.format("%.3f %s %s %d\n", os.clock() - start, first, last, check))
