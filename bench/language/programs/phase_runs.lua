-- Run-length encoding of gait phases: a string of about 400,000 phase letters (stance, double
-- support, swing) is walked character by character and each run written as its letter and its
-- length into a new string. Twice: the runs counted, the longest run, the code's size and end.
local phases = "SDWD"
local parts = {}
local x = 3
for i = 0, 19999 do
  x = (x * 1103 + 12345) % 65536
  local p = i % 4 + 1
  parts[#parts + 1] = string.rep(phases:sub(p, p), 1 + x % 40)
end
local text = table.concat(parts)
local start = os.clock()
local code, runs, longest
for _ = 1, 2 do
  local out = {}
  runs, longest = 0, 0
  local prev = text:sub(1, 1)
  local count = 1
  for i = 2, #text do
    local c = text:sub(i, i)
    if c == prev then
      count = count + 1
    else
      out[#out + 1] = prev .. count
      runs = runs + 1
      if count > longest then longest = count end
      prev = c
      count = 1
    end
  end
  out[#out + 1] = prev .. count
  runs = runs + 1
  code = table.concat(out)
end
io.write(string.format("%.3f %d %d %d %s\n", os.clock() - start, runs, longest, #code, code:sub(-12)))
