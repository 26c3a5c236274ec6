-- The marker lists of 6,000 trial headers ("LASI, RASI LPSI,RPSI  LKNE1 ..."), each split into
-- names at commas and blanks by a function that cuts the next name off the front of the rest of the
-- line with string.find and string.sub and appends it to a table, empty names skipped. The names
-- counted, their lengths summed and the knee markers counted. The compute phase is the splitting
-- and the counts.
local function split_names(line)
  local names = {}
  local rest = line
  while #rest > 0 do
    local comma = string.find(rest, ",", 1, true) or 0
    local blank = string.find(rest, " ", 1, true) or 0
    local cut = comma
    if cut == 0 or (blank > 0 and blank < cut) then cut = blank end
    if cut == 0 then
      names[#names + 1] = rest
      rest = ""
    else
      if cut > 1 then names[#names + 1] = string.sub(rest, 1, cut - 1) end
      rest = string.sub(rest, cut + 1)
    end
  end
  return names
end

local markers = {"LASI", "RASI", "LPSI", "RPSI", "LTHI", "LKNE1", "LTIB", "LANK", "LHEE", "LTOE", "RTHI", "RKNE1", "RTIB", "RANK", "RHEE", "RTOE", "LKNE2", "RKNE2"}
local separators = {",", " ", ", ", "  ", ",", " , "}
local lines = {}
for i = 0, 5999 do
  local line = ""
  for k = 0, 9 + i % 12 do
    if k > 0 then line = line .. separators[(i + k) % 6 + 1] end
    line = line .. markers[(i * 7 + k * 5) % 18 + 1]
  end
  lines[i + 1] = line
end
local start = os.clock()
local count = 0
local letters = 0
local knees = 0
for i = 1, #lines do
  local names = split_names(lines[i])
  count = count + #names
  for k = 1, #names do
    letters = letters + #names[k]
    if string.sub(names[k], 2, 4) == "KNE" then knees = knees + 1 end
  end
end
io.write(string.format("%.3f %d %d %d\n", os.clock() - start, count, letters, knees))
