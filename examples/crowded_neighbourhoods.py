"""Reports the ten systems with the most neighbours within 10 light years.

usage: python3 crowded_neighbourhoods.py MAP.str
"""
import collections
import itertools
import math
import sys

import orvane

RADIUS = 10.0
m = orvane.load(sys.argv[1])
points = [(s.name, s.x, s.y, s.z) for s in m.systems]
# Cells one radius wide: a neighbour lies in the same cell or one next to it.
cells = collections.defaultdict(list)
for k, (_, x, y, z) in enumerate(points):
    cells[(math.floor(x / RADIUS), math.floor(y / RADIUS), math.floor(z / RADIUS))].append(k)
counts = []
for k, (name, x, y, z) in enumerate(points):
    cx, cy, cz = math.floor(x / RADIUS), math.floor(y / RADIUS), math.floor(z / RADIUS)
    near = sum(1 for dx, dy, dz in itertools.product((-1, 0, 1), repeat=3)
               for j in cells.get((cx + dx, cy + dy, cz + dz), ())
               if j != k and math.dist((x, y, z), points[j][1:]) <= RADIUS)
    counts.append((near, name))
counts.sort(key=lambda c: -c[0])
for near, name in counts[:10]:
    print(f"{near}\t{name}")
