local start = os.clock()
local a = {}
for i = 0, 999999 do a[i + 1] = i end
local s = 0.0
for i = 0, 999999 do s = s + a[i + 1] end
io.write(string.format("%.3f %.5g\n", os.clock() - start, s))
