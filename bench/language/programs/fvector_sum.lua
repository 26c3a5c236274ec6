local start = os.clock()
local v = {}
for i = 0, 999999 do v[i + 1] = i * 0.5 end
local s = 0.0
for i = 0, 999999 do s = s + v[i + 1] end
io.write(string.format("%.3f %.5g\n", os.clock() - start, s))
