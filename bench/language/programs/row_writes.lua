local rows, counts = {}, {}
for i = 0, 199 do
  local r = {}
  for j = 0, 299 do r[j] = ((i * 7 + j * 13) % 17) * 0.25 end
  rows[i] = r
  counts[i] = 0
end
local start = os.clock()
for p = 1, 10 do
  for i = 199, 0, -1 do
    for j = 299, 0, -1 do
      local x = rows[i][j]
      if x > 3.0 then
        rows[i][j] = x * 0.5
        counts[i] = counts[i] + 1
      else
        rows[i][j] = x + 0.75
      end
    end
  end
end
local total = 0.0
for i = 0, 199 do
  for j = 0, 299 do total = total + rows[i][j] end
  total = total + counts[i]
end
io.write(string.format("%.3f %.5g\n", os.clock() - start, total))
