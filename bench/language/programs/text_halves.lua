-- Recursion over strings: 5,000 labels of phase letters (a third of them palindromes), each
-- reversed by halves with string.sub and tested as a palindrome by its ends and the substring
-- between. The palindromes counted, the reversals ending in "A" counted, the last reversal shown.
local function reversed(s)
  local n = #s
  if n <= 1 then return s end
  local half = n // 2
  return reversed(s:sub(half + 1)) .. reversed(s:sub(1, half))
end
local function palindrome(s)
  local n = #s
  if n <= 1 then return true end
  if s:byte(1) ~= s:byte(n) then return false end
  return palindrome(s:sub(2, n - 1))
end
local letters = "ACDEFHLMPRST"
local n = 5000
local labels = {}
local x = 5
for i = 0, n - 1 do
  local w = {}
  x = (x * 1103 + 12345) % 65536
  local size = 20 + x % 41
  for k = 1, size do
    x = (x * 1103 + 12345) % 65536
    local c = x % 12 + 1
    w[k] = letters:sub(c, c)
  end
  if i % 3 == 0 then
    for k = size - 1, 1, -1 do w[#w + 1] = w[k] end
  end
  labels[i] = table.concat(w)
end
local start = os.clock()
local palindromes, endsInA, r = 0, 0, ""
for i = 0, n - 1 do
  r = reversed(labels[i])
  if palindrome(labels[i]) then palindromes = palindromes + 1 end
  if r:sub(-1) == "A" then endsInA = endsInA + 1 end
end
io.write(string.format("%.3f %d %d %s\n", os.clock() - start, palindromes, endsInA, r))
