-- A trial's table written as text: 2,000 frames of a frame number, a time and the three
-- coordinates of two markers (floats in tables), each line made by appending the text of each value
-- and a comma; the lines' lengths summed and the last line's length shown. Eight tables, from eight
-- offsets of the frames. The compute phase is the writing.
local columns = {}
for c = 0, 5 do
  local column = {}
  for f = 0, 1999 do column[f] = 100.0 * c + math.sin(f * 0.01 + c) * 250.0 + f * 0.125 end
  columns[c] = column
end
local start = os.clock()
local total = 0
local last = 0
local line = ""
for t = 0, 7 do
  for f = 0, 1999 do
    line = tostring(f + t * 2000) .. "," .. string.format("%g", (f + t * 2000) / 100.0)
    for c = 0, 5 do
      local value = columns[c][f] + t
      line = line .. "," .. string.format("%g", value)
    end
    total = total + #line
  end
  last = #line
end
io.write(string.format("%.3f %d %d %s\n", os.clock() - start, total, last, line))
