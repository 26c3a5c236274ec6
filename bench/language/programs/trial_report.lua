local nl = "\n"
local fmt = string.format
local start = os.clock()
local lines, leftLines, slowLines, total = 0, 0, 0, 0
for r = 0, 19 do
  local report = ""
  for t = 0, 599 do
    local speed = 0.8 + ((t * 37 + r) % 101) * 0.008
    local cadence = 95.0 + (t * 13 % 41) * 0.75
    local stride = speed * 120.0 / cadence
    local side
    if t % 2 == 0 then side = "L" else side = "R" end
    local line = "trial " .. tostring(t + 1) .. " " .. side .. " speed " .. fmt("%g", speed) .. " m/s"
    if speed < 1.1 then line = line .. " slow" end
    line = line .. " cadence " .. fmt("%g", cadence) .. " steps/min stride " .. fmt("%g", stride) .. " m"
    report = report .. line .. nl
  end
  total = total + #report
  local previous = nl
  for i = 1, #report do
    local c = report:sub(i, i)
    if c == nl then
      lines = lines + 1
    else
      if c == "s" and previous == " " then
        if report:sub(i, i + 4) == "slow " then slowLines = slowLines + 1 end
      end
      if c == "L" and previous == " " then leftLines = leftLines + 1 end
    end
    previous = c
  end
end
io.write(fmt("%.3f %d %d %d %d\n", os.clock() - start, total, lines, leftLines, slowLines))
