-- Edit distances between marker names: every name of a list of 40 against every other, each by a
-- table of integers in a table of rows filled row by row from the names' characters. The sum of
-- the distances, the closest pair's distance and how many pairs lie within two edits.
local sides = {"L", "R"}
local parts = {"ASI", "PSI", "THI", "KNE", "KNEM", "TIB", "ANK", "ANKM", "HEE", "TOE",
               "SHO", "ELB", "WRA", "WRB", "FIN", "FHD", "BHD", "UPA", "FRM", "MT5"}
local n = 40
local names = {}
for i = 0, n - 1 do
  names[i] = sides[i % 2 + 1] .. "_" .. parts[i // 2 + 1] .. "_marker"
end
local d = {}
for i = 0, 19 do d[i] = {} end
local start = os.clock()
local sum, near, closest = 0, 0, 1000
for i = 0, n - 1 do
  local a = names[i]
  local la = #a
  for j = 0, n - 1 do
    if i ~= j then
      local b = names[j]
      local lb = #b
      for r = 0, la do d[r][0] = r end
      for c = 0, lb do d[0][c] = c end
      for r = 1, la do
        local ar = a:byte(r)
        local row, above = d[r], d[r - 1]
        for c = 1, lb do
          local cost = 1
          if ar == b:byte(c) then cost = 0 end
          local best = above[c - 1] + cost
          if above[c] + 1 < best then best = above[c] + 1 end
          if row[c - 1] + 1 < best then best = row[c - 1] + 1 end
          row[c] = best
        end
      end
      local dist = d[la][lb]
      sum = sum + dist
      if dist <= 2 then near = near + 1 end
      if dist < closest then closest = dist end
    end
  end
end
io.write(string.format("%.3f %d %d %d\n", os.clock() - start, sum, near, closest))
