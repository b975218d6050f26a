// The orvane Python module: star maps loaded, edited, generated, searched and saved with the
// program's own libraries, as the program itself does it.

#include "module_definition.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "exchange/csv_export.h"
#include "exchange/star_import.h"
#include "field_values.h"
#include "generators/civilizations.h"
#include "generators/starmap_generator.h"
#include "generators/system_generator.h"
#include "guide/path_finder.h"
#include "model/routes.h"
#include "model/text_encoding.h"
#include "records.h"

namespace orvane::python {

namespace {

using MapPtr = std::shared_ptr<MapState>;

// Kept for the life of the process: a Python object held in a global would be released after
// the interpreter has ended.
PyObject* g_mapError = nullptr;

// Raises orvane.MapError with the message and the problems (line, reason) of the file.
[[noreturn]] void RaiseMapError(const std::string& message,
                                const std::vector<FileProblem>& problems = {}) {
    py::object error = py::handle(g_mapError)(message);
    py::list lines;
    for (const FileProblem& p : problems) lines.append(py::make_tuple(p.line, p.reason));
    error.attr("problems") = lines;
    PyErr_SetObject(g_mapError, error.ptr());
    throw py::error_already_set();
}

// A seeded source gives the same values on every platform; without a seed, the clock seeds it.
std::unique_ptr<RandomSource> MakeRandom(std::optional<long long> seed) {
    // Without a seed the source is clock-seeded, so two calls normally differ.
    if (!seed) return std::make_unique<CRandomSource>();
    // Seeds from 0 to 4294967295 pass; -1 or 4294967296 raise ValueError before any generation.
    if (*seed < 0 || *seed > 0xffffffffll)
        throw py::value_error("the seed must be a whole number from 0 to 2**32 - 1");
    return std::make_unique<SeededRandomSource>(static_cast<std::uint32_t>(*seed));
}

// The level returned is the loop counter where the word matches kNames, so the array follows the
// order of the levels from kCivNone to kCivCrowded. Matching is exact: "Low" raises ValueError.
int Density(const std::string& population) {
    static constexpr std::string_view kNames[] = {"none", "low", "medium", "dense", "crowded"};
    for (int level = kCivNone; level <= kCivCrowded; ++level)
        if (population == kNames[level]) return level;
    throw py::value_error("population is none, low, medium, dense or crowded");
}

// The generator dialog's fields as typed, checked with its messages.
StarmapParameters CheckedParameters(py::handle min, py::handle max, py::handle box) {
    // Python values are turned into texts like those the dialog holds, so CheckStarmapFields
    // applies the dialog's own parsing and limits.
    StarmapFieldTexts texts;
    texts.minStars = TypedText(min, "min");
    texts.maxStars = TypedText(max, "max");
    // With box None the six box texts stay as StarmapFieldTexts made them, and CheckStarmapFields
    // decides the region.
    if (!box.is_none()) {
        // Any sequence pybind11 can convert works, a tuple or a list; any length but six is
        // refused before any field is checked.
        const auto values = box.cast<std::vector<py::object>>();
        if (values.size() != 6) throw py::value_error("box is (x0, x1, y0, y1, z0, z1)");
        // Position k of box fills the k-th field: values[0] (x0) goes to minX, values[1] (x1) to
        // maxX, through values[5] (z1) to maxZ.
        std::string* fields[] = {&texts.minX, &texts.maxX, &texts.minY,
                                 &texts.maxY, &texts.minZ, &texts.maxZ};
        for (int k = 0; k < 6; ++k) *fields[k] = TypedText(values[k], "box");
    }
    const StarmapFieldCheck check = CheckStarmapFields(texts);
    // A refused field raises ValueError with the dialog's message for the failing code, not
    // MapError.
    if (!check.Ok()) throw py::value_error(std::string(StarmapErrorMessage(check.code)));
    return check.parameters;
}

// A system given as a System of this map or by its name.
int SystemIndex(const MapPtr& map, py::handle system) {
    // A str is compared with each display name in UTF-8, so with duplicate names the first in name
    // order is chosen.
    if (py::isinstance<py::str>(system)) {
        const std::string name = system.cast<std::string>();
        for (int i = 0; i < static_cast<int>(map->doc.systems.size()); ++i)
            if (DisplayUtf8(map->doc.systems[i].DisplayName()) == name) return i;
        throw py::key_error("no system named " + name);
    }
    // A value that is neither a str nor a System fails the cast; the map check compares shared
    // pointers, so a System of a copy of this map is refused even with the same content.
    const auto& ref = system.cast<const SystemRef&>();
    if (ref.Map() != map) throw py::value_error("the system is not in this map");
    return ref.Index();
}

// Holds only the shared map, so len and indexing read the current systems each time: the sequence
// is live.
struct SystemList {
    MapPtr map;
};

// next counts systems already returned; each __next__ checks it against the current size, so
// removing systems while iterating ends the loop early.
struct SystemIterator {
    MapPtr map;
    std::size_t next = 0;
};

// Reads into a fresh MapState, so a failed read hands no partly filled map to Python.
MapPtr LoadMap(const std::filesystem::path& path, bool strict) {
    auto map = std::make_shared<MapState>();
    const FileResult read = ReadStarMap(map->doc, path);
    // A read that fails outright raises with whatever problems it gathered.
    if (!read.ok) RaiseMapError(read.error, read.problems);
    if (strict && !read.problems.empty()) {
        std::string message;
        for (const FileProblem& p : read.problems)
            message += path.string() + ":" + std::to_string(p.line) + ": " + p.reason + "\n";
        // Drops the last newline; problems is not empty here, so the message is not empty either.
        message.pop_back();
        RaiseMapError(message, read.problems);
    }
    // A lenient read keeps the problems for Map.problems.
    map->problems = read.problems;
    return map;
}

MapPtr ImportCatalogue(const std::filesystem::path& path, const MapPtr& into,
                       std::optional<double> within, std::optional<double> maxMagnitude,
                       std::optional<std::string> unit,
                       const std::map<std::string, std::string>& columns, bool skipBadRows) {
    std::string text;
    // The whole file is read first so the header and the rows come from one text.
    if (FileResult r = ReadWholeFile(path, text); !r.ok) RaiseMapError(r.error);
    std::string error;
    const std::vector<std::string> header = ReadCsvHeader(text, error);
    if (!error.empty()) RaiseMapError(path.string() + ": " + error);
    // Starts from the mapping guessed from the header's names; each entry of columns then replaces
    // one column.
    ColumnMapping mapping = MapColumnsByName(header);
    // Each key must be a key of kStarColumns and each value a header name; the last matching
    // kStarColumns entry is used.
    for (const auto& [key, name] : columns) {
        const StarColumnInfo* info = nullptr;
        for (const StarColumnInfo& c : kStarColumns)
            if (c.key == key) info = &c;
        if (!info) throw py::value_error("unknown column key " + key);
        // std::find takes the leftmost header with that exact name.
        const auto at = std::find(header.begin(), header.end(), name);
        if (at == header.end()) throw py::value_error("the file has no column " + name);
        mapping[info->column] = static_cast<int>(at - header.begin());
    }
    // Without unit, the mapping keeps the unit MapColumnsByName chose.
    if (unit) {
        if (*unit != "pc" && *unit != "ly") throw py::value_error("unit is pc or ly");
        mapping.unit = *unit == "pc" ? CoordinateUnit::Parsecs : CoordinateUnit::LightYears;
    }
    const CatalogueOptions options{within, maxMagnitude, skipBadRows};
    const StarCatalogue catalogue = ReadStarCatalogue(text, mapping, options);
    if (!catalogue.error.empty()) RaiseMapError(path.string() + ": " + catalogue.error);
    // With into, the systems go into that same map, which is returned; otherwise into a new one.
    MapPtr map = into ? into : std::make_shared<MapState>();
    // The plan compares the map's systems with the catalogue's; when it has no command the map is
    // returned unchanged.
    ImportPlan plan = PlanStarImport(map->doc.systems, catalogue.systems);
    // The change goes through MapState::Apply, as add_system and remove do.
    if (plan.command) map->Apply(*plan.command);
    return map;
}

void BindMap(py::module_& m) {
    py::class_<SystemIterator>(m, "_SystemIterator")
        .def("__iter__", [](SystemIterator& it) -> SystemIterator& { return it; })
        .def("__next__", [](SystemIterator& it) {
            // The bound is checked against the current size on each call, so a shorter map stops
            // the loop.
            if (it.next >= it.map->doc.systems.size()) throw py::stop_iteration();
            return SystemObject(it.map, static_cast<int>(it.next++));
        });
    py::class_<SystemList>(m, "SystemList", "The systems of a map in name order.")
        .def("__len__", [](const SystemList& l) { return l.map->doc.systems.size(); })
        .def("__getitem__",
             [](const SystemList& l, long long k) {
                 // Negative indices count from the end: with 5 systems, -1 becomes 4 and -6
                 // becomes -1, which raises IndexError.
                 const auto n = static_cast<long long>(l.map->doc.systems.size());
                 if (k < 0) k += n;
                 if (k < 0 || k >= n) throw py::index_error("no system at that index");
                 return SystemObject(l.map, static_cast<int>(k));
             })
        .def("__iter__", [](const SystemList& l) { return SystemIterator{l.map}; });

    // Maps are held by shared_ptr, so System handles share ownership and keep the map alive while
    // Python holds them.
    py::class_<MapState, MapPtr>(m, "Map", "A star map: its systems in name order and its routes.")
        .def(py::init([] { return std::make_shared<MapState>(); }), "An empty map.")
        .def(
            "save",
            [](const MapState& map, const std::filesystem::path& path) {
                // A failed write raises MapError with the writer's message and no problems.
                const FileResult written = WriteStarMap(map.doc, path);
                if (!written.ok) RaiseMapError(written.error);
            },
            py::arg("path"),
            "Writes the map (and its routes file beside it) as the program saves: atomically, "
            "so that a failed save leaves the old file as it was. Raises MapError.")
        .def_property_readonly(
            "systems", [](const MapPtr& map) { return SystemList{map}; },
            "The systems in name order (a live sequence: renaming a system moves it).")
        .def("__len__", [](const MapState& map) { return map.doc.systems.size(); })
        .def_property_readonly(
            "problems",
            [](const MapState& map) {
                // The list is built anew on each read; changing it does not change the map.
                py::list lines;
                for (const FileProblem& p : map.problems)
                    lines.append(py::make_tuple(p.line, p.reason));
                return lines;
            },
            "What was wrong in the file but did not stop the read: (line, reason) pairs.")
        .def(
            "find",
            [](const MapPtr& map, const std::string& name) -> py::object {
                // The same name search as SystemIndex, but a miss gives None instead of KeyError.
                for (int i = 0; i < static_cast<int>(map->doc.systems.size()); ++i)
                    if (DisplayUtf8(map->doc.systems[i].DisplayName()) == name)
                        return SystemObject(map, i);
                return py::none();
            },
            py::arg("name"), "The first system in name order with this name, or None.")
        .def(
            "add_system",
            [](const MapPtr& map, py::object system, const py::kwargs& fields) {
                CStarSystem added;
                // A System from another map is copied by value; its own map is left as it was.
                if (py::isinstance<SystemRef>(system)) {
                    added = system.cast<const SystemRef&>().System();
                } else {
                    // A name builds a lone scratch system and sets its name and each keyword
                    // through the System setters, so each value gets the same check as an
                    // assignment, and a refused one raises before this map is touched.
                    py::object lone = LoneSystem(CStarSystem::MakeNew());
                    py::setattr(lone, "name", system);
                    for (auto [key, value] : fields) py::setattr(lone, key, value);
                    added = lone.cast<const SystemRef&>().System();
                }
                // Apply returns the index where the system landed in name order, used for the
                // returned handle.
                auto add = SystemChange::Add("Add System", std::move(added));
                return SystemObject(map, map->Apply(*add).focus);
            },
            py::arg("system"),
            "Adds a new system named `system` (a yellow main-sequence star with the fields given "
            "as keyword arguments: x=, y=, z=, constellation=, ...; each checked as the System "
            "Editor checks it), or a copy of a System from elsewhere. It goes to its place in "
            "name order; returns it.")
        .def(
            "remove",
            [](const MapPtr& map, py::handle system) {
                // The system is resolved before the change is built, so an unknown name raises
                // KeyError and nothing is removed.
                auto remove = SystemChange::Remove("Remove System", SystemIndex(map, system));
                map->Apply(*remove);
            },
            py::arg("system"), "Removes a system (a System or a name).")
        .def_property_readonly(
            "routes", [](const MapState& map) { return map.doc.routes; },
            "Copies of the routes, in the order they were made.")
        .def(
            "add_route",
            [](const MapPtr& map, py::handle a, py::handle b, int color) {
                // The colour is checked before either system is resolved.
                if (color < 0 || color >= kRouteColourCount)
                    throw py::value_error("color is 0 yellow, 1 red, 2 green or 3 cyan");
                // Both ends are resolved first; the route is appended, so routes stay in the order
                // made, and a copy is returned.
                CRoute route = MakeRoute(map->doc.systems[SystemIndex(map, a)],
                                         map->doc.systems[SystemIndex(map, b)]);
                route.color = color;
                map->doc.routes.push_back(route);
                return route;
            },
            py::arg("a"), py::arg("b"), py::arg("color") = 0,
            "Adds a route between two systems, named as the route editor names it.")
        .def(
            "remove_route",
            [](MapState& map, std::size_t index) {
                // index is unsigned, so pybind11 refuses a negative int instead of counting from
                // the end.
                if (index >= map.doc.routes.size()) throw py::index_error("no route at that index");
                map.doc.routes.erase(map.doc.routes.begin() + static_cast<long>(index));
            },
            py::arg("index"), "Removes the route at this index of routes.")
        .def(
            "distance",
            [](const MapPtr& map, py::handle a, py::handle b) {
                // Either end may be a System of this map or a name.
                return SystemDistance(map->doc.systems[SystemIndex(map, a)],
                                      map->doc.systems[SystemIndex(map, b)]);
            },
            py::arg("a"), py::arg("b"), "Light years between the main stars of two systems.")
        .def(
            "find_path",
            [](const MapPtr& map, py::handle a, py::handle b, double jump,
               const std::vector<std::string>& only) {
                // Written as !(jump > 0) so NaN, which fails every comparison, is refused with 0
                // and negatives.
                if (!(jump > 0)) throw py::value_error("jump is a number of light years above 0");
                GuideFilters filters;
                // Each name must equal a filter's cliName; repeating a name only sets the same
                // flag again.
                for (const std::string& name : only) {
                    bool known = false;
                    for (const GuideFilterInfo& f : kGuideFilters)
                        if (name == f.cliName) filters[f.filter] = known = true;
                    if (!known) throw py::value_error("unknown filter " + name);
                }
                // The last argument says whether any filter is set; with only empty it is false.
                const FoundPath path = FindPath(map->doc, SystemIndex(map, a), SystemIndex(map, b),
                                                jump, filters, filters.Any());
                py::list stops;
                // Each stop is paired with the jump length that reaches it.
                for (const PathStop& stop : path.stops)
                    stops.append(py::make_tuple(SystemObject(map, stop.system), stop.jump));
                return stops;
            },
            py::arg("a"), py::arg("b"), py::arg("jump"),
            py::arg("only") = std::vector<std::string>{},
            "The shortest chain of systems from a to b with no jump longer than `jump` light "
            "years, as (system, light years from the stop before) pairs; empty when there is "
            "none. `only` names filters the systems between must pass: main-sequence, class-g, "
            "planets, earthlike, inhabited, interstellar, mineral-rich.")
        .def(
            "export_csv",
            [](const MapState& map, const std::filesystem::path& systems,
               std::optional<std::filesystem::path> bodies) {
                // The systems file is written first and the bodies file only if that worked; a
                // failed bodies write leaves the new systems file in place.
                FileResult written = WriteFileAtomically(systems, SystemsCsv(map.doc.systems));
                if (written.ok && bodies)
                    written = WriteFileAtomically(*bodies, BodiesCsv(map.doc.systems));
                if (!written.ok) RaiseMapError(written.error);
            },
            py::arg("systems_path"), py::arg("bodies_path") = py::none(),
            "Writes one row per system to systems_path and, if given, one row per body to "
            "bodies_path, as File > Export CSV does.");
}

}  // namespace

// MapError is created before the bindings, since every raise reads g_mapError.
void DefineModule(py::module_& m) {
    m.doc() =
        "Orvane star maps: load, edit, generate, search and save them with the program's own "
        "rules (name order, sorted bodies, the editors' field checks). In a script run by the "
        "window's Actions > Run Script..., current_map is a copy of the open map; what the "
        "script changes in it becomes one undo step.";
    // The exception class derives from Exception and is kept in the process-lifetime global.
    g_mapError = PyErr_NewExceptionWithDoc("orvane.MapError",
                                           "A map file that cannot be read or written; "
                                           ".problems lists (line, reason) pairs.",
                                           PyExc_Exception, nullptr);
    m.attr("MapError") = py::handle(g_mapError);
    BindRecords(m);
    BindMap(m);
    // current_map starts as None; a script run from the window gets a copy of the open map here.
    m.attr("current_map") = py::none();

    m.def("load", &LoadMap, py::arg("path"), py::arg("strict") = false,
          "Reads a star map file and the routes file beside it as the program opens it. Raises "
          "MapError when the file cannot be read, and with strict=True also when a line is "
          "malformed (the message lists FILE:LINE: reason, error.problems (line, reason) "
          "pairs). Otherwise the problems that did not stop the read are in map.problems, as "
          "the program shows them and opens what it could read.");
    m.def(
        "new_map", [] { return std::make_shared<MapState>(); }, "An empty map.");
    m.def(
        "generate",
        [](std::optional<long long> seed, py::object min, py::object max, py::object box,
           const std::string& population) {
            // The fields are checked before the random source is made, so a bad field raises
            // before a seed is checked.
            const StarmapParameters parameters = CheckedParameters(min, max, box);
            const auto random = MakeRandom(seed);
            GenerationContext ctx{*random, Density(population)};
            auto map = std::make_shared<MapState>();
            // The generated systems are copied into a fresh map.
            map->doc.systems = *GenerateStarmap(parameters, ctx);
            return map;
        },
        py::arg("seed") = py::none(), py::arg("min") = 20, py::arg("max") = 50,
        py::arg("box") = py::none(), py::arg("population") = "low",
        "A random map of between min and max - 1 systems inside box (x0, x1, y0, y1, z0, z1; "
        "-50 to 50 on every axis unless given), civilizations spread as population says (none, "
        "low, medium, dense, crowded). The same seed gives the map orvane-cli generate gives "
        "with the same arguments. Fields are checked as the generator dialog checks them.");
    m.def(
        "random_system",
        [](std::optional<long long> seed, py::object box, const std::string& population) {
            // A count of 1 to 2 passes the dialog's count check, so only the box and its checks
            // matter here.
            const StarmapParameters parameters = CheckedParameters(py::int_(1), py::int_(2), box);
            const auto random = MakeRandom(seed);
            GenerationContext ctx{*random, Density(population)};
            CStarSystem system = CStarSystem::MakeNew();
            GenerateRandomSystem(ctx, system, parameters.box);
            return LoneSystem(std::move(system));
        },
        py::arg("seed") = py::none(), py::arg("box") = py::none(), py::arg("population") = "low",
        "A random system on its own (add it to a map with map.add_system).");
    m.def(
        "random_world",
        [](const std::string& type, std::optional<double> orbitRadius, py::object star,
           std::optional<long long> seed, const std::string& population) {
            const auto random = MakeRandom(seed);
            GenerationContext ctx{*random, Density(population)};
            // Without star, the main star of a new default system is used; with a Star, a copy of
            // that star as it is now.
            const CStar mainStar = star.is_none() ? CStarSystem::MakeNew().stars[0]
                                                  : star.cast<const StarHandle&>()
                                                        .system->System()
                                                        .stars[star.cast<const StarHandle&>().k];
            // A given orbit radius is narrowed to float; otherwise one is drawn for the type and
            // star from the same random source, before the world.
            const float radius = orbitRadius ? static_cast<float>(*orbitRadius)
                                             : RandomOrbitRadius(type, mainStar, *random);
            CStarSystem system = CStarSystem::MakeNew();
            // The world follows the default system's construct slots, so its index is
            // kConstructSlots, the index used for the returned Body.
            system.bodies.push_back(GenerateWorld(ctx, type, radius, mainStar));
            py::object lone = LoneSystem(std::move(system));
            return BodyObject(lone.cast<std::shared_ptr<SystemRef>>(), kConstructSlots);
        },
        py::arg("type") = "EARTHLIKE", py::arg("orbit_radius") = py::none(),
        py::arg("star") = py::none(), py::arg("seed") = py::none(), py::arg("population") = "none",
        "A random world of a type (BARREN, EARTHLIKE, GAS-GIANT, ARCTIC, DESERT, OCEAN, FOREST, "
        "INFERNO) around `star` (a yellow main-sequence star unless given), on its own; add a "
        "copy with system.add_body or read its fields.");
    m.def(
        "random_civilization",
        [](const std::shared_ptr<BodyRef>& body, bool colonyAllowed,
           std::optional<long long> seed) {
            const auto random = MakeRandom(seed);
            // The handle owns the civilization and has no body, so nothing changes until it is
            // assigned to a body.
            return PartHandle<CCivilization>{
                nullptr, std::make_shared<CCivilization>(
                             GenerateCivilization(body->Body(), colonyAllowed, *random))};
        },
        py::arg("body"), py::arg("colony_allowed") = true, py::arg("seed") = py::none(),
        "A random civilization for the body (not yet assigned: body.civilization = it). With "
        "colony_allowed, a body without air or life gets a colony.");
    // into defaults to a null map, which ImportCatalogue treats as a request for a new map.
    m.def("import_catalogue", &ImportCatalogue, py::arg("path"), py::arg("into") = nullptr,
          py::arg("within") = py::none(), py::arg("max_magnitude") = py::none(),
          py::arg("unit") = py::none(), py::arg("columns") = std::map<std::string, std::string>{},
          py::arg("skip_bad_rows") = false,
          "Reads a star catalogue in CSV (HYG column names, or columns={key: header}) into a "
          "new map, or into the map `into` (returned): within= light years of the origin, "
          "max_magnitude=, unit='pc' or 'ly'. Raises MapError when the file cannot be "
          "imported.");
}

}  // namespace orvane::python
