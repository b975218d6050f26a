import os
import pathlib
import subprocess
import sys

import pytest

import orvane
from conftest import EXAMPLES, SAMPLE_MAP, run_cli


def names(m):
    return [s.name for s in m.systems]


def in_name_order(m):
    # The map orders names by their bytes.
    keys = [n.encode() for n in names(m)]
    return keys == sorted(keys)


def test_save_writes_what_the_program_writes_and_reads_back_byte_identical(sample_map, tmp_path):
    run_cli("resave", SAMPLE_MAP, tmp_path / "cli.str")
    sample_map.save(tmp_path / "python.str")
    assert (tmp_path / "python.str").read_bytes() == (tmp_path / "cli.str").read_bytes()
    assert (tmp_path / "python.rts").read_bytes() == (tmp_path / "cli.rts").read_bytes()
    orvane.load(tmp_path / "python.str").save(tmp_path / "again.str")
    assert (tmp_path / "again.str").read_bytes() == (tmp_path / "python.str").read_bytes()


@pytest.mark.parametrize("cli_args, kwargs", [
    (["--seed", "7"], dict(seed=7)),
    (["--seed", "12345", "--min", "60", "--max", "61", "--population", "crowded"],
     dict(seed=12345, min=60, max=61, population="crowded")),
    (["--seed", "4000000000", "--box", "-10", "10", "0", "5.5", "-3", "3", "--population",
      "none"], dict(seed=4000000000, box=(-10, 10, 0, 5.5, -3, 3), population="none")),
])
def test_generate_gives_the_map_the_cli_gives(tmp_path, cli_args, kwargs):
    run_cli("generate", "-o", tmp_path / "cli.str", *cli_args)
    orvane.generate(**kwargs).save(tmp_path / "python.str")
    assert (tmp_path / "python.str").read_bytes() == (tmp_path / "cli.str").read_bytes()


def test_generate_checks_its_fields_as_the_generator_dialog(tmp_path):
    with pytest.raises(ValueError) as error:
        orvane.generate(seed=1, min=50, max=20)
    # The dialog's own message, whatever it says, is what the CLI prints too.
    result = subprocess.run([os.environ["ORVANE_CLI"], "generate", "-o", str(tmp_path / "x.str"),
                             "--min", "50", "--max", "20"], capture_output=True, text=True)
    assert str(error.value) in result.stderr


def first_planet(m):
    for s in m.systems:
        for b in s.bodies:
            if b.kind == "planet":
                return b
    raise AssertionError("the sample map has no planet")


def first_of_kind(m, kind):
    for s in m.systems:
        for b in s.bodies:
            if b.kind == kind:
                return b
    raise AssertionError(f"the sample map has no {kind}")


# (what is changed, field, value, the dialog's message)
BAD_VALUES = [
    ("system", "x", "1.2.3", "Error in coordinate field. Too many '.' were used."),
    ("system", "y", "12a", "Error in coordinate field. Use only decimal values."),
    ("system", "z", float("nan"), "Error in coordinate field. Use only decimal values."),
    ("system", "name", "Sol/2", "Error, sorry but '/' cannot be used."),
    ("star", "mass", -1.5, "Error in mass field. Use only decimal values."),
    ("planet", "orbit_radius", 0, "Error in <orbit radius> field. Value must be larger than 0."),
    ("planet", "mass", -3, "Error in <mass> field. Use only decimal values."),
    ("planet", "standing_water", 100.5,
     "Error in hydrosphere, in the <standing water> field. Value must be <= 100."),
    ("planet", "climate_min", "--4", "Error in climate, in the <min> field. Use only decimal values."),
    ("atmosphere", "oxygen", 150, "Error in <oxygen> field. Value must be <= 100."),
    ("civilization", "name", "a/b", "Error in <civilization name> field. Cannot use '/'."),
    ("civilization", "age", -1, "Error in <civilization age> field. Use only decimal values."),
    ("asteroid field", "orbit_radius", 0,
     "Error in <outer orbit> field. Value must be larger than 0."),
    ("companion", "distance_au", 0,
     "Error in <distance from main sun> field. Value must be greater than 0."),
]


def target(m, what):
    planet = first_planet(m)
    if what == "system":
        return planet.system
    if what == "star":
        return planet.system.star
    if what == "planet":
        return planet
    if what == "atmosphere":
        return planet.atmosphere
    if what == "civilization":
        return planet.civilization
    if what == "companion":
        return next(s.companions[0] for s in m.systems if s.companions)
    return first_of_kind(m, what)


