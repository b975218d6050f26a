/*
 * Python properties for systems, stars, bodies and their atmosphere, biosphere and civilization,
 * each read and written through a handle and checked by the rule of the dialog that edits that
 * field. Tables of FieldSpec entries name each member, the id of its rule and, for whole numbers,
 * its highest position. BindFields turns every entry into a property: the getter reads through
 * Access<Handle>::Read, and the setter finds a rule with Access::Rule, checks the value, then
 * changes the record through Access::Write. Each handle type has its own Access specialisation,
 * which picks the dialog table from the record's kind and re-sorts after a body is renamed. A part
 * handle either points into a body or owns a detached part, which is how new parts are built and
 * then assigned.
 */
#include <pybind11/stl.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "field_values.h"
#include "forms/body_edits.h"
#include "forms/civilization_fields.h"
#include "forms/field_tables.h"
#include "forms/list_texts.h"
#include "model/routes.h"
#include "model/text_encoding.h"
#include "records.h"

namespace orvane::python {

namespace {

// One field of a record as Python names it, and where its check comes from.
template <class Record>
struct FieldSpec {
    using RecordType = Record;
    // Used as the Python property name and as the name passed to the check helpers for their
    // messages.
    const char* name;  // the model's name in snake_case
    // The alternative held decides the conversion on both sides: text, whole number, or float or
    // double number.
    std::variant<std::string Record::*, float Record::*, double Record::*, int Record::*> member;
    // Looked up in the table that Access::Rule picks, so the same id can resolve to different
    // rules for different kinds of record.
    std::string_view ruleId = {};  // the field's id in its dialog's table; empty when none
    // Passed to CheckedChoice as the largest accepted position: 1 for a check box, 3 for
    // atmosphere density (0 none to 3 dense), and the list's last index for the civilization
    // lists.
    int highest = -1;              // whole numbers: the last position of the list, or 1
    const char* doc = "";
};

// What a field without a note of its own says in help().
template <class Record>
const char* DefaultDoc(const FieldSpec<Record>& spec) {
    // The note is chosen by the member's type; for int fields a highest of 1 marks a check box.
    if (std::holds_alternative<std::string Record::*>(spec.member))
        return "Text (UTF-8); its dialog refuses '/'.";
    if (std::holds_alternative<int Record::*>(spec.member))
        return spec.highest == 1 ? "1 when checked (a check box of its dialog), else 0."
                                 : "A whole number.";
    return "A number, checked as its dialog checks it.";
}

// How a handle reads and changes its record; specialised per handle type.
template <class Handle>
struct Access;

// The record type is deduced from the table's element type, so one template serves the fixed
// arrays and the vector of civilization list specs.
template <class Handle, class Specs>
void BindFields(py::class_<Handle, std::shared_ptr<Handle>>& cls, const Specs& specs) {
    using Record = typename std::remove_cvref_t<decltype(*std::begin(specs))>::RecordType;
    using A = Access<Handle>;
    for (const FieldSpec<Record>& spec : specs) {
        // Each lambda keeps a pointer to its table entry, so every table passed here must outlive
        // the class: the namespace-scope arrays and the function-static kLists do.
        const FieldSpec<Record>* field = &spec;
        auto get = [field](const Handle& h) -> py::object {
            // Each read goes through Access::Read, so the value comes from the record as it is
            // now, not from a copy held by the handle.
            const Record& record = A::Read(h);
            return std::visit(
                [&](auto member) -> py::object {
                    using T = std::remove_cvref_t<decltype(record.*member)>;
                    // Text goes through TextValue, ints become Python int, and float or double
                    // members become Python float.
                    if constexpr (std::is_same_v<T, std::string>)
                        return TextValue(record.*member);
                    else if constexpr (std::is_same_v<T, int>)
                        return py::int_(record.*member);
                    else
                        return py::float_(record.*member);
                },
                field->member);
        };
        auto set = [field](Handle& h, py::handle value) {
            // The rule is found at each assignment because the table depends on the record's
            // current kind; an outstation's system fields follow the habitat table, not the System
            // Editor's.
            const FieldRule* rule = A::Rule(h, field->ruleId);
            std::visit(
                [&](auto member) {
                    using T = std::remove_cvref_t<decltype(A::Read(h).*member)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        // The value is checked and converted before Write is called, so a refused
                        // value raises and leaves the record unchanged.
                        std::string text = CheckedText(rule, value, field->name);
                        A::Write(h, field->name, [&](Record& r) { r.*member = std::move(text); });
                    } else if constexpr (std::is_same_v<T, int>) {
                        // Whole-number fields go through CheckedChoice with highest alone; the
                        // rule found above plays no part for them.
                        const int number = CheckedChoice(value, field->highest, field->name);
                        A::Write(h, field->name, [&](Record& r) { r.*member = number; });
                    } else {
                        // Numbers are checked as double and then narrowed to the member's own
                        // type, which is float for most fields.
                        const double number = CheckedNumber(rule, value, field->name);
                        A::Write(h, field->name,
                                 [&](Record& r) { r.*member = static_cast<T>(number); });
                    }
                },
                field->member);
        };
        // A spec whose doc is the empty literal falls back to DefaultDoc, chosen from its member
        // type.
        cls.def_property(field->name, get, set, *field->doc ? field->doc : DefaultDoc(*field));
    }
}

// Systems

template <>
struct Access<SystemRef> {
    // System fields such as x, y and constellation are stored on the main star, stars[0].
    static const CStar& Read(const SystemRef& s) { return s.System().stars[0]; }
    // An outstation's fields follow the space habitat table built with true; every other system
    // follows the System Editor table.
    static const FieldRule* Rule(const SystemRef& s, std::string_view id) {
        return FindRule(s.System().IsOutstation() ? SpaceHabitatFields(true) : SystemEditorFields(),
                        id);
    }
    template <class F>
    static void Write(SystemRef& s, std::string_view, F&& change) {
        change(s.System().stars[0]);
    }
};

// The name is left out of this table and bound on its own, because a rename must also move the
// system to its place in name order.
const FieldSpec<CStar> kSystemFields[] = {
    {"x", &CStar::x, "x", -1, "Position in light years (the main star's)."},
    {"y", &CStar::y, "y", -1, "Position in light years."},
    {"z", &CStar::z, "z", -1, "Position in light years."},
    {"constellation", &CStar::constellation, "constellation", -1, "The constellation's name."},
    {"controlling_entity", &CStar::controllingEntity, "controllingEntity", -1,
     "Who controls the system; territories are drawn from it."},
};

// Stars

template <>
struct Access<StarHandle> {
    // k is 0 for the main star and 1 or 2 for a companion, as StarHandle's own construction in
    // this file sets it.
    static const CStar& Read(const StarHandle& s) { return s.system->System().stars[s.k]; }
    // The main star follows the System Editor's rules; companions follow the companion dialog's
    // table.
    static const FieldRule* Rule(const StarHandle& s, std::string_view id) {
        return FindRule(s.k == 0 ? SystemEditorFields() : StarCompanionFields(), id);
    }
    template <class F>
    static void Write(StarHandle& s, std::string_view, F&& change) {
        change(s.system->System().stars[s.k]);
    }
};

// The three construct flags have no rule id and highest 1, so they are set as check boxes through
// CheckedChoice.
const FieldSpec<CStar> kStarFields[] = {
    {"star_name", &CStar::starName, "starName"},
    {"description", &CStar::description, "description"},
    {"mass", &CStar::mass, "mass", -1, "Solar masses."},
    {"distance_au", &CStar::distanceAU, "distanceAU", -1,
     "A companion's distance from the main star, in AU."},
    {"rotation_y", &CStar::rotationY, "rotationY", -1, "A companion's rotation in degrees."},
    {"rotation_z", &CStar::rotationZ, "rotationZ", -1, "A companion's rotation in degrees."},
    {"dyson_sphere_i", &CStar::dysonSphereI, {}, 1, "1 when a Dyson sphere (type I) is built."},
    {"dyson_sphere_ii", &CStar::dysonSphereII, {}, 1, "1 when a Dyson sphere (type II) is built."},
    {"ring", &CStar::ring, {}, 1, "1 when a ring construct is built."},
};

// Bodies

std::span<const FieldRule> BodyTable(ObjectKind kind) {
    // Picks the dialog table for a body kind; planets, moons and any kind not listed use the
    // planetoid table built with false.
    switch (kind) {
        case ObjectKind::Outstation:
            return SpaceHabitatFields(true);
        case ObjectKind::Habitat:
            return SpaceHabitatFields(false);
        case ObjectKind::AsteroidField:
            return AsteroidFieldFields();
        case ObjectKind::ConstructSlot:
            return PlanetoidFields(true);
        default:
            return PlanetoidFields(false);
    }
}

// The kind is derived from the system and the body's current index on every call, not kept in the
// handle, so it follows the body after a re-sort.
ObjectKind KindOf(const BodyRef& b) { return BodyKindOf(b.SystemHandle()->System(), b.Index()); }

template <>
struct Access<BodyRef> {
    // Body fields are read from the CPlanet the handle refers to at the time of the call.
    static const CPlanet& Read(const BodyRef& b) { return b.Body(); }
    // The rule of the body's own dialog; nullptr when that dialog does not show the field.
    static const FieldRule* OwnRule(const BodyRef& b, std::string_view id) {
        // OwnRule is also used on its own by CheckAsDialog, which must skip fields the body's
        // dialog does not show.
        const ObjectKind kind = KindOf(b);
        // The asteroid field dialog names a belt's two radii by its edges.
        if (kind == ObjectKind::AsteroidField && id == "equatorialRadius") id = "innerOrbit";
        // So an asteroid field's orbit_radius is checked by the outerOrbit rule and its
        // equatorial_radius by innerOrbit.
        if (kind == ObjectKind::AsteroidField && id == "orbitRadius") id = "outerOrbit";
        // The id is looked up in the table for the body's kind, e.g. a habitat's fields in the
        // space habitat table built with false.
        return FindRule(BodyTable(kind), id);
    }
    // A field shown by the body's own dialog uses that rule; otherwise the planet dialog's rule
    // applies.
    static const FieldRule* Rule(const BodyRef& b, std::string_view id) {
        if (const FieldRule* rule = OwnRule(b, id)) return rule;
        // A field the body's own dialog does not show is checked as the planet dialog checks it.
        return FindRule(PlanetoidFields(false), id);
    }
    template <class F>
    static void Write(BodyRef& b, std::string_view field, F&& change) {
        // The change is applied before any re-sort, so SortBodies sees the new name.
        change(b.Body());
        // Only a rename can change order; every other field returns here without re-sorting.
        if (field != "name") return;
        const std::shared_ptr<SystemRef>& system = b.SystemHandle();
        MapState& map = *system->Map();
        // The system's bodies are sorted again so the renamed body takes its place in list order.
        map.SortBodies(system->Index());
        // An outstation is named by its station.
        if (system->System().IsOutstation() && b.Index() == 0) map.Reposition(system->Index());
    }
};

// This table also drives CheckAsDialog, which rechecks each entry that the body's own dialog
// shows.
const FieldSpec<CPlanet> kBodyFields[] = {
    {"name", &CPlanet::name, "name"},
    {"orbit_radius", &CPlanet::orbitRadius, "orbitRadius", -1,
     "AU from the star (from the planet for a moon); an asteroid field's outer edge."},
    {"equatorial_radius", &CPlanet::equatorialRadius, "equatorialRadius", -1,
     "Km; an asteroid field's inner edge in AU; a construct's circumference."},
    {"orbit_start_angle", &CPlanet::orbitStartAngle, "orbitStartAngle", -1, "Degrees."},
    {"orbit_inclination", &CPlanet::orbitInclination, "orbitInclination", -1, "Degrees."},
    {"orbit_speed", &CPlanet::orbitSpeed, "orbitSpeed"},
    {"day_length", &CPlanet::dayLength, "dayLength", -1, "Hours."},
    {"mass", &CPlanet::mass, "mass", -1, "10^24 kg."},
    {"mean_density", &CPlanet::meanDensity, "meanDensity", -1, "Kg / m^3."},
    {"orbit_eccentricity", &CPlanet::orbitEccentricity, "orbitEccentricity"},
    {"standing_water", &CPlanet::standingWater, "standingWater", -1, "Percent, at most 100."},
    {"water_vapor", &CPlanet::waterVapor, "waterVapor", -1, "Percent, at most 100."},
    {"climate_min", &CPlanet::climateMin, "climateMin", -1, "Degrees C."},
    {"climate_max", &CPlanet::climateMax, "climateMax", -1, "Degrees C."},
    {"climate_average", &CPlanet::climateAverage, "climateAverage", -1, "Degrees C."},
    {"notes", &CPlanet::notes, "notes"},
    {"high_volcanic_activity", &CPlanet::highVolcanicActivity, {}, 1},
    {"high_radiation", &CPlanet::highRadiation, {}, 1},
    {"meteor_storms", &CPlanet::meteorStorms, {}, 1},
    {"rings", &CPlanet::rings, {}, 1},
    {"high_tectonic_activity", &CPlanet::highTectonicActivity, {}, 1},
    {"no_axial_tilt", &CPlanet::noAxialTilt, {}, 1},
    {"surface_gravity", &CPlanet::surfaceGravity, "surfaceGravity", -1, "G."},
    {"escape_velocity", &CPlanet::escapeVelocity, "escapeVelocity", -1, "Km / s."},
};

// Parts of bodies

template <class Part>
struct PartTraits;

template <>
struct PartTraits<CAtmosphere> {
    // The atmosphere is a plain member of the body, so Get, Set and Edit all reach it directly.
    static const CAtmosphere& Get(const CPlanet& p) { return p.atmosphere; }
    static void Set(CPlanet& p, const CAtmosphere& a) { p.atmosphere = a; }
    static CAtmosphere& Edit(CPlanet& p) { return p.atmosphere; }
    static std::span<const FieldRule> Table() { return AtmosphereFields(); }
};
template <>
struct PartTraits<CBiosphere> {
    // The biosphere is read with * and changed through Edit(), while Set assigns a whole new value
    // in one step.
    static const CBiosphere& Get(const CPlanet& p) { return *p.biosphere; }
    static void Set(CPlanet& p, const CBiosphere& b) { p.biosphere = b; }
    static CBiosphere& Edit(CPlanet& p) { return p.biosphere.Edit(); }
    static std::span<const FieldRule> Table() { return BiologyFields(); }
};
template <>
struct PartTraits<CCivilization> {
    // Held like the biosphere: read with *, changed through Edit(), replaced whole by Set.
    static const CCivilization& Get(const CPlanet& p) { return *p.civilization; }
    static void Set(CPlanet& p, const CCivilization& c) { p.civilization = c; }
    static CCivilization& Edit(CPlanet& p) { return p.civilization.Edit(); }
    static std::span<const FieldRule> Table() { return CivilizationFields(); }
};

template <class Part>
struct Access<PartHandle<Part>> {
    using Traits = PartTraits<Part>;
    // A handle with a body reads that body's current part; a handle without one reads the part it
    // owns.
    static const Part& Read(const PartHandle<Part>& h) {
        return h.body ? Traits::Get(h.body->Body()) : *h.owned;
    }
    static const FieldRule* Rule(const PartHandle<Part>&, std::string_view id) {
        // The rule comes from the part's dialog table whatever body the part belongs to.
        return FindRule(Traits::Table(), id);
    }
    template <class F>
    static void Write(PartHandle<Part>& h, std::string_view, F&& change) {
        // A write goes to the body's part when attached, otherwise to the owned part, which
        // changes no body.
        change(h.body ? Traits::Edit(h.body->Body()) : *h.owned);
    }
};

template <class Part>
PartHandle<Part> PartOf(const std::shared_ptr<BodyRef>& body) {
    body->Index();  // a stale body raises here rather than at the first field read
    // The handle keeps the body handle and no copy, so later reads and writes see the body's
    // current part.
    return {body, nullptr};
}

// Gas shares are checked by their dialog rules; density is a position from 0 to 3, and the rest
// are check boxes.
const FieldSpec<CAtmosphere> kAtmosphereFields[] = {
    {"carbon_dioxide", &CAtmosphere::carbonDioxide, "carbonDioxide", -1, "Percent."},
    {"nitrogen", &CAtmosphere::nitrogen, "nitrogen", -1, "Percent."},
    {"oxygen", &CAtmosphere::oxygen, "oxygen", -1, "Percent."},
    {"hydrogen", &CAtmosphere::hydrogen, "hydrogen", -1, "Percent."},
    {"helium", &CAtmosphere::helium, "helium", -1, "Percent."},
    {"chlorine", &CAtmosphere::chlorine, "chlorine", -1, "Percent."},
    {"ammonia", &CAtmosphere::ammonia, "ammonia", -1, "Percent."},
    {"methane", &CAtmosphere::methane, "methane", -1, "Percent."},
    {"density", &CAtmosphere::density, {}, 3, "0 none, 1 thin, 2 normal, 3 dense."},
    {"toxic_trace_metals", &CAtmosphere::toxicTraceMetals, {}, 1},
    {"contaminants", &CAtmosphere::contaminants, {}, 1},
    {"ozone", &CAtmosphere::ozone, {}, 1},
    {"violent_winds", &CAtmosphere::violentWinds, {}, 1},
    {"permanent_cloud_cover", &CAtmosphere::permanentCloudCover, {}, 1},
};

// Apart from the race and notes texts these are whole numbers: check boxes, and wildlife_danger
// with no highest given.
const FieldSpec<CBiosphere> kBiosphereFields[] = {
    {"present", &CBiosphere::present, {}, 1, "1 when the body has life."},
    {"biotoxins", &CBiosphere::biotoxins, {}, 1},
    {"single_celled", &CBiosphere::singleCelled, {}, 1},
    {"simple_invertebrates", &CBiosphere::simpleInvertebrates, {}, 1},
    {"advanced_invertebrates", &CBiosphere::advancedInvertebrates, {}, 1},
    {"simple_plants", &CBiosphere::simplePlants, {}, 1},
    {"advanced_plants", &CBiosphere::advancedPlants, {}, 1},
    {"simple_vertebrates", &CBiosphere::simpleVertebrates, {}, 1},
    {"advanced_vertebrates", &CBiosphere::advancedVertebrates, {}, 1},
    {"wildlife_danger",
     &CBiosphere::wildlifeDanger,
     {},
     -1,
     "Position in the Biology dialog's danger list."},
    {"race1", &CBiosphere::race1, "race1"},
    {"race2", &CBiosphere::race2, "race2"},
    {"race3", &CBiosphere::race3, "race3"},
    {"biology_notes", &CBiosphere::biologyNotes, "biologyNotes"},
};

// present is a check box; the text and number fields follow the civilization dialog's table.
const FieldSpec<CCivilization> kCivilizationFields[] = {
    {"present", &CCivilization::present, {}, 1, "1 when the body is inhabited."},
    {"name", &CCivilization::name, "name"},
    {"founder_race", &CCivilization::founderRace, "founderRace"},
    {"population_planet", &CCivilization::populationPlanet, "populationPlanet", -1,
     "People on the body."},
    {"population_system", &CCivilization::populationSystem, "populationSystem", -1,
     "People in the whole system."},
    {"appearance", &CCivilization::appearance, "appearance"},
    {"racial_origin", &CCivilization::racialOrigin, "racialOrigin"},
    {"age", &CCivilization::age, "age", -1, "Years."},
    {"life_span", &CCivilization::lifeSpan, "lifeSpan", -1, "Years."},
    {"short_history", &CCivilization::shortHistory, "shortHistory"},
    {"notes", &CCivilization::notes, "notes"},
    {"space_travel_speed", &CCivilization::spaceTravelSpeed, "spaceTravelSpeed", -1,
     "Times the speed of light; 0 for none."},
};

// The classification lists, whose last position the list texts give.
std::vector<FieldSpec<CCivilization>> CivilizationListSpecs() {
    // Pairs the classification members with their Python names; a list field that appears here
    // gets a property.
    static constexpr std::pair<int CCivilization::*, const char*> kNames[] = {
        {&CCivilization::religion, "religion"},
        {&CCivilization::socialStructure, "social_structure"},
        {&CCivilization::militaryStructure, "military_structure"},
        {&CCivilization::politicalStructure, "political_structure"},
        {&CCivilization::values, "values"},
        {&CCivilization::techLevel, "tech_level"},
        {&CCivilization::mentalCapacity, "mental_capacity"},
        {&CCivilization::language, "language"},
        {&CCivilization::xenoTolerance, "xeno_tolerance"},
    };
    std::vector<FieldSpec<CCivilization>> specs;
    // The outer loop follows CivilizationListFields, so properties appear in that order, and
    // highest is the list's last index: a list of 6 texts accepts 0 to 5.
    for (const CivilizationListField& f : CivilizationListFields())
        for (const auto& [member, name] : kNames)
            if (member == f.member)
                specs.push_back({name,
                                 f.member,
                                 {},
                                 static_cast<int>(f.Texts().size()) - 1,
                                 "Position in the Civilization Editor's list."});
    return specs;
}

// The kind's name as shown by Body.kind and used in messages; any kind not listed reads as planet.
const char* KindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Outstation:
            return "outstation station";
        case ObjectKind::ConstructSlot:
            return "construct slot";
        case ObjectKind::AsteroidField:
            return "asteroid field";
        case ObjectKind::Habitat:
            return "habitat";
        case ObjectKind::Moon:
            return "moon";
        default:
            return "planet";
    }
}

