"""Puts a random civilization on every uninhabited earthlike world within a distance of a
capital system.

usage: python3 seed_civilizations.py MAP.str CAPITAL LY OUT.str [SEED]
"""
import sys

import orvane

map_path, capital_name, reach, out_path = sys.argv[1:5]
seed = int(sys.argv[5]) if len(sys.argv) > 5 else None
m = orvane.load(map_path)
capital = m.find(capital_name)
if capital is None:
    sys.exit(f"no system named {capital_name}")
settled = 0
for system in m.systems:
    if m.distance(capital, system) > float(reach):
        continue
    for body in system.bodies:
        if body.type == "EARTHLIKE" and body.civilization.present != 1:
            body.civilization = orvane.random_civilization(
                body, colony_allowed=False, seed=None if seed is None else seed + settled)
            print(f"{system.name}: {body.name} settled by {body.civilization.name}")
            settled += 1
m.save(out_path)
print(f"{settled} worlds settled")
