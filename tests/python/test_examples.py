import math
import subprocess
import sys

import orvane
from conftest import EXAMPLES, SAMPLE_MAP


def run_example(name, *args):
    result = subprocess.run([sys.executable, str(EXAMPLES / name), *map(str, args)],
                            capture_output=True, text=True)
    assert result.returncode == 0, f"{name}: {result.stderr}"
    return result.stdout


def test_name_systems_renames_in_map_order(tmp_path):
    names = ["Nova Prime", "Abel", "Zorn"]
    (tmp_path / "names.txt").write_text("\n".join(names) + "\n")
    before = [s.name for s in orvane.load(SAMPLE_MAP).systems]
    run_example("name_systems.py", SAMPLE_MAP, tmp_path / "names.txt", tmp_path / "out.str")
    after = sorted(s.name for s in orvane.load(tmp_path / "out.str").systems)
    assert after == sorted(names + before[3:])


def test_seed_civilizations_settles_every_earthlike_world_near_the_capital(tmp_path):
    m = orvane.load(SAMPLE_MAP)
    capital = m.systems[0]
    reach = 40
    run_example("seed_civilizations.py", SAMPLE_MAP, capital.name, reach, tmp_path / "out.str", 1)
    out = orvane.load(tmp_path / "out.str")
    near = [s for s in out.systems if out.distance(out.find(capital.name), s) <= reach]
    worlds = [b for s in near for b in s.bodies if b.type == "EARTHLIKE"]
    assert worlds, "the sample map has earthlike worlds near its first system"
    assert all(b.civilization.present == 1 for b in worlds)
    far = [(s.name, b.name, b.civilization.present)
           for s in out.systems if out.distance(out.find(capital.name), s) > reach
           for b in s.bodies]
    assert far == [(s.name, b.name, b.civilization.present)
                   for s in m.systems if m.distance(capital, s) > reach for b in s.bodies]


def test_crowded_neighbourhoods_reports_the_ten_most_crowded():
    out = run_example("crowded_neighbourhoods.py", SAMPLE_MAP)
    rows = [line.split("\t") for line in out.splitlines()]
    m = orvane.load(SAMPLE_MAP)
    systems = list(m.systems)
    counts = {}
    for s in systems:
        counts.setdefault(s.name, []).append(
            sum(1 for t in systems if t != s and m.distance(s, t) <= 10))
    expected = sorted((c for cs in counts.values() for c in cs), reverse=True)[:10]
    assert [int(n) for n, _ in rows] == expected
    for n, name in rows:
        assert int(n) in counts[name]


def test_the_readme_example_runs(tmp_path):
    readme = (SAMPLE_MAP.parents[2] / "README.md").read_text()
    example = readme.split("```python\n", 1)[1].split("```", 1)[0]
    (tmp_path / "res" / "maps").mkdir(parents=True)
    for suffix in (".str", ".rts"):
        (tmp_path / "res" / "maps" / ("sample" + suffix)).write_bytes(
            SAMPLE_MAP.with_suffix(suffix).read_bytes())
    subprocess.run([sys.executable, "-c", example], cwd=tmp_path, check=True)
    assert [s.name for s in orvane.load(tmp_path / "upper.str").systems] == sorted(
        (s.name.upper() for s in orvane.load(SAMPLE_MAP).systems), key=str.encode)