// What a body's type may become without changing its kind.
void CheckType(ObjectKind kind, const std::string& type) {
    // Exact, case-sensitive match against each name of the list.
    const auto in = [&](auto& list) {
        for (std::string_view t : list)
            if (t == type) return true;
        return false;
    };
    // Planets and moons take a world type; habitats and outstation stations take a habitat shape.
    if (kind == ObjectKind::Planet || kind == ObjectKind::Moon) {
        if (!in(kWorldTypes))
            throw py::value_error("a world's type is one of " +
                                  std::string("BARREN EARTHLIKE GAS-GIANT "
                                              "ARCTIC DESERT OCEAN FOREST "
                                              "INFERNO"));
    } else if (kind == ObjectKind::Habitat || kind == ObjectKind::Outstation) {
        if (!in(kHabitatShapes))
            throw py::value_error(
                "a habitat's shape is one of SPHERE TORUS CYLINDER DISK_CYLINDER NO_GRAV");
    } else {
        // Asteroid fields and construct slots, and any other kind, always raise: their type stays
        // as it is.
        throw py::value_error(std::string("the type of a ") + KindName(kind) + " is fixed");
    }
}

// Each part class can be built on its own, copied and compared, with BindFields adding its field
// properties.
template <class Part, class Specs>
void BindPart(py::module_& m, const char* name, const char* doc, const Specs& specs) {
    py::class_<PartHandle<Part>, std::shared_ptr<PartHandle<Part>>> cls(m, name, doc);
    // A new part is owned by its handle and starts from the part's default value, attached to no
    // body.
    cls.def(py::init([] {
                return PartHandle<Part>{nullptr, std::make_shared<Part>()};
            }),
            "A new one on its own, to assign to a body.");
    BindFields(cls, specs);
    cls.def(
        "copy",
        [](const PartHandle<Part>& h) {
            // Reading through Access means a copy of a part attached to a body gives a detached
            // snapshot of its current value.
            return PartHandle<Part>{nullptr,
                                    std::make_shared<Part>(Access<PartHandle<Part>>::Read(h))};
        },
        "A copy on its own.");
    // Equality compares the parts' values, so a detached copy equals the body's part until either
    // changes.
    cls.def("__eq__", [](const PartHandle<Part>& a, const PartHandle<Part>& b) {
        return Access<PartHandle<Part>>::Read(a) == Access<PartHandle<Part>>::Read(b);
    });
}

