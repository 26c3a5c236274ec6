local start = os.clock()
local a, b, c, d, e = 0, 0, 0, 0, 0
local sa, se = 0.0, 0.0
for i = 0, 399999 do
  local k = i % 360
  local x = k * 0.5 - 45 + i // 1000
  if x < 0 then
    a = a + 1
    sa = sa + x
  else
    if x < 30 then
      b = b + 1
    else
      if x < 90.5 then
        c = c + k
      else
        if k > 300 then
          d = d + 2
        else
          e = e + 1
          se = se + x * 0.001 + k
        end
      end
    end
  end
end
io.write(string.format("%.3f %d %d %d %d %d %.5g %.5g\n", os.clock() - start, a, b, c, d, e, sa, se))
