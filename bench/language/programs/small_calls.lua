local function add(a, b) return a + b end
local start = os.clock()
local s = 0
for i = 1, 1000000 do s = add(s, 1) end
io.write(string.format("%.3f %d\n", os.clock() - start, s))