template <class Part>
void BodyPartProperty(py::class_<BodyRef, std::shared_ptr<BodyRef>>& cls, const char* name,
                      const char* doc) {
    // The getter gives a live handle into the body; the setter replaces the body's whole part with
    // a value copy.
    cls.def_property(
        name, [](const std::shared_ptr<BodyRef>& b) { return PartOf<Part>(b); },
        [](const std::shared_ptr<BodyRef>& b, const PartHandle<Part>& part) {
            // The value is copied before Set, so assigning a part back to its own body does not
            // read from what is being overwritten, and later edits of the assigned handle leave
            // the body alone.
            const Part value = Access<PartHandle<Part>>::Read(part);
            PartTraits<Part>::Set(b->Body(), value);
        },
        doc);
}

// Returns the first free companion slot, 1 before 2, refusing outstations and systems that already
// have two.
int CompanionSlot(const CStarSystem& system) {
    if (system.IsOutstation()) throw py::value_error("an outstation has no stars");
    for (int k = 1; k <= 2; ++k)
        if (!CompanionPresent(system.stars[k])) return k;
    throw py::value_error("a system has at most two companion stars");
}

// Keywords are set in the order given through the object's own setters; a failing one raises and
// leaves earlier ones set.
void SetFields(py::object target, const py::kwargs& fields) {
    for (auto [key, value] : fields) py::setattr(target, key, value);
}

