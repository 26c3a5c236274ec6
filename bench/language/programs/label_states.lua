local n = 150000
local labels = {}
for i = 0, n - 1 do
  local k = i % 97
  if k < 58 then labels[i + 1] = "stance" else labels[i + 1] = "swing" end
  if i * 31 % 53 == 7 then labels[i + 1] = "?" end
  if i * 17 % 89 == 3 then labels[i + 1] = "swing" end
end
local start = os.clock()
local strides, unsure, longest = 0, 0, 0
for reading = 1, 5 do
  local state = "start"
  local candidate = ""
  local run, stance = 0, 0
  local i = 0
  while i < #labels do
    local label = labels[i + 1]
    i = i + 1
    if label == "?" then
      unsure = unsure + 1
    else
      if label == candidate then
        run = run + 1
      else
        candidate = label
        run = 1
      end
      if state == "stance" then stance = stance + 1 end
      if run == 3 and candidate ~= state then
        if candidate == "stance" then
          if state == "swing" then strides = strides + 1 end
          stance = 3
        else
          if stance > longest then longest = stance end
        end
        state = candidate
      end
    end
  end
end
io.write(string.format("%.3f %d %d %d\n", os.clock() - start, strides, unsure, longest))
