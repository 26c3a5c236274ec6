local start = os.clock()
local sum, commas, nines = 0, 0, 0
for r = 1, 20 do
  local line = ""
  for i = 0, 2999 do line = line .. tostring(i * 7 + r) .. "," end
  local from = 0
  for i = 0, #line - 1 do
    local c = string.sub(line, i + 1, i + 1)
    if c == "," then
      commas = commas + 1
      local field = string.sub(line, from + 1, i)
      sum = sum + tonumber(field)
      if string.find(field, "9", 1, true) then nines = nines + 1 end
      from = i + 1
    end
  end
end
io.write(string.format("%.3f %d %d %d\n", os.clock() - start, sum, commas, nines))