// Checks every field the body's dialog shows, as its OK button does: a new body must get the
// values that may not stay 0.
void CheckAsDialog(const BodyRef& b) {
    // Fields without a rule in the body's own dialog are skipped; whole numbers are not rechecked,
    // only text and numbers.
    const CPlanet& body = b.Body();
    for (const FieldSpec<CPlanet>& spec : kBodyFields) {
        const FieldRule* rule = Access<BodyRef>::OwnRule(b, spec.ruleId);
        if (!rule) continue;
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(body.*member)>;
                // The current values are passed back through the same checks a setter uses, so a
                // value left at a refused default raises here.
                if constexpr (std::is_same_v<T, std::string>)
                    CheckedText(rule, TextValue(body.*member), spec.name);
                else if constexpr (!std::is_same_v<T, int>)
                    CheckedNumber(rule, py::float_(body.*member), spec.name);
            },
            spec.member);
    }
}

}  // namespace

// Each call makes a new SystemRef that shares ownership of the map.
py::object SystemObject(const std::shared_ptr<MapState>& map, int index) {
    return py::cast(std::make_shared<SystemRef>(map, index));
}

// A one-system private map gives a System handle that is not in any user map; its bodies are
// sorted at once.
py::object LoneSystem(CStarSystem system) {
    auto map = std::make_shared<MapState>();
    map->doc.systems.push_back(std::move(system));
    // Sorting here keeps a lone system's bodies in the same order a map's systems keep.
    map->doc.SortBodies(0);
    return SystemObject(map, 0);
}

