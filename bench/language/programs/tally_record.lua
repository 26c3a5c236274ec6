local n = 300000
local start = os.clock()
local c = {still = 0, slow = 0, walk = 0, run = 0, named = 0, longest = 0}
local streak = 0
local kind
for i = 0, n - 1 do
  local v = ((i * 37) % 101) * 0.05
  if v < 0.5 then
    c.still = c.still + 1
    kind = "still"
  elseif v < 1.5 then
    c.slow = c.slow + 1
    kind = "slow"
  elseif v < 3.5 then
    c.walk = c.walk + 1
    kind = "walk"
  else
    c.run = c.run + 1
    kind = "run"
  end
  if kind == "walk" then
    streak = streak + 1
    if streak > c.longest then c.longest = streak end
  else
    streak = 0
  end
  if kind ~= "run" then c.named = c.named + 1 end
end
io.write(string.format("%.3f %d %d %d %d %d %d\n", os.clock() - start, c.still, c.slow, c.walk, c.run, c.named, c.longest))
