"""The same walk as bench_body_walk's, over the same generated 100,000-system map, from Python:
prints the time per body of both and their ratio.

usage: python3 python_walk.py BENCH_BODY_WALK_PROGRAM
"""
import json
import subprocess
import sys
import time

import orvane


def walk(m):
    total = 0.0
    bodies = 0
    for system in m.systems:
        for body in system.bodies:
            total += body.orbit_radius
            bodies += 1
    return bodies


def main():
    cpp = json.loads(subprocess.run(
        [sys.argv[1], "--benchmark_format=json", "--benchmark_min_time=1"],
        check=True, capture_output=True, text=True).stdout)["benchmarks"][0]
    cpp_ms = cpp["real_time"]
    m = orvane.generate(seed=1, min=100000, max=100001)
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        bodies = walk(m)
        best = min(best, time.perf_counter() - start)
    assert bodies == cpp["bodies"], f"C++ walked {cpp['bodies']} bodies, Python {bodies}"
    python_ms = best * 1000
    print(f"{len(m.systems)} systems, {bodies} bodies")
    print(f"C++:    {cpp_ms:9.2f} ms  {cpp_ms * 1e6 / bodies:8.2f} ns per body")
    print(f"Python: {python_ms:9.2f} ms  {python_ms * 1e6 / bodies:8.2f} ns per body")
    print(f"Python / C++: {python_ms / cpp_ms:.1f}x")


main()
