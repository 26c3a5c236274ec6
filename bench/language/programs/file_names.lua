local paths = {}
for i = 0, 19999 do
  local ext = (i % 3 == 0) and ".trc" or ".c3d"
  paths[i] = "/data/S" .. (i // 500) .. "/session" .. (i % 4) .. "/trial_" .. i .. ext
end
local start = os.clock()
local c3d, total, folder, name = 0, 0, "", ""
for i = 0, 19999 do
  local path = paths[i]
  local f, n, ext = path:match("^(.*)/([^/]*)%.([^./]*)$")
  folder, name = f, n
  if ext == "c3d" then c3d = c3d + 1 end
  total = total + tonumber(string.sub(name, 7))
end
io.write(string.format("%.3f %d %d %s %s\n", os.clock() - start, c3d, total, folder, name))