// Each call makes a new BodyRef that shares ownership of the system handle.
py::object BodyObject(const std::shared_ptr<SystemRef>& system, int index) {
    return py::cast(std::make_shared<BodyRef>(system, index));
}

// Classes are declared first so the properties below that return System, Star or Body can be
// converted.
void BindRecords(py::module_& m) {
    py::class_<SystemRef, std::shared_ptr<SystemRef>> system(
        m, "System",
        "A star system of a map (or an outstation: a station in open space). It stays the same "
        "system while the map re-sorts: renaming it moves it to its place in name order.");
    py::class_<StarHandle, std::shared_ptr<StarHandle>> star(
        m, "Star", "A system's main star or one of its two companions.");
    py::class_<BodyRef, std::shared_ptr<BodyRef>> body(
        m, "Body",
        "A body of a system: planet, moon, asteroid field, habitat, construct slot or "
        "outstation station (see kind). Renaming it re-sorts the system's bodies.");

    // The name is read from DisplayName, which for an outstation is its station's name.
    system.def_property(
        "name", [](const SystemRef& s) { return TextValue(s.System().DisplayName()); },
        [](const std::shared_ptr<SystemRef>& s, py::handle value) {
            CStarSystem& sys = s->System();
            const bool outstation = sys.IsOutstation();
            // An outstation's name is body 0's name, checked by the habitat table's name rule; any
            // other system's is the main star's systemName, checked by the System Editor's rule.
            const FieldRule* rule =
                FindRule(outstation ? SpaceHabitatFields(true) : SystemEditorFields(),
                         outstation ? "name" : "systemName");
            std::string text = CheckedText(rule, value, "name");
            (outstation ? sys.bodies[0].name : sys.stars[0].systemName) = std::move(text);
            // The name is written first and then the system is moved to its place in name order.
            s->Map()->Reposition(s->Index());
        },
        "The name the map is sorted by (an outstation's is its station's).");
    // The remaining system fields follow kSystemFields, all stored on the main star.
    BindFields(system, kSystemFields);
    system.def_property_readonly(
        "is_outstation", [](const SystemRef& s) { return s.System().IsOutstation(); },
        "Whether it is an outstation: a station in open space, named by its station (body 0).");
    system.def_property_readonly(
        "star",
        [](const std::shared_ptr<SystemRef>& s) {
            // The main star is always slot 0 of the system.
            return StarHandle{s, 0};
        },
        "The main star.");
    system.def_property_readonly(
        "companions",
        [](const std::shared_ptr<SystemRef>& s) {
            // Only the slots where CompanionPresent holds are listed, so a system with one
            // companion gives one Star.
            std::vector<StarHandle> stars;
            for (int k = 1; k <= 2; ++k)
                if (CompanionPresent(s->System().stars[k])) stars.push_back({s, k});
            return stars;
        },
        "The companion stars present (at most two).");
    system.def(
        "add_companion",
        [](const std::shared_ptr<SystemRef>& s, const py::kwargs& fields) {
            // The slot is chosen before anything is built, so an outstation or a third companion
            // raises with nothing changed.
            const int k = CompanionSlot(s->System());
            CStar companion;
            companion.stellarType = kMainSequence;
            companion.spectralClass = 'M';
            companion.distanceAU = 1;
            // The slot is filled before the keywords are set so each setter of the new StarHandle
            // acts on this companion.
            s->System().stars.SetCompanion(k, companion);
            try {
                SetFields(py::cast(StarHandle{s, k}), fields);
            } catch (...) {
                s->System().stars.SetCompanion(k, CStar{});
                throw;
            }
            return StarHandle{s, k};
        },
        "Adds a companion star (a red main-sequence star 1 AU away unless the keyword "
        "arguments say otherwise: star_name=, mass=, distance_au=, ...) and returns it.");
    system.def(
        "remove_companion",
        [](const std::shared_ptr<SystemRef>& s, const StarHandle& star) {
            // The system is compared by record address, so a companion of another system, or the
            // main star, is refused.
            if (&star.system->System() != &s->System() || star.k == 0)
                throw py::value_error("not a companion of this system");
            s->System().stars.SetCompanion(star.k, CStar{});
            // After the slot is emptied, DropDefaultCompanions is called on the system's stars.
            s->System().stars.DropDefaultCompanions();
        },
        "Removes a companion star.");
    system.def_property_readonly(
        "bodies",
        [](const std::shared_ptr<SystemRef>& s) {
            // A new BodyRef is made for each index on every read; the list does not follow later
            // changes.
            const int n = static_cast<int>(s->System().bodies.size());
            py::list bodies(n);
            for (int k = 0; k < n; ++k) bodies[k] = BodyObject(s, k);
            return bodies;
        },
        "Every body in list order: the three construct slots first, then each planet (by "
        "name) followed by its moons and stations.");
    system.def(
        "add_body",
        [](const std::shared_ptr<SystemRef>& s, const std::string& kind,
           const std::shared_ptr<BodyRef>& planet, const py::kwargs& fields) {
            CStarSystem& sys = s->System();
            CPlanet body;
            // Planets and moons start as BARREN; asteroid fields and habitats start from their own
            // new-body values.
            if (kind == "planet" || kind == "moon") {
                body.type = "BARREN";
                body.isMoon = kind == "moon";
            } else if (kind == "asteroid field") {
                body = NewAsteroidField();
            } else if (kind == "habitat") {
                body = NewHabitat();
                // A habitat becomes a station around a planet only when planet= is given.
                body.isMoon = planet != nullptr;
            } else {
                throw py::value_error("kind is planet, moon, asteroid field or habitat");
            }
            // A moon without planet= is refused before anything is built.
            if (body.isMoon && !planet) throw py::value_error("a moon needs planet=");
            // Built apart and checked as its dialog checks it on OK, then put in its place.
            py::object lone = LoneSystem(CStarSystem::MakeNew());
            auto scratch = lone.cast<std::shared_ptr<SystemRef>>();
            scratch->System().bodies.push_back(body);
            auto built = std::make_shared<BodyRef>(scratch, kConstructSlots);
            SetFields(py::cast(built), fields);
            // The OK-button check runs after the keywords, so fields the dialog requires must be
            // given in the keywords.
            CheckAsDialog(*built);
            // Without planet= the body goes at the end before sorting.
            int at = static_cast<int>(sys.bodies.size());
            if (planet) {
                if (&planet->SystemHandle()->System() != &sys ||
                    KindOf(*planet) != ObjectKind::Planet)
                    throw py::value_error("planet= is a planet of this system");
                // With planet= it goes after that planet's last moon or station, so it stays
                // attached to that planet.
                at = MoonsEnd(sys, planet->Index());
            }
            // A copy of the built body is inserted; the scratch system is dropped with the lone
            // handle.
            sys.bodies.insert(sys.bodies.begin() + at, built->Body());
            MapState& map = *s->Map();
            // The map is told of the insertion before sorting, then the sort puts the body at its
            // place.
            map.BodiesInserted(s->Index(), at, 1);
            auto added = std::make_shared<BodyRef>(s, at);
            map.SortBodies(s->Index());
            return added;
        },
        py::arg("kind") = "planet", py::arg("planet") = nullptr,
        "Adds a body of kind planet, moon, asteroid field or habitat (a moon, or a habitat "
        "around a planet, with planet=) with the fields given as keyword arguments, each "
        "checked as its dialog checks it; the bodies stay sorted. Returns the new body.");
    system.def(
        "remove_body",
        [](const std::shared_ptr<SystemRef>& s, const std::shared_ptr<BodyRef>& b) {
            CStarSystem& sys = s->System();
            // The body's system is compared by record address, so a body of another system is
            // refused.
            if (&b->SystemHandle()->System() != &sys)
                throw py::value_error("not a body of this system");
            const ObjectKind kind = KindOf(*b);
            // Construct slots and an outstation's station always stay.
            if (kind == ObjectKind::ConstructSlot || kind == ObjectKind::Outstation)
                throw py::value_error(std::string("a ") + KindName(kind) + " cannot be removed");
            const int at = b->Index();
            const int before = static_cast<int>(sys.bodies.size());
            // The count removed is taken from the size before and after, so a planet with two
            // moons reports 3.
            RemoveBodyWithMoons(sys, at);
            s->Map()->BodiesRemoved(s->Index(), at, before - static_cast<int>(sys.bodies.size()));
        },
        "Removes a body; a planet takes its moons and stations with it.");
    // Two System objects are equal when they share the map and the index.
    system.def("__eq__", [](const SystemRef& a, const SystemRef& b) {
        return a.Map() == b.Map() && a.Index() == b.Index();
    });
    // The hash is taken from the address of the system record.
    system.def("__hash__",
               [](const SystemRef& s) { return std::hash<const void*>()(&s.System()); });
    system.def("__repr__", [](const SystemRef& s) {
        return "<orvane.System " + DisplayUtf8(s.System().DisplayName()) + ">";
    });

    star.def_property(
        "stellar_type", [](const StarHandle& s) { return Access<StarHandle>::Read(s).stellarType; },
        [](StarHandle& s, py::handle value) {
            // stellar_type is a position from the first type up to kBlackHole, checked by
            // CheckedChoice.
            const int type = CheckedChoice(value, kBlackHole, "stellar_type");
            // Setting a companion to no sun is refused, because a companion is removed only
            // through remove_companion.
            if (s.k > 0 && type == kNoSun)
                throw py::value_error("a companion is removed with system.remove_companion");
            s.system->System().stars[s.k].stellarType = type;
        },
        "0 no sun, 1 dwarf, 2 sub dwarf, 3 main sequence, 4 sub giant, 5 giant, 6 bright "
        "giant, 7 super giant, 8 neutron star, 9 black hole.");
    star.def_property(
        "spectral_class",
        [](const StarHandle& s) {
            return std::string(1, Access<StarHandle>::Read(s).spectralClass);
        },
        [](StarHandle& s, const std::string& letter) {
            // Exactly one character from O, B, A, F, G, K, M or 0 is accepted; lower case is
            // refused.
            const bool known = letter.size() == 1 && std::string_view("OBAFGKM0").find(letter[0]) !=
                                                         std::string_view::npos;
            if (!known)
                throw py::value_error("spectral_class is one of O B A F G K M, or 0 for none");
            s.system->System().stars[s.k].spectralClass = letter[0];
        },
        "O, B, A, F, G, K or M; 0 for none.");
    // The star's other fields follow kStarFields, checked by the main or companion dialog
    // according to k.
    BindFields(star, kStarFields);
    star.def_property_readonly(
        "system", [](const StarHandle& s) { return s.system; }, "The system of the star.");

    body.def_property_readonly(
        "kind", [](const BodyRef& b) { return KindName(KindOf(b)); },
        "planet, moon, asteroid field, habitat, construct slot or outstation station.");
    body.def_property(
        "type", [](const BodyRef& b) { return TextValue(b.Body().type); },
        [](BodyRef& b, const std::string& type) {
            // The kind is taken before the change, so a type can only move within its kind's list.
            CheckType(KindOf(b), type);
            b.Body().type = type;
        },
        "The world type (BARREN, EARTHLIKE, GAS-GIANT, ...) or the habitat's shape.");
    body.def_property_readonly(
        "is_moon", [](const BodyRef& b) { return b.Body().IsMoon(); },
        "Whether it orbits the planet before it (a moon, or a station around a planet).");
    body.def_property_readonly(
        "index", [](const BodyRef& b) { return b.Index(); }, "Position in system.bodies.");
    body.def_property_readonly(
        "system", [](const BodyRef& b) { return b.SystemHandle(); }, "The system of the body.");
    // Body fields follow kBodyFields with their rule found by the body's kind at each assignment.
    BindFields(body, kBodyFields);
    // Each part property returns a handle into the body; assigning copies a part's value in.
    BodyPartProperty<CAtmosphere>(body, "atmosphere", "The atmosphere (assign one to replace it).");
    BodyPartProperty<CBiosphere>(body, "biosphere", "Life on the body.");
    BodyPartProperty<CCivilization>(body, "civilization",
                                    "Its people (present == 1 when inhabited).");
    body.def("__repr__", [](const BodyRef& b) {
        return std::string("<orvane.Body ") + KindName(KindOf(b)) + " " +
               DisplayUtf8(b.Body().name) + ">";
    });

    BindPart<CAtmosphere>(m, "Atmosphere", "A body's atmosphere: gases in percent and flags.",
                          kAtmosphereFields);
    BindPart<CBiosphere>(m, "Biosphere", "A body's life.", kBiosphereFields);
    // Static, because the property lambdas keep pointers into this vector for the life of the
    // module.
    static const std::vector<FieldSpec<CCivilization>> kLists = CivilizationListSpecs();
    BindPart<CCivilization>(m, "Civilization", "The people of a body.", kCivilizationFields);
    {
        // The Civilization class made by BindPart is fetched again so the list fields can be added
        // to the same class.
        auto civ = py::reinterpret_borrow<
            py::class_<PartHandle<CCivilization>, std::shared_ptr<PartHandle<CCivilization>>>>(
            m.attr("Civilization"));
        BindFields(civ, kLists);
    }

    // Routes are exposed read-only; add_route and remove_route are the only ways to change them.
    py::class_<CRoute>(m, "Route", "A route between two points of the map (a copy).")
        .def_readonly("from_x", &CRoute::fromX, "Where it starts, in light years.")
        .def_readonly("from_y", &CRoute::fromY, "Where it starts, in light years.")
        .def_readonly("from_z", &CRoute::fromZ, "Where it starts, in light years.")
        .def_readonly("to_x", &CRoute::toX, "Where it ends, in light years.")
        .def_readonly("to_y", &CRoute::toY, "Where it ends, in light years.")
        .def_readonly("to_z", &CRoute::toZ, "Where it ends, in light years.")
        .def_readonly("color", &CRoute::color, "0 yellow, 1 red, 2 green, 3 cyan.")
        .def_property_readonly(
            "name", [](const CRoute& r) { return TextValue(r.name); }, "The route's label.")
        .def_property_readonly("length", &RouteLength, "Light years.");
}

}  // namespace orvane::python
