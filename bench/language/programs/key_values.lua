local function parse_line(line)
  local s = {}
  local from = 1
  local key = ""
  for i = 1, #line do
    local c = string.sub(line, i, i)
    if c == "=" then
      key = string.sub(line, from, i - 1)
      from = i + 1
    elseif c == ";" then
      local value = string.sub(line, from, i - 1)
      if key == "name" then
        s.name = value
      elseif key == "frame" then
        s.frame = math.tointeger(tonumber(value))
      elseif key == "x" then
        s.x = tonumber(value)
      elseif key == "y" then
        s.y = tonumber(value)
      else
        s.z = tonumber(value)
      end
      from = i + 1
    end
  end
  return s
end
local function real_text(v)
  return string.format("%g", v)
end
local markers = {"LASI", "RASI", "LKNE", "RKNE", "LANK", "RANK"}
local lines = {}
for i = 0, 5999 do
  lines[i] = "name=" .. markers[i % 6 + 1] .. ";frame=" .. tostring(i // 6) .. ";x=" .. real_text((i % 97) * 0.5)
    .. ";y=" .. real_text((i % 13) * 0.25) .. ";z=" .. real_text(i // 6 * 0.125) .. ";"
end
local start = os.clock()
local knees, sum, frames = 0, 0.0, 0
for pass = 1, 4 do
  local samples = {}
  for i = 0, 5999 do samples[#samples + 1] = parse_line(lines[i]) end
  for i = 1, #samples do
    local s = samples[i]
    if s.name == "LKNE" or s.name == "RKNE" then
      knees = knees + 1
      sum = sum + s.x + s.y + s.z
    end
    frames = frames + s.frame
  end
end
io.write(string.format("%.3f %d %.5g %d\n", os.clock() - start, knees, sum, frames))
