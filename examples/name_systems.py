"""Names the systems of a map from a list, one name a line, in the map's order.

usage: python3 name_systems.py MAP.str NAMES.txt OUT.str
"""
import sys

import orvane

map_path, names_path, out_path = sys.argv[1:4]
m = orvane.load(map_path)
with open(names_path, encoding="utf-8") as f:
    new_names = [line.strip() for line in f if line.strip()]
# Renaming moves a system to its place in name order: take the order first.
for system, name in zip(list(m.systems), new_names):
    system.name = name
m.save(out_path)
print(f"{min(len(new_names), len(m.systems))} systems named")
