local n = 5000
local a = {}
for i = 0, n - 1 do
  a[i] = {x = (i % 97) * 1.0, vx = (i % 13) * 0.75 - 4.5, hits = 0, energy = 0.0}
end
local start = os.clock()
local dt = 0.5
local k = "energy"
local v = "vx"
local tick = 0
while tick < 120 do
  for i = 0, n - 1 do
    a[i].x = a[i].x + a[i].vx * dt
    if a[i].x > 96.0 then
      a[i].x = 192.0 - a[i].x
      a[i].vx = -a[i].vx
      a[i].hits = a[i].hits + 1
    else
      if a[i].x < 0.0 then
        a[i].x = -a[i].x
        a[i].vx = 0.0 - a[i].vx
        a[i].hits = a[i].hits + 1
      end
    end
    a[i][k] = a[i][k] + a[i][v] * a[i][v]
  end
  tick = tick + 1
end
local hits = 0
local e = 0.0
for i = 0, n - 1 do
  hits = hits + a[i].hits
  e = e + a[i]["energy"]
end
io.write(string.format("%.3f %d %.5g\n", os.clock() - start, hits, e))
