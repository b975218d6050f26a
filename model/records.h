#pragma once

// The records of a star map. Texts are the bytes the file holds (UTF-8 when typed in this
// program, often Windows-1252 in maps from elsewhere) and are compared as unsigned bytes.
// Field order follows the order in which the star map file stores them.

#include <string>
#include <string_view>
#include <vector>

#include "model/sparse.h"

namespace orvane {

// Stellar type codes. 0 on a companion means the companion is absent.
enum StellarType : int {
    kNoSun = 0,
    kDwarf = 1,
    kSubDwarf = 2,
    kMainSequence = 3,
    kSubGiant = 4,
    kGiant = 5,
    kBrightGiant = 6,
    kSuperGiant = 7,
    kNeutron = 8,
    kBlackHole = 9,
    // stars[0].stellarType from this value on marks an outstation; the offset names the shape.
    kOutstationBase = 500,
    kOutstationLast = 504,
};

inline constexpr char kNoSpectralClass = '0';

// Indexes 0 to 2 of every body list are the giant-construct slots of the three stars.
inline constexpr int kConstructSlots = 3;

struct CAtmosphere {
    float carbonDioxide = 0, nitrogen = 0, oxygen = 0, hydrogen = 0;
    float helium = 0, chlorine = 0, ammonia = 0, methane = 0;
    int density = 0;  // 0 none, 1 thin, 2 normal, 3 dense
    int toxicTraceMetals = 0, contaminants = 0, ozone = 0, violentWinds = 0,
        permanentCloudCover = 0;
};

struct CBiosphere {
    int present = 0;
    int biotoxins = 0, singleCelled = 0, simpleInvertebrates = 0, advancedInvertebrates = 0,
        simplePlants = 0, advancedPlants = 0, simpleVertebrates = 0, advancedVertebrates = 0;
    int wildlifeDanger = 0;
    int reserved = 0;  // kept with the block and written back unchanged
    std::string race1, race2, race3;
    std::string biologyNotes;

    bool operator==(const CBiosphere&) const = default;
};

struct CCivilization {
    int present = 0;
    std::string name;
    std::string founderRace;
    double populationPlanet = 0;
    double populationSystem = 0;
    std::string appearance;
    std::string racialOrigin;
    double age = 0;
    double lifeSpan = 0;
    int religion = 0, socialStructure = 0, militaryStructure = 0, politicalStructure = 0,
        values = 0, techLevel = 0, mentalCapacity = 0, language = 0, xenoTolerance = 0;
    std::string shortHistory;
    std::string notes;
    float spaceTravelSpeed = 0;

    bool operator==(const CCivilization&) const = default;
};

// One record for planets, moons, asteroid fields, habitats, outstation stations and
// giant-construct slots; BodyKindOf tells which.
struct CPlanet {
    float orbitRadius = 0;
    float equatorialRadius = 0;
    std::string type;
    float orbitStartAngle = 0;
    float orbitInclination = 0;
    int isMoon = 0;  // any value but 0 is a moon; the value itself is kept for the file
    std::string name;
    float orbitSpeed = 0;
    float dayLength = 0;
    float mass = 0;
    float meanDensity = 0;
    float orbitEccentricity = 0;
    CAtmosphere atmosphere;
    float standingWater = 0;
    float waterVapor = 0;
    float climateMin = 0;
    float climateMax = 0;
    float climateAverage = 0;
    Sparse<CBiosphere> biosphere;  // most bodies have none: held only where present
    std::string notes;
    int highVolcanicActivity = 0, highRadiation = 0, meteorStorms = 0, rings = 0,
        highTectonicActivity = 0, noAxialTilt = 0;
    float surfaceGravity = 0;
    float escapeVelocity = 0;
    Sparse<CCivilization> civilization;

