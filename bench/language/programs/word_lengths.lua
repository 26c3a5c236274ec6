local parts = {}
for i = 0, 39999 do
  parts[#parts + 1] = string.sub("movement", 1, 1 + (i * 7 % 8))
  if i % 9 == 0 then parts[#parts + 1] = ". " else parts[#parts + 1] = " " end
end
local text = table.concat(parts)
local start = os.clock()
local words, letters, longest = 0, 0, 0
for r = 1, 5 do
  local n = #text
  local i = 0
  local len = 0
  while i < n do
    local c = string.sub(text, i + 1, i + 1)
    if c == " " or c == "." then
      if len > 0 then
        words = words + 1
        letters = letters + len
        if len > longest then longest = len end
      end
      len = 0
    else
      len = len + 1
    end
    i = i + 1
  end
end
io.write(string.format("%.3f %d %d %d\n", os.clock() - start, words, letters, longest))
