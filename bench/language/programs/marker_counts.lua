-- Events per marker: 120,000 labelled events (a marker's name, as "LKNE2") counted in a table of
-- records (a table of a name and a count) that a loop over the table searches from its start for
-- the event's name, leaving at the record found; a name not yet in the table adds its record. Then
-- the most counted marker and the markers counted fewer than 2,500 times. The compute phase is the
-- counting and the summary.
local sides = {"L", "R"}
local landmarks = {"ASI", "PSI", "THI", "KNE", "TIB", "ANK", "HEE", "TOE"}
local names = {}
for i = 1, 2 do
  for k = 1, 8 do
    for r = 1, 2 do names[#names + 1] = sides[i] .. landmarks[k] .. r end
  end
end
local events = {}
for i = 0, 119999 do
  local r = i * 7919 % 1009
  events[i + 1] = names[r * r // 1009 * 32 // 1009 + 1]
end
local start = os.clock()
local tally = {}
for i = 1, #events do
  local name = events[i]
  local found = false
  for k = 1, #tally do
    if tally[k].name == name then
      tally[k].count = tally[k].count + 1
      found = true
      break
    end
  end
  if not found then tally[#tally + 1] = {name = name, count = 1} end
end
local best = 1
local few = 0
for k = 1, #tally do
  if tally[k].count > tally[best].count then best = k end
  if tally[k].count < 2500 then few = few + 1 end
end
io.write(string.format("%.3f %d %s %d %d\n", os.clock() - start, #tally, tally[best].name, tally[best].count, few))