@pytest.mark.parametrize("what, field, value, message", BAD_VALUES)
def test_a_bad_value_raises_the_dialogs_message_and_changes_nothing(
        sample_map, tmp_path, what, field, value, message):
    sample_map.save(tmp_path / "before.str")
    record = target(sample_map, what)
    with pytest.raises(ValueError) as error:
        setattr(record, field, value)
    assert str(error.value) == message
    sample_map.save(tmp_path / "after.str")
    assert (tmp_path / "after.str").read_bytes() == (tmp_path / "before.str").read_bytes()


def test_good_values_are_stored_as_the_dialog_stores_them(sample_map):
    planet = first_planet(sample_map)
    planet.orbit_radius = "2.5"
    planet.mass = 0.125
    planet.atmosphere.oxygen = 21
    planet.civilization.population_planet = 7.5e9
    assert (planet.orbit_radius, planet.mass) == (2.5, 0.125)
    assert planet.atmosphere.oxygen == 21
    assert planet.civilization.population_planet == 7.5e9
    planet.civilization.religion = 2
    planet.atmosphere.density = 3
    assert (planet.civilization.religion, planet.atmosphere.density) == (2, 3)
    for part, field in [(planet.civilization, "religion"), (planet.atmosphere, "density"),
                        (planet, "rings")]:
        with pytest.raises(ValueError):
            setattr(part, field, 99)
    # Float fields keep a float's precision, as the file does.
    planet.orbit_radius = 0.1
    assert planet.orbit_radius != 0.1 and abs(planet.orbit_radius - 0.1) < 1e-7