    bool IsMoon() const { return isMoon != 0; }
};

struct CStar {
    int stellarType = kNoSun;
    char spectralClass = kNoSpectralClass;
    float rotationY = 0;
    float rotationZ = 0;
    float distanceAU = 0;
    std::string starName;
    float mass = 0;
    std::string description;
    float x = 0, y = 0, z = 0;
    std::string controllingEntity;
    int dysonSphereI = 0;
    int dysonSphereII = 0;
    int ring = 0;
    std::string systemName;
    std::string constellation;

    bool HasConstruct() const { return dysonSphereI || dysonSphereII || ring; }
};

struct CStarSystem {
    CStar stars[3];
    std::vector<CPlanet> bodies;

    // A new system: a yellow main-sequence main star, no companions, the three construct slots.
    static CStarSystem MakeNew();

    bool IsOutstation() const { return stars[0].stellarType >= kOutstationBase; }
    // The name that orders the systems and that lists and routes show.
    const std::string& DisplayName() const;
};

struct CRoute {
    float fromX = 0, fromY = 0, fromZ = 0;
    float toX = 0, toY = 0, toZ = 0;
    int color = 0;
    std::string name;
};

// World types in the order of the planet editor's type list.
inline constexpr std::string_view kWorldTypes[] = {"BARREN", "EARTHLIKE", "GAS-GIANT", "ARCTIC",
                                                   "DESERT", "OCEAN",     "FOREST",    "INFERNO"};
inline constexpr std::string_view kAsteroidsType = "ASTEROIDS";
// Habitat shapes; the index is also the outstation code minus kOutstationBase.
inline constexpr std::string_view kHabitatShapes[] = {"SPHERE", "TORUS", "CYLINDER",
                                                      "DISK_CYLINDER", "NO_GRAV"};
inline constexpr std::string_view kGiantConstructType = "GIANT_CONSTRUCT";

inline constexpr std::string_view kStellarTypeNames[] = {
    "No Sun", "Dwarf", "Sub Dwarf", "Main Sequence", "Sub Giant",
    "Giant",  "Bright Giant", "Super Giant", "Neutron", "Black Hole"};

// The name reports and the information panel give a stellar type 0 to 9 ("No central sun",
// "White Dwarf", ...); empty for any other value.
std::string_view StellarTypeText(int stellarType);

struct SpectralClassEntry {
    char letter;
    std::string_view text;
};
inline constexpr SpectralClassEntry kSpectralClasses[] = {
    {'O', "O (extremely bright blue)"}, {'B', "B (very bright blue white)"},
    {'A', "A (blue white)"},            {'F', "F (white)"},
    {'G', "G (yellow)"},                {'K', "K (orange)"},
    {'M', "M (bright red)"}};

// What a selection names and what each body slot holds: one list for the whole program. The
// order matters: Outstation and every kind after it name a body slot (SelectedObject::IsBody).
enum class ObjectKind {
    None,           // nothing, or an index that names nothing (any more)
    System,         // a star system with its main star, or an outstation as a whole
    Companion,      // star 1 or 2 of a star system
    Outstation,     // body 0 of an outstation: its station, a habitat that is the system itself
    ConstructSlot,  // bodies 0 to 2 of a star system: the giant-construct slots of its stars
    AsteroidField,  // "ASTEROIDS", whether it circles the star or a planet
    Habitat,        // a habitat shape: a station around the star, or around a planet (a moon)
    Moon,           // any other body with the moon flag
    Planet,         // any other body, giant constructs' types among them
};

bool IsHabitatShape(std::string_view type);
// Whether a civilization lives on a body of the system.
bool Inhabited(const CStarSystem& system);
// Index of a habitat shape in kHabitatShapes, or -1.
int HabitatShapeIndex(std::string_view type);
// The kind of body slot `bodyIndex` (which must exist): Outstation to Planet.
ObjectKind BodyKindOf(const CStarSystem& system, int bodyIndex);

// A companion (star 1 or 2) is present when its stellar type is not 0.
inline bool CompanionPresent(const CStar& star) { return star.stellarType != kNoSun; }

}  // namespace orvane
