local n, m = 200, 300
local rows = {}
local i = 0
while i < n do
  local row = {}
  local j = 0
  while j < m do row[j] = ((i * 7 + j * 13) % 17) * 0.25; j = j + 1 end
  rows[i] = row
  i = i + 1
end
local start = os.clock()
local total, hits = 0.0, 0
local p = 0
while p < 10 do
  i = 0
  while i < n do
    local j = 0
    while j < m do
      local x = rows[i][j]
      if x > 2.0 then total = total + x; hits = hits + 1 else total = total - x * 0.5 end
      j = j + 1
    end
    i = i + 1
  end
  p = p + 1
end
io.write(string.format("%.3f %.5g %d\n", os.clock() - start, total, hits))
