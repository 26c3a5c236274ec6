local prog = {}
local function op(name, arg) return {name = name, arg = arg} end
prog[0] = op("load", 0); prog[1] = op("add", 7); prog[2] = op("mul", 3); prog[3] = op("mod", 10007)
prog[4] = op("count", 0); prog[5] = op("jlt", 1); prog[6] = op("halt", 0); prog[7] = op("halt", 0)
local start = os.clock()
local mc = {acc = 0, pc = 0, steps = 0, loops = 0}
local name = ""
while name ~= "halt" do
  name = prog[mc.pc].name
  mc.steps = mc.steps + 1
  if name == "load" then
    mc.acc = prog[mc.pc].arg
    mc.pc = mc.pc + 1
  elseif name == "add" then
    mc.acc = mc.acc + prog[mc.pc].arg
    mc.pc = mc.pc + 1
  elseif name == "mul" then
    mc.acc = mc.acc * prog[mc.pc].arg
    mc.pc = mc.pc + 1
  elseif name == "mod" then
    mc.acc = mc.acc - mc.acc // prog[mc.pc].arg * prog[mc.pc].arg
    mc.pc = mc.pc + 1
  elseif name == "count" then
    mc.loops = mc.loops + 1
    mc.pc = mc.pc + 1
  elseif name == "jlt" then
    if mc.loops < 40000 then mc.pc = prog[mc.pc].arg else mc.pc = mc.pc + 1 end
  end
end
io.write(string.format("%.3f %d %d\n", os.clock() - start, mc.steps, mc.acc))
