local start = os.clock()
local s = 0
for i = 1, 10000000 do s = (s + i) % 1000003 end
io.write(string.format("%.3f %d\n", os.clock() - start, s))
