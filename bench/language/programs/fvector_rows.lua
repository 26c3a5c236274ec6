local rows = {}
local limits = {}
for i = 0, 199 do
  local row = {}
  for j = 0, 499 do row[j + 1] = ((i * 7 + j * 13) % 17) * 0.25 end
  rows[i + 1] = row
  limits[i + 1] = (i % 5) * 0.5 + 1.0
end
local start = os.clock()
local total = 0.0
for p = 1, 10 do
  for i = 1, 200 do
    local row = rows[i]
    local limit = limits[i]
    for j = 1, 500 do
      local x = row[j]
      if x > limit then
        total = total + x
      else
        total = total - x * 0.5
      end
    end
  end
end
io.write(string.format("%.3f %.5g\n", os.clock() - start, total))