def test_adding_and_renaming_keep_the_name_order_and_handles_follow(sample_map, tmp_path):
    count = len(sample_map.systems)
    zulu = sample_map.add_system("Zzyzx", x=1, y=2, z=-3.5)
    aardvark = sample_map.add_system("Aardvark")
    assert len(sample_map.systems) == count + 2
    assert in_name_order(sample_map)
    assert sample_map.systems[-1] == zulu and sample_map.systems[0] == aardvark
    assert (zulu.x, zulu.y, zulu.z) == (1, 2, -3.5)

    middle = sample_map.systems[len(sample_map.systems) // 2]
    middle.name = "AAA first"
    assert sample_map.systems[0] == middle and sample_map.systems[0].name == "AAA first"
    zulu.name = "Mmm"
    assert in_name_order(sample_map)
    assert sample_map.find("Mmm") == zulu
    assert sample_map.find("Zzyzx") is None

    # What Python saves is what the program saves of the same map.
    sample_map.save(tmp_path / "edited.str")
    run_cli("resave", tmp_path / "edited.str", tmp_path / "resaved.str")
    assert (tmp_path / "resaved.str").read_bytes() == (tmp_path / "edited.str").read_bytes()

    sample_map.remove(aardvark)
    assert len(sample_map.systems) == count + 1
    with pytest.raises(RuntimeError):
        aardvark.name


def test_bodies_stay_sorted_and_handles_follow_a_rename(sample_map):
    system = next(s for s in sample_map.systems
                  if sum(b.kind == "planet" for b in s.bodies) >= 2)
    planets = [b for b in system.bodies if b.kind == "planet"]
    last, first = planets[-1], planets[0]
    first_moons = [b.name for b in system.bodies[first.index + 1:] if b.is_moon]
    last.name = "!" + last.name  # sorts before every letter
    assert last.index == 3, "a renamed planet goes to its place after the construct slots"
    assert first.name == planets[0].name and first.index > 3
    assert [b.kind for b in system.bodies[:3]] == ["construct slot"] * 3
    tops = [b.name.encode() for b in system.bodies[3:] if not b.is_moon]
    assert tops == sorted(tops)
    moons_after = []
    for b in system.bodies[first.index + 1:]:
        if not b.is_moon:
            break
        moons_after.append(b.name)
    assert moons_after[:len(first_moons)] == first_moons[:len(moons_after)]


def test_add_body_checks_as_the_dialog_and_places_moons_after_their_planet(sample_map):
    system = sample_map.add_system("New Home")
    with pytest.raises(ValueError) as error:
        system.add_body("planet", name="Bare")
    assert str(error.value).endswith("Value must be larger than 0.")
    assert [b.kind for b in system.bodies] == ["construct slot"] * 3

    b = system.add_body("planet", name="Beta", orbit_radius=2, equatorial_radius=3000)
    a = system.add_body("planet", name="Alpha", orbit_radius=1, equatorial_radius=6000,
                        type="EARTHLIKE")
    moon = system.add_body("moon", planet=a, name="Alpha I", orbit_radius=0.01,
                           equatorial_radius=100)
    assert [x.name for x in system.bodies[3:]] == ["Alpha", "Alpha I", "Beta"]
    assert (a.index, moon.index, b.index) == (3, 4, 5)
    assert moon.kind == "moon" and a.type == "EARTHLIKE"
    system.remove_body(a)
    assert [x.name for x in system.bodies[3:]] == ["Beta"]
    assert b.index == 3
    with pytest.raises(RuntimeError):
        moon.name


def test_a_failing_load_raises_with_the_line(tmp_path):
    with pytest.raises(orvane.MapError):
        orvane.load(tmp_path / "missing.str")
    lines = SAMPLE_MAP.read_bytes().split(b"\n")
    lines[2] = b"this is not a star line"
    broken = tmp_path / "broken.str"
    broken.write_bytes(b"\n".join(lines))
    with pytest.raises(orvane.MapError) as error:
        orvane.load(broken, strict=True)
    assert error.value.problems and error.value.problems[0][0] == 3
    assert f"{broken}:3: " in str(error.value)
    m = orvane.load(broken)
    assert m.problems == error.value.problems


def test_random_records_and_generators(sample_map):
    system = orvane.random_system(seed=3)
    assert system.name and system.bodies[0].kind == "construct slot"
    copy = sample_map.add_system(system)
    assert copy.name == system.name and in_name_order(sample_map)
    world = orvane.random_world("OCEAN", orbit_radius=1.5, seed=9)
    assert (world.type, world.orbit_radius) == ("OCEAN", 1.5)
    same = orvane.random_world("OCEAN", orbit_radius=1.5, seed=9)
    assert (world.mass, world.atmosphere) == (same.mass, same.atmosphere)
    civ = orvane.random_civilization(world, seed=5)
    world.civilization = civ
    assert world.civilization.present == 1 and world.civilization == civ


def test_path_distance_and_csv(sample_map, tmp_path):
    a, b = sample_map.systems[0], sample_map.systems[-1]
    run_cli("route", SAMPLE_MAP, "--from", a.name, "--to", b.name, "--jump", "60")
    stops = sample_map.find_path(a, b, 60)
    assert stops[0][0] == a and stops[-1][0] == b
    assert all(jump <= 60 for _, jump in stops)
    out = run_cli("route", SAMPLE_MAP, "--from", a.name, "--to", b.name, "--jump", "60")
    assert [line.split("\t")[0] for line in out.splitlines()[:-1]] == [s.name for s, _ in stops]
    assert sample_map.distance(a, a) == 0
    assert sample_map.find_path(a, b, 0.001) == []
    sample_map.export_csv(tmp_path / "s.csv", tmp_path / "b.csv")
    run_cli("export-csv", SAMPLE_MAP, "-o", tmp_path / "cs.csv", "--bodies", tmp_path / "cb.csv")
    assert (tmp_path / "s.csv").read_bytes() == (tmp_path / "cs.csv").read_bytes()
    assert (tmp_path / "b.csv").read_bytes() == (tmp_path / "cb.csv").read_bytes()


def test_import_catalogue_gives_the_cli_import(tmp_path):
    catalogue = tmp_path / "stars.csv"
    catalogue.write_text("id,proper,x,y,z,mag,spect\n"
                         "1,Vega,2,3,4,0.03,A0V\n"
                         "2,Ross,1,1,1,12,M4V\n"
                         "3,Far,900,0,0,1,G2V\n")
    run_cli("import-csv", catalogue, "-o", tmp_path / "cli.str", "--within", "100")
    orvane.import_catalogue(catalogue, within=100).save(tmp_path / "python.str")
    assert (tmp_path / "python.str").read_bytes() == (tmp_path / "cli.str").read_bytes()
    assert names(orvane.load(tmp_path / "python.str")) == ["Ross", "Vega"]


def test_help_documents_every_function_class_method_and_field():
    undocumented = []
    for name in dir(orvane):
        if name.startswith("_"):
            continue
        value = getattr(orvane, name)
        if not callable(value):
            continue  # current_map: None outside a script the window runs
        doc = (value.__doc__ or "").strip()
        # A function's doc starts with its signature: there must be more after it.
        if not doc or (callable(value) and not isinstance(value, type) and "\n\n" not in doc):
            undocumented.append(name)
        if isinstance(value, type):
            undocumented += [f"{name}.{member}" for member, v in vars(value).items()
                             if not member.startswith("_")
                             and not (getattr(v, "__doc__", None) or "").strip()]
    assert undocumented == []
    assert "current_map" in orvane.__doc__ and orvane.current_map is None
