local parts = {}
for i = 1, 20000 do
  parts[#parts + 1] = "t" .. i .. "," .. (i * 5 % 7) .. "," .. ((i * 37 % 1000) * 0.25) .. "," .. (i * 3) .. "\n"
end
local text = table.concat(parts)
local start = os.clock()
local sumSide, sumLength, threes, rows = 0, 0.0, 0, 0
for line in text:gmatch("([^\n]*)\n") do
  local column = 0
  for field in line:gmatch("[^,]+") do
    if column == 1 then
      sumSide = sumSide + tonumber(field)
      if field == "3" then threes = threes + 1 end
    elseif column == 2 then
      sumLength = sumLength + tonumber(field)
    end
    column = column + 1
  end
  rows = rows + 1
end
io.write(string.format("%.3f %d %d %d %d\n", os.clock() - start, rows, sumSide, math.floor(sumLength * 4 + 0.5), threes))
