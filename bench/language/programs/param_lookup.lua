local function parameter_value(parameters, name)
  for i = 1, #parameters do
    if parameters[i].name == name then return parameters[i].value end
  end
  return 0.0
end
local sides = {"Left", "Right"}
local measures = {"LegLength", "KneeWidth", "AnkleWidth", "ElbowWidth", "WristWidth", "HandThickness", "ShoulderOffset", "TibialTorsion", "ThighRotation", "ShankRotation", "SoleDelta", "FootLength", "FootWidth", "ArmLength", "HipDepth", "Marker Diameter"}
local parameters = {}
local k = 0
for s = 1, 2 do
  for m = 1, #measures do
    parameters[#parameters + 1] = {name = sides[s] .. measures[m], value = 10.0 + k * 7.5, unit = "mm"}
    k = k + 1
  end
end
local names = {"Bodymass", "Height", "InterAsisDistance", "AsisTrocanterDistance"}
local values = {72.5, 1780.0, 245.0, 81.0}
for m = 1, 4 do
  parameters[#parameters + 1] = {name = names[m], value = values[m], unit = ""}
end
local start = os.clock()
local total = 0.0
for t = 0, 29999 do
  local side = sides[t % 2 + 1]
  local leg = parameter_value(parameters, side .. "LegLength")
  local knee = parameter_value(parameters, side .. "KneeWidth")
  local ankle = parameter_value(parameters, side .. "AnkleWidth")
  local mass = parameter_value(parameters, "Bodymass")
  local height = parameter_value(parameters, "Height")
  local offset = parameter_value(parameters, side .. "ShoulderOffset") + parameter_value(parameters, "AsisTrocanterDistance")
  offset = offset + parameter_value(parameters, side .. "KneeOffset")
  total = total + (leg - knee / 2 - ankle / 2) * mass / height + offset * 0.001
end
io.write(string.format("%.3f %d %.5g\n", os.clock() - start, #parameters, total))
