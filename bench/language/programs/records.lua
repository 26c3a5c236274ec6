local start = os.clock()
local a = {}
for i = 0, 99999 do a[i + 1] = {x = 0, y = i, z = i % 7, w = 1.5} end
for p = 1, 10 do
  for i = 1, 100000 do
    a[i].x = a[i].y + a[i].z * p
    a[i]["w"] = a[i]["x"] - a[i]["w"]
  end
end
local s = 0.0
for i = 1, 100000 do s = s + a[i].x + a[i].w end
io.write(string.format("%.3f %.5g\n", os.clock() - start, s))
