/*
 * Defines the field rule table of each editor and view dialog and hands each one out as a span.
 * Small constexpr helpers fill a FieldRule for each kind of field, and shared rules are defined
 * once and reused across tables. Each array lists its fields in the order CheckFields checks them,
 * which decides whose message a dialog shows when several fail. Each id must equal the objectName
 * the dialog gives its edit control, because the text source looks texts up by that id.
 */
#include "forms/field_tables.h"

#include <array>

// Message texts are the program's own, misspellings included: users and their notes know them.

namespace orvane {

namespace {

// A Text rule uses only id and badMessage. Its empty policy, range and cut stay at their defaults,
// and Check never reads them for text.
constexpr FieldRule TextRule(std::string_view id, std::string_view slashMessage) {
    return {.id = id, .kind = FieldKind::Text, .badMessage = slashMessage};
}

// A body data field: unsigned, empty is 0, with the precision cut.
constexpr FieldRule BodyRule(std::string_view id, std::string_view bad, std::string_view points,
                             RangeRule range = RangeRule::None,
                             std::string_view rangeMessage = {}) {
    // The empty policy stays Zero, so an empty field reads as 0, and with RangeRule::NotZero that
    // 0 then fails with rangeMessage. Values are narrowed to float, and the precision cut applies
    // before checking.
    return {.id = id,
            .kind = FieldKind::UnsignedDecimal,
            .range = range,
            .cut = true,
            .badMessage = bad,
            .pointsMessage = points,
            .rangeMessage = rangeMessage};
}

constexpr FieldRule PercentRule(std::string_view id, std::string_view bad, std::string_view points,
                                std::string_view rangeMessage) {
    // No precision cut and no empty rule: an empty text is 0, "100" passes and "100.5" fails with
    // rangeMessage. Because the kind is unsigned, a '-' fails the character check before any range
    // test.
    return {.id = id,
            .kind = FieldKind::UnsignedDecimal,
            .range = RangeRule::AtMost100,
            .badMessage = bad,
            .pointsMessage = points,
            .rangeMessage = rangeMessage};
}

constexpr FieldRule SignedRule(std::string_view id, EmptyPolicy empty, std::string_view bad,
                               std::string_view points) {
    // Range stays None, so any finite signed value passes. The caller's empty policy separates
    // coordinates, which refuse an empty text, from climate values, which read it as 0.
    return {.id = id,
            .kind = FieldKind::SignedDecimal,
            .empty = empty,
            .badMessage = bad,
            .pointsMessage = points};
}

constexpr FieldRule UnsignedRule(std::string_view id, EmptyPolicy empty, bool isDouble,
                                 std::string_view bad, std::string_view points) {
    // isDouble keeps the full double, which the tables use for crew, population, age and life
    // span. A fractional text such as "12.5" still passes, since the kind is a decimal and not
    // IntegerCount.
    return {.id = id,
            .kind = FieldKind::UnsignedDecimal,
            .empty = empty,
            .isDouble = isDouble,
            .badMessage = bad,
            .pointsMessage = points};
}

// The slash message shared by most text fields; the habitat owners, biology and civilization
// fields carry their own.
constexpr std::string_view kSlash = "Error, sorry but '/' cannot be used.";

// System Editor

constexpr std::string_view kCoordinateBad = "Error in coordinate field. Use only decimal values.";
// Shared by x, y and z, so the message does not tell which coordinate failed.
constexpr std::string_view kCoordinatePoints = "Error in coordinate field. Too many '.' were used.";

// Empty coordinates are refused with kCoordinateBad. The mass field is a body data field, so an
// empty mass gives 0 and no range is checked.
const std::array kSystemEditor{
    TextRule("systemName", kSlash),
    SignedRule("x", EmptyPolicy::Invalid, kCoordinateBad, kCoordinatePoints),
    SignedRule("y", EmptyPolicy::Invalid, kCoordinateBad, kCoordinatePoints),
    SignedRule("z", EmptyPolicy::Invalid, kCoordinateBad, kCoordinatePoints),
    TextRule("constellation", kSlash),
    TextRule("controllingEntity", kSlash),
    TextRule("starName", kSlash),
    BodyRule("mass", "Error in mass field. Use only decimal values.",
             "Error in mass field. Too many '.' were used."),
    TextRule("description", kSlash),
};

// Star Companion Maker

constexpr std::string_view kRotationBad =
    "Error in <rotation in degrees> field. Use only decimal values.";
// Shared by rotationY and rotationZ, like the bad-character message above.
constexpr std::string_view kRotationPoints =
    "Error in <rotation in degrees> field. Too many '.' were used.";

// distanceAU is the only field in these tables with EmptyPolicy::Required. An empty text gives its
// must-have-a-value message. "0", or ".0000000" cut to ".000000", converts to 0 and gives its
// greater-than-0 message instead.
const std::array kStarCompanion{
    TextRule("starName", kSlash),
    BodyRule("mass", "Error in <mass> field. Use only decimal values.",
             "Error in <mass> field. Too many '.' were used."),
    FieldRule{
        .id = "distanceAU",
        .kind = FieldKind::UnsignedDecimal,
        .empty = EmptyPolicy::Required,
        .range = RangeRule::NotZero,
        .cut = true,
        .badMessage = "Error in <distance from main sun> field. Use only decimal values.",
        .pointsMessage = "Error in <distance from main sun> field. Too many '.' were used.",
        .emptyMessage = "Error in <distance from main sun> field. Must have a value.",
        .rangeMessage = "Error in <distance from main sun> field. Value must be greater than 0.",
    },
    BodyRule("rotationY", kRotationBad, kRotationPoints),
    BodyRule("rotationZ", kRotationBad, kRotationPoints),
};

// Planetoid Maker; the asteroid field and habitat dialogs share most of its fields.

constexpr FieldRule kName = TextRule("name", kSlash);
// Planets and moons must have a nonzero radius; an empty field converts to 0 and fails with the
// range message.
constexpr FieldRule kEquatorialRadius =
    BodyRule("equatorialRadius", "Error in <equatorial radius> field. Use only decimal values.",
             "Error in <equatorial radius> field. Too many '.' were used.", RangeRule::NotZero,
             "Error in <equatorial radius> field. Value must be larger than 0.");
// Carries the id "equatorialRadius", so it checks the same control as kEquatorialRadius, but
// without the nonzero rule and with circumference messages. A construct slot may leave the field
// empty or 0.
constexpr FieldRule kCircumference =
    BodyRule("equatorialRadius", "Error in <circumference> field. Use only decimal values.",
             "Error in <circumference> field. Too many '.' were used.");
// Shared by the planetoid tables and the in-system habitat table, so each of them refuses an orbit
// radius of 0, including an empty one.
constexpr FieldRule kOrbitRadius =
    BodyRule("orbitRadius", "Error in <orbit radius> field. Use only decimal values.",
             "Error in <orbit radius> field. Too many '.' were used.", RangeRule::NotZero,
             "Error in <orbit radius> field. Value must be larger than 0.");
// Unsigned, so an angle typed with a leading '-' fails with the bad-character message.
constexpr FieldRule kOrbitStartAngle =
    BodyRule("orbitStartAngle", "Error in <orbit start angle> field. Use only decimal values.",
             "Error in <orbit start angle> field. Too many '.' were used.");
// Also checked by the asteroid field table, which has no other orbit field of the planetoid set.
constexpr FieldRule kOrbitInclination =
    BodyRule("orbitInclination", "Error in <orbit inclination> field. Use only decimal values.",
             "Error in <orbit inclination> field. Too many '.' were used.");
constexpr FieldRule kOrbitSpeed =
    BodyRule("orbitSpeed", "Error in <orbit speed> field. Use only decimal values.",
             "Error in <orbit speed> field. Too many '.' were used.");
// No upper bound applies here; any unsigned decimal passes as an eccentricity.
constexpr FieldRule kOrbitEccentricity =
    BodyRule("orbitEccentricity", "Error in <orbit eccentricity> field. Use only decimal values.",
             "Error in <orbit eccentricity> field. Too many '.' were used.");
// Shared with both habitat tables, as are kMass, kMeanDensity, kSurfaceGravity, kNotes and
// kClimateAverage.
constexpr FieldRule kDayLength =
    BodyRule("dayLength", "Error in <day and night> field. Use only decimal values.",
             "Error in <day and night> field. Too many '.' were used.");
// Also checked by the asteroid field table, alongside kMeanDensity.
constexpr FieldRule kMass = BodyRule("mass", "Error in <mass> field. Use only decimal values.",
                                     "Error in <mass> field. Too many '.' were used.");
constexpr FieldRule kMeanDensity =
    BodyRule("meanDensity", "Error in <mean density> field. Use only decimal values.",
             "Error in <mean density> field. Too many '.' were used.");
constexpr FieldRule kSurfaceGravity =
    BodyRule("surfaceGravity", "Error in <surface gravity> field. Use only decimal values.",
             "Error in <surface gravity> field. Too many '.' were used.");
constexpr FieldRule kEscapeVelocity =
    BodyRule("escapeVelocity", "Error in <escape velocity> field. Use only decimal values.",
             "Error in <escape velocity> field. Too many '.' were used.");
// The civilization table has its own notes rule with a field-specific message instead of this one.
constexpr FieldRule kNotes = TextRule("notes", kSlash);
// Each hydrosphere value is bounded by 100 on its own; no rule keeps standing water and vapor
// together within 100.
constexpr FieldRule kStandingWater =
    PercentRule("standingWater",
                "Error in hydropshere, in the <standing water> field. Use only decimal values.",
                "Error in hydropshere, in the <standing water> field. Too many '.' were used.",
                "Error in hydrosphere, in the <standing water> field. Value must be <= 100.");
constexpr FieldRule kWaterVapor = PercentRule(
    "waterVapor", "Error in hydropshere, in the <water vapor> field. Use only decimal values.",
    "Error in hydropshere, in the <wator vapor> field. Too many '.' were used.",
    "Error in hydrosphere, in the <water vapor> field. Value must be <= 100.");
// Climate values may be negative, and an empty text reads as 0. No rule in these tables compares
// the minimum with the maximum.
constexpr FieldRule kClimateMin =
    SignedRule("climateMin", EmptyPolicy::Zero,
               "Error in climate, in the <min> field. Use only decimal values.",
               "Error in climate, in the <min> field. Too many '.' were used.");
constexpr FieldRule kClimateMax =
    SignedRule("climateMax", EmptyPolicy::Zero,
               "Error in climate, in the <max> field. Use only decimal values.",
               "Error in climate, in the <max> field. Too many '.' were used.");
// The only climate field the two habitat tables check.
constexpr FieldRule kClimateAverage =
    SignedRule("climateAverage", EmptyPolicy::Zero,
               "Error in climate, in the <average> field. Use only decimal values.",
               "Error in climate, in the <average> field. Too many '.' were used.");

// Planets and moons check an equatorial radius where construct slots check a circumference;
// the rest of the two tables is the same.
constexpr std::array<FieldRule, 18> PlanetoidTable(const FieldRule& radius) {
    // Both tables check in this order: name first, then the radius rule passed in, orbit and body
    // data, notes, hydrosphere and climate.
    return {kName,
            radius,
            kOrbitRadius,
            kOrbitStartAngle,
            kOrbitInclination,
            kOrbitSpeed,
            kOrbitEccentricity,
            kDayLength,
            kMass,
            kMeanDensity,
            kSurfaceGravity,
            kEscapeVelocity,
            kNotes,
            kStandingWater,
            kWaterVapor,
            kClimateMin,
            kClimateMax,
            kClimateAverage};
}

// For planets and moons: a nonzero equatorial radius.
const std::array kPlanetoidPlanet = PlanetoidTable(kEquatorialRadius);
// For construct slots: the same control, checked as a circumference with no range rule.
const std::array kPlanetoidConstruct = PlanetoidTable(kCircumference);

// Asteroid Field Design

const std::array kAsteroidField{
    kName,
    BodyRule("innerOrbit", "Error in <inner orbit> field. Use only decimal values.",
             "Error in <inner orbit> field. Too many '.' were used.", RangeRule::NotZero,
             "Error in <inner orbit> field. Value must be larger than 0."),
    BodyRule("outerOrbit", "Error in <outer orbit> field. Use only decimal values.",
             "Error in <outer orbit> field. Too many '.' were used.", RangeRule::NotZero,
             "Error in <outer orbit> field. Value must be larger than 0."),
    kOrbitInclination,
    kMass,
    kMeanDensity,
    kNotes,
    kStandingWater,
    kWaterVapor,
    kClimateMin,
    kClimateMax,
    kClimateAverage,
};

// Space Habitat

constexpr std::string_view kHabitatCoordinateBad =
    "Error in <coordinate> field. Use only decimal values.";
// Shared by x, y and z of the outstation table.
constexpr std::string_view kHabitatCoordinatePoints =
    "Error in <coordinate> field. Too many '.' were used.";
// Owners has its own slash message instead of kSlash.
constexpr FieldRule kOwners = TextRule("owners", "Error in name field. Cannot use '/'.");
// Stored as a double; an empty text reads as 0.
constexpr FieldRule kNumberOfCrew =
    UnsignedRule("numberOfCrew", EmptyPolicy::Zero, true,
                 "Error in the <Number of Crew> field. Use only decimal values.",
                 "Error in <Number of Crew> field. Too many '.' were used.");
// Like the crew count, a double, and an empty text reads as 0.
constexpr FieldRule kTotalPopulation =
    UnsignedRule("totalPopulation", EmptyPolicy::Zero, true,
                 "Error in <Total Population> field. Use only decimal values.",
                 "Error in <Total Population> field. Too many '.' were used.");

// An outstation sits in open space. Required x, y and z take the place of the orbit fields, no
// hydrosphere is checked, and average is the only climate value; 13 fields in all.
const std::array kHabitatOutstation{
    kName,
    SignedRule("x", EmptyPolicy::Invalid, kHabitatCoordinateBad, kHabitatCoordinatePoints),
    SignedRule("y", EmptyPolicy::Invalid, kHabitatCoordinateBad, kHabitatCoordinatePoints),
    SignedRule("z", EmptyPolicy::Invalid, kHabitatCoordinateBad, kHabitatCoordinatePoints),
    kDayLength,
    kMass,
    kMeanDensity,
    kSurfaceGravity,
    kNotes,
    kClimateAverage,
    kOwners,
    kNumberOfCrew,
    kTotalPopulation,
};

// A habitat in a system orbits. The orbit fields of the planetoid tables replace the coordinates,
// with a nonzero orbit radius; 15 fields in all.
const std::array kHabitatInSystem{
    kName,      kOrbitRadius,  kOrbitStartAngle, kOrbitInclination, kOrbitSpeed, kOrbitEccentricity,
    kDayLength, kMass,         kMeanDensity,     kSurfaceGravity,   kNotes,      kClimateAverage,
    kOwners,    kNumberOfCrew, kTotalPopulation,
};

// Atmosphere Editor

const std::array kAtmosphere{
    PercentRule("carbonDioxide", "Error in <carbon dioxide> field. Use only decimal values.",
                "Error in <carbon dioxide> field. Too many '.' were used.",
                "Error in <carbon dioxide> field. Value must be <= 100."),
    PercentRule("nitrogen", "Error in <nitrogen> field. Use only decimal values.",
                "Error in <nitrogen> field. Too many '.' were used.",
                "Error in <nitrogen> field. Value must be <= 100."),
    PercentRule("oxygen", "Error in <oxygen> field. Use only decimal values.",
                "Error in <oxygen> field. Too many '.' were used.",
                "Error in <oxygen> field. Value must be <= 100."),
    PercentRule("hydrogen", "Error in <hydrogen> field. Use only decimal values.",
                "Error in <hydrogen> field. Too many '.' were used.",
                "Error in <hydrogen> field. Value must be <= 100."),
    PercentRule("helium", "Error in <helium> field. Use only decimal values.",
                "Error in <helium> field. Too many '.' were used.",
                "Error in <helium> field. Value must be <= 100."),
    PercentRule("chlorine", "Error in <chlorine> field. Use only decimal values.",
                "Error in <chlorine> field. Too many '.' were used.",
                "Error in <chlorine> field. Value must be <= 100."),
    PercentRule("ammonia", "Error in <ammonia> field. Use only decimal values.",
                "Error in <ammonia> field. Too many '.' were used.",
                "Error in <ammonia> field. Value must be <= 100."),
    PercentRule("methane", "Error in <methane> field. Use only decimal values.",
                "Error in <methane> field. Too many '.' were used.",
                "Error in <methane> field. Value must be <= 100."),
};

// Biology

const std::array kBiology{
    TextRule("race1", "Error in <first intelligent race> field. Cannot use '/'."),
    TextRule("race2", "Error in <second intelligent race> field. Cannot use '/'."),
    TextRule("race3", "Error in <third intelligent race> field. Cannot use '/'."),
    TextRule("biologyNotes", "Error in <biology notes> field. Cannot use '/'."),
};

// Civilization Editor

const std::array kCivilization{
    TextRule("name", "Error in <civilization name> field. Cannot use '/'."),
    TextRule("founderRace", "Error in <founder name> field. Cannot use '/'."),
    TextRule("appearance", "Error in <appearance> field. Cannot use '/'."),
    TextRule("shortHistory", "Error in <short history> field. Cannot use '/'."),
    TextRule("notes", "Error in <notes> field. Cannot use '/'."),
    UnsignedRule("populationPlanet", EmptyPolicy::Zero, true,
                 "Error in <population on planet> field. Use only decimal values.",
                 "Error in <population on planet> field. Too many '.' were used."),
    UnsignedRule("populationSystem", EmptyPolicy::Zero, true,
                 "Error in <population in system> field. Use only decimal values.",
                 "Error in <population on system> field. Too many '.' were used."),
    UnsignedRule("age", EmptyPolicy::Zero, true,
                 "Error in <civilization age> field. Use only decimal values.",
                 "Error in <civilization age> field. Too many '.' were used."),
    UnsignedRule("lifeSpan", EmptyPolicy::Zero, true,
                 "Error in <life span> field. Use only decimal values.",
                 "Error in <life span> field. Too many '.' were used."),
    BodyRule("spaceTravelSpeed", "Error in <space travel speed> field. Use only decimal values.",
             "Error in <space travel speed> field. Too many '.' were used."),
};

// View settings dialogs

constexpr std::string_view kViewPoints = "Error in a coordinate field. Too many '.' were used.";

// One float percentage. An empty text is refused, a '-' fails with the positive-values message,
// and no upper bound applies.
const std::array kGasGiantSize{
    UnsignedRule("percentage", EmptyPolicy::Invalid, false,
                 "Error in a coordinate field. Use only positive decimal values.", kViewPoints),
};

// Shared with the print box table.
constexpr std::string_view kViewBad = "Error in a coordinate field. Use only decimal values.";

// All four bounds are required signed values; no rule checks that the smallest lies below the
// largest.
const std::array kDefineView{
    SignedRule("smallestX", EmptyPolicy::Invalid, kViewBad, kViewPoints),
    SignedRule("largestX", EmptyPolicy::Invalid, kViewBad, kViewPoints),
    SignedRule("smallestY", EmptyPolicy::Invalid, kViewBad, kViewPoints),
    SignedRule("largestY", EmptyPolicy::Invalid, kViewBad, kViewPoints),
};

// "Advanced Printer Settings": the coordinate box, checked as "Define View" checks its box.
const std::array kPrintBox{
    SignedRule("printMinX", EmptyPolicy::Invalid, kViewBad, kViewPoints),
    SignedRule("printMaxX", EmptyPolicy::Invalid, kViewBad, kViewPoints),
    SignedRule("printMinY", EmptyPolicy::Invalid, kViewBad, kViewPoints),
    SignedRule("printMaxY", EmptyPolicy::Invalid, kViewBad, kViewPoints),
    SignedRule("printMinZ", EmptyPolicy::Invalid, kViewBad, kViewPoints),
    SignedRule("printMaxZ", EmptyPolicy::Invalid, kViewBad, kViewPoints),
};

}  // namespace

// Each accessor returns a span over a static array, so the span and the id and message views
// inside it stay valid for the program's life.
std::span<const FieldRule> SystemEditorFields() { return kSystemEditor; }
std::span<const FieldRule> StarCompanionFields() { return kStarCompanion; }
// constructSlot selects the circumference table, whose radius field may be 0.
std::span<const FieldRule> PlanetoidFields(bool constructSlot) {
    if (constructSlot) return kPlanetoidConstruct;
    return kPlanetoidPlanet;
}
std::span<const FieldRule> AsteroidFieldFields() { return kAsteroidField; }
// outstation selects the coordinate table over the orbit table.
std::span<const FieldRule> SpaceHabitatFields(bool outstation) {
    if (outstation) return kHabitatOutstation;
    return kHabitatInSystem;
}
// Eight gas percentages, each bounded by 100 on its own; no rule bounds their sum.
std::span<const FieldRule> AtmosphereFields() { return kAtmosphere; }
std::span<const FieldRule> BiologyFields() { return kBiology; }
// Five text fields come first, then populations, age and life span as doubles, then space travel
// speed as a float body data field with the precision cut.
std::span<const FieldRule> CivilizationFields() { return kCivilization; }
std::span<const FieldRule> GasGiantSizeFields() { return kGasGiantSize; }
std::span<const FieldRule> DefineViewFields() { return kDefineView; }
// Six required signed bounds: a minimum and a maximum for each of x, y and z.
std::span<const FieldRule> PrintBoxFields() { return kPrintBox; }

}  // namespace orvane
