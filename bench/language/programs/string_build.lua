local function spell(n)
  if n < 2 then return "x" end
  return "(" .. spell(n - 1) .. tostring(n) .. spell(n - 2) .. ")"
end
local start = os.clock()
local length = 0
local text
for i = 1, 60 do
  text = spell(18)
  length = length + #text
end
io.write(string.format("%.3f %d %s\n", os.clock() - start, length, text:sub(1, 12)))
