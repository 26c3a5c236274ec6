-- A sieve over a flag table: a table of 300,001 booleans, all set, then for each number still set
-- up to the square root a while loop clears its multiples. The primes counted, the last one kept,
-- and the twin primes counted by a second walk over the flags.
local n = 300000
local root = 547
local flags = {}
local start = os.clock()
for i = 0, n do flags[i] = true end
local count, last = 0, 0
for i = 2, n do
  if flags[i] then
    count = count + 1
    last = i
    if i <= root then
      local j = i * i
      while j <= n do
        flags[j] = false
        j = j + i
      end
    end
  end
end
local twins = 0
for i = 5, n do
  if flags[i] and flags[i - 2] then twins = twins + 1 end
end
io.write(string.format("%.3f %d %d %d\n", os.clock() - start, count, last, twins))
