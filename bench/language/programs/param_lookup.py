import time


def parameter_value(parameters, name):
    for i in range(len(parameters)):
        if parameters[i]["name"] == name:
            return parameters[i]["value"]
    return 0.0


sides = ["Left", "Right"]
measures = ["LegLength", "KneeWidth", "AnkleWidth", "ElbowWidth", "WristWidth", "HandThickness", "ShoulderOffset",
            "TibialTorsion", "ThighRotation", "ShankRotation", "SoleDelta", "FootLength", "FootWidth", "ArmLength",
            "HipDepth", "Marker Diameter"]
parameters = []
k = 0
for s in range(2):
    for m in range(len(measures)):
        parameters.append({"name": sides[s] + measures[m], "value": 10.0 + k * 7.5, "unit": "mm"})
        k += 1
names = ["Bodymass", "Height", "InterAsisDistance", "AsisTrocanterDistance"]
values = [72.5, 1780.0, 245.0, 81.0]
for m in range(4):
    parameters.append({"name": names[m], "value": values[m], "unit": ""})
start = time.perf_counter()
total = 0.0
for t in range(30000):
    side = sides[t % 2]
    leg = parameter_value(parameters, side + "LegLength")
    knee = parameter_value(parameters, side + "KneeWidth")
    ankle = parameter_value(parameters, side + "AnkleWidth")
    mass = parameter_value(parameters, "Bodymass")
    height = parameter_value(parameters, "Height")
    offset = parameter_value(parameters, side + "ShoulderOffset") + parameter_value(parameters, "AsisTrocanterDistance")
    offset = offset + parameter_value(parameters, side + "KneeOffset")
    total = total + (leg - knee / 2 - ankle / 2) * mass / height + offset * 0.001
print("%.3f %d %.5g" % (time.perf_counter() - start, len(parameters), total))
