local start = os.clock()
local r = 0.0
for i = 1, 10000000 do r = r + i * 0.5 end
io.write(string.format("%.3f %.5g\n", os.clock() - start, r))
