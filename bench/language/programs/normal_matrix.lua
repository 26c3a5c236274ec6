-- The normal equations' matrix of a least-squares fit: a design of 300 frames by 12 regressors (a
-- table of rows of floats) transposed by a function, and the transpose multiplied by the design by
-- another function, each returning a new table of tables. Twenty designs; the products' traces and
-- the sum of their elements. The compute phase is the transposes and the products.
local function transpose(m)
  local t = {}
  for j = 1, #m[1] do
    local row = {}
    for i = 1, #m do row[i] = m[i][j] end
    t[j] = row
  end
  return t
end

local function product(a, b)
  local c = {}
  for i = 1, #a do
    local row = {}
    for j = 1, #b[1] do
      local s = 0.0
      for k = 1, #b do s = s + a[i][k] * b[k][j] end
      row[j] = s
    end
    c[i] = row
  end
  return c
end

local designs = {}
for d = 0, 19 do
  local design = {}
  for i = 0, 299 do
    local row = {}
    for j = 0, 11 do row[j + 1] = (i * (j + 3) + d) % 17 * 0.1 + j * 0.5 end
    design[i + 1] = row
  end
  designs[d + 1] = design
end
local start = os.clock()
local trace = 0.0
local total = 0.0
for d = 1, 20 do
  local t = transpose(designs[d])
  local p = product(t, designs[d])
  for i = 1, #p do
    trace = trace + p[i][i]
    for j = 1, #p[i] do total = total + p[i][j] end
  end
end
io.write(string.format("%.3f %.5g %.5g\n", os.clock() - start, trace, total))
