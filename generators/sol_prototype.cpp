/*
 * Builds the Sun's system as a prototype from hand-typed figures. Each planet starts from a
 * positional BodyRow turned into a CPlanet by FromRow, and its Build function then adds climate,
 * atmosphere, notes and, for Earth, a biosphere and civilization. The moon tables become moon
 * bodies through FromMoonRows. ApplySolPrototype replaces the system's first star with the Sun,
 * drops companions, resets the body list to its construct slots and appends every body, each
 * planet followed by its moons. BuildRingConstruct supplies the default body that other code puts
 * into construct slots.
 */
#include "generators/sol_prototype.h"

#include <span>
#include <string_view>

#include "generators/civilizations.h"

namespace orvane {

namespace {

// Orbit radius AU, equatorial radius km, mass 10^24 kg, mean density kg/m^3, surface gravity
// m/s^2, escape velocity km/s, day and night hours, orbit speed km/s, inclination degrees.
struct BodyRow {
    // The rows are positional: the numbers in each Build call fill these fields in declared order.
    // The last value, orbitEccentricity, is not named in the units comment above, and reordering
    // fields would silently swap values in every call.
    std::string_view name;
    std::string_view type;
    float orbitRadius, equatorialRadius, mass, meanDensity, surfaceGravity, escapeVelocity,
        dayLength, orbitSpeed, orbitInclination, orbitEccentricity;
};

// Only the row's fields are set; climate, atmosphere, moon flag, notes and the rest keep CPlanet's
// defaults until the caller sets them.
CPlanet FromRow(const BodyRow& row) {
    CPlanet p;
    p.name = row.name;
    p.type = row.type;
    p.orbitRadius = row.orbitRadius;
    p.equatorialRadius = row.equatorialRadius;
    p.mass = row.mass;
    p.meanDensity = row.meanDensity;
    p.surfaceGravity = row.surfaceGravity;
    p.escapeVelocity = row.escapeVelocity;
    p.dayLength = row.dayLength;
    p.orbitSpeed = row.orbitSpeed;
    p.orbitInclination = row.orbitInclination;
    p.orbitEccentricity = row.orbitEccentricity;
    return p;
}

// Arguments go min, max, average. Mercury, Moon and Mars pass an average of 0, and the outer
// planets pass one value three times.
void SetClimate(CPlanet& p, float min, float max, float average) {
    p.climateMin = min;
    p.climateMax = max;
    p.climateAverage = average;
}

// Name, orbit radius AU, equatorial radius km, mass 10^24 kg, mean density kg/m^3,
// inclination degrees; everything else of these moons is 0.
struct MoonRow {
    // Moon rows are positional like BodyRow; notes come last and are empty for most moons.
    std::string_view name;
    float orbitRadius, equatorialRadius, mass, meanDensity, orbitInclination;
    std::string_view notes;
};

// Every moon is given type "BARREN" and isMoon = 1 whatever its row says, and the result keeps the
// table's row order.
std::vector<CPlanet> FromMoonRows(std::span<const MoonRow> rows) {
    std::vector<CPlanet> moons;
    for (const MoonRow& row : rows) {
        CPlanet m;
        m.name = row.name;
        m.type = "BARREN";
        m.isMoon = 1;
        m.orbitRadius = row.orbitRadius;
        m.equatorialRadius = row.equatorialRadius;
        m.mass = row.mass;
        m.meanDensity = row.meanDensity;
        m.orbitInclination = row.orbitInclination;
        m.notes = row.notes;
        moons.push_back(std::move(m));
    }
    return moons;
}

// Note texts shared by Jupiter's moons. Europa alone spells out a longer note of its own.
constexpr std::string_view kGalilean = "Galilean Satellite";
constexpr std::string_view kLesser = "Lesser Satellite";

// clang-format off
constexpr MoonRow kMarsMoons[] = {
    {"Phobos", 0.000063f, 13, 0, 1900, 1.08f, ""},
    {"Deimos", 0.000156f, 8, 0, 1750, 1.79f, ""},
};

// "Amalthea" stands twice, with different orbits: kept as the table has it.
constexpr MoonRow kJupiterMoons[] = {
    {"Io", 0.00281f, 1821, 0.0893f, 3530, 0.04f, kGalilean},
    {"Europa", 0.0045f, 1565, 0.0479f, 2990, 0.47f,
     "Galilean Satellite, might have underground oceans."},
    {"Ganymede", 0.0072f, 2634, 0.1482f, 1940, 0.195f, kGalilean},
    {"Callisto", 0.0126f, 2403, 0.1076f, 1851, 0.281f, kGalilean},
    {"Metis", 0.00085f, 20, 0, 0, 0, kLesser},
    {"Adrastea", 0.00086f, 10, 0, 0, 0, kLesser},
    {"Amalthea", 0.00121f, 131, 0, 0, 0.4f, kLesser},
    {"Thebe", 0.00148f, 50, 0, 0, 0.8f, kLesser},
    {"Leda", 0.07396f, 5, 0, 0, 27, kLesser},
    {"Amalthea", 0.0766f, 85, 0, 0, 28, kLesser},
    {"Lysithea", 0.0782f, 12, 0, 0, 29, kLesser},
    {"Elara", 0.0783f, 40, 0, 0, 28, kLesser},
    {"Ananke", 0.142f, 10, 0, 0, 147, kLesser},
    {"Carme", 0.1507f, 15, 0, 0, 163, kLesser},
    {"Pasiophae", 0.157f, 18, 0, 0, 148, kLesser},
    {"Sinope", 0.158f, 14, 0, 0, 153, kLesser},
};

constexpr MoonRow kSaturnMoons[] = {
    {"Mimas", 0.00124f, 198.8f, 0.00004f, 1140, 1.53f, ""},
    {"Enceladus", 0.00159f, 249.1f, 0.00007f, 1120, 0.02f, ""},
    {"Tethys", 0.00196f, 529.9f, 0.00062f, 1000, 1.09f, ""},
    {"Dione", 0.00252f, 560, 0.00105f, 1440, 0.02f, ""},
    {"Rhea", 0.00352f, 764, 0.00231f, 1240, 0.35f, ""},
    {"Titan", 0.00815f, 2575, 0.13455f, 1881, 0.33f, ""},
    {"Hyperion", 0.00987f, 185, 0, 0, 0.43f, ""},
    {"Iapetus", 0.02374f, 718, 0.00159f, 1020, 7.52f, ""},
    {"Pan", 0.00089f, 10, 0, 0, 0, ""},
    {"Atlas", 0.00092f, 18.5f, 0, 0, 0, ""},
    {"Prometheus", 0.00093f, 74, 0, 270, 0, ""},
    {"Pandora", 0.00095f, 55, 0, 420, 0, ""},
    {"Epimetheus", 0.001f, 69, 0, 630, 0.34f, ""},
    {"Janus", 0.00101f, 99.3f, 0, 650, 0.14f, ""},
    {"Calypso", 0.00196f, 15, 0, 0, 0, ""},
    {"Telesto", 0.00196f, 15, 0, 0, 0, ""},
    {"Helene", 0.00252f, 16, 0, 0, 0.2f, ""},
    {"Phoebe", 0.08635f, 115, 0, 0, 175.3f, ""},
};

// The five larger moons come first and the small inner ones after, even though the inner ones
// orbit closer (Cordelia at 0.00033 AU against Miranda's 0.00087 AU).
constexpr MoonRow kUranusMoons[] = {
    {"Miranda", 0.00087f, 240, 0.00007f, 1200, 4.22f, ""},
    {"Ariel", 0.00127f, 581.1f, 0.00135f, 1670, 0.31f, ""},
    {"Umbriel", 0.00177f, 584.7f, 0.00117f, 1400, 0.36f, ""},
    {"Titania", 0.00291f, 788.9f, 0.00353f, 1710, 0.1f, ""},
    {"Oberon", 0.00388f, 761.4f, 0.00301f, 1630, 0.1f, ""},
    {"Cordelia", 0.00033f, 13, 0, 0, 0.1f, ""},
    {"Ophelia", 0.00036f, 16, 0, 0, 0.1f, ""},
    {"Bianca", 0.00039f, 22, 0, 0, 0.2f, ""},
    {"Cressida", 0.00041f, 33, 0, 0, 0, ""},
    {"Desdemona", 0.00042f, 29, 0, 0, 0.2f, ""},
    {"Juliet", 0.00043f, 42, 0, 0, 0.1f, ""},
    {"Portia", 0.00044f, 55, 0, 0, 0.1f, ""},
    {"Rosalind", 0.00047f, 29, 0, 0, 0.3f, ""},
    {"Belinda", 0.0005f, 34, 0, 0, 0, ""},
    {"Puck", 0.00057f, 77, 0, 0, 0.3f, ""},
};

// Only Triton has a mass and density here; the other rows give 0 for both.
constexpr MoonRow kNeptuneMoons[] = {
    {"Naiad", 0.00032f, 29, 0, 0, 4.74f, ""},
    {"Thalassa", 0.00033f, 40, 0, 0, 0.21f, ""},
    {"Despina", 0.00035f, 74, 0, 0, 0.07f, ""},
    {"Galatea", 0.00041f, 79, 0, 0, 0.05f, ""},
    {"Larissa", 0.00049f, 104, 0, 0, 0.2f, ""},
    {"Proteus", 0.00078f, 218, 0, 0, 0.55f, ""},
    {"Triton", 0.00237f, 1352.6f, 0.02147f, 2054, 156.834f, ""},
    {"Neried", 0.03676f, 170, 0, 0, 7.23f, ""},
};
// clang-format on

}  // namespace

// Positional row: orbit 0.386 AU, radius 2440 km, day length 1407.6 hours, inclination 7,
// eccentricity 0.2056. The atmosphere's hydrogen and helium shares add to 100.
CPlanet BuildMercury() {
    CPlanet p = FromRow({"Mercury", "BARREN", 0.386f, 2440, 0.3302f, 5427, 3.7f, 4.3f, 1407.6f,
                         47.89f, 7, 0.2056f});
    SetClimate(p, -180, 430, 0);
    p.atmosphere.density = 1;
    p.atmosphere.hydrogen = 2;
    p.atmosphere.helium = 98;
    return p;
}

CPlanet BuildVenus() {
    CPlanet p = FromRow({"Venus", "BARREN", 0.722f, 6052, 4.869f, 5204, 8.87f, 10.36f, 5832.5f,
                         35.02f, 3.4f, 0.0068f});
    // Climate min, max and average of 464, 480 and 464.
    SetClimate(p, 464, 480, 464);
    p.atmosphere.density = 2;
    p.atmosphere.carbonDioxide = 96;
    p.atmosphere.nitrogen = 3.5f;
    p.atmosphere.helium = 0.01f;
    p.standingWater = 0.01f;
    p.notes = "Wind speeds are 0.3 to 1.0 meters a second (surface)";
    return p;
}

// The only body with a biosphere and a civilization. Its race1 name "Humans" matches the
// civilization's name and the Sun's controllingEntity.
CPlanet BuildEarth() {
    CPlanet p = FromRow(
        {"Earth", "EARTHLIKE", 1, 6378, 5.9736f, 5520, 9.78f, 11.186f, 23.44f, 29.79f, 0, 0.0167f});
    SetClimate(p, -55, 70, 14.5f);
    p.atmosphere.density = 2;
    p.atmosphere.nitrogen = 78.1f;
    p.atmosphere.oxygen = 20.9f;
    p.atmosphere.carbonDioxide = 0.05f;
    p.atmosphere.helium = 0.01f;
    p.atmosphere.ozone = 1;
    p.standingWater = 70;
    p.waterVapor = 1;
    p.notes = "Wind speeds from 0 to 100 meters a second.";

    // The biosphere is reached through Edit(), which returns the writable record that the
    // following lines fill in.
    CBiosphere& b = p.biosphere.Edit();
    b.present = 1;
    b.singleCelled = b.simpleInvertebrates = b.advancedInvertebrates = 1;
    b.simplePlants = b.advancedPlants = 1;
    b.simpleVertebrates = b.advancedVertebrates = 1;
    b.wildlifeDanger = 6;
    b.race1 = "Humans";
    b.biologyNotes =
        "All life forms on Earth have DNA, but are very different due to a long evolution.";

    // Dereferencing is sound here because SampleCivilization returns Humans() for exactly this
    // index and never nothing. Humans() sets no history, so it is filled in through Edit() right
    // after.
    p.civilization = *SampleCivilization(kFirstSampleCivilization);
    p.civilization.Edit().shortHistory =
        "Humans are plagued by internal conflicts and wars. Large groups have a tendency to be "
        "surpressed by a few powerful individuals.";
    return p;
}

// A moon of Earth, so isMoon is set by hand; its orbitRadius of 0.0026 AU is its distance around
// Earth, and it is appended right after Earth.
CPlanet BuildMoon() {
    CPlanet p = FromRow({"Moon", "BARREN", 0.0026f, 1738, 0.07349f, 3340, 1.62f, 2.38f, 6.68f,
                         1.023f, 5.145f, 0.0549f});
    p.isMoon = 1;
    SetClimate(p, -155, 105, 0);
    p.notes = "Earth's only moon, has been walked upon by human beings.";
    return p;
}

// The atmosphere shares are given only to two decimals; a total of 100 is not enforced anywhere
// here.
CPlanet BuildMars() {
    CPlanet p = FromRow({"Mars", "BARREN", 1.52f, 3394, 0.6419f, 3933, 3.69f, 5.03f, 23.98f, 24.13f,
                         1.85f, 0.0934f});
    SetClimate(p, -120, 25, 0);
    p.atmosphere.density = 2;
    p.atmosphere.carbonDioxide = 95.3f;
    p.atmosphere.nitrogen = 2.7f;
    p.atmosphere.oxygen = 0.13f;
    return p;
}

// Here the row's second number, 2, is the belt's inner edge and the first, 4, its outer edge, both
// in AU.
CPlanet BuildAsteroidBelt() {
    // An asteroid field keeps its outer orbit in orbitRadius and its inner one in
    // equatorialRadius.
    return FromRow({"Asteroid Field", "ASTEROIDS", 4, 2, 0, 0, 0, 0, 0, 0, 0, 0});
}

// Jupiter is the only body here given highRadiation; it and the other three giants are given
// rings.
CPlanet BuildJupiter() {
    CPlanet p = FromRow({"Jupiter", "GAS-GIANT", 5.189f, 71492, 1898.6f, 1326, 23.12f, 59.5f,
                         9.925f, 13.07f, 1.305f, 0.04845f});
    SetClimate(p, -144, 35000, 0);
    p.atmosphere.density = 2;
    p.atmosphere.hydrogen = 89;
    p.atmosphere.helium = 11;
    p.atmosphere.ammonia = 0.02f;
    p.atmosphere.methane = 0.02f;
    p.rings = 1;
    p.highRadiation = 1;
    return p;
}

CPlanet BuildSaturn() {
    CPlanet p = FromRow({"Saturn", "GAS-GIANT", 9.514f, 60268, 568.46f, 687, 8.96f, 35.5f, 10.5f,
                         9.66f, 2.489f, 0.05565f});
    // A single temperature stands for min, max and average.
    SetClimate(p, -175.5f, -175.5f, -175.5f);
    p.atmosphere.density = 2;
    p.atmosphere.hydrogen = 94;
    p.atmosphere.helium = 6;
    p.atmosphere.ammonia = 0.01f;
    p.atmosphere.methane = 0.01f;
    p.rings = 1;
    return p;
}

CPlanet BuildUranus() {
    CPlanet p = FromRow({"Uranus", "GAS-GIANT", 19.131f, 25559, 86.83f, 1318, 8.69f, 21.3f, 17.24f,
                         5.48f, 0.773f, 0.04724f});
    SetClimate(p, -215.5f, -215.5f, -215.5f);
    p.atmosphere.density = 2;
    p.atmosphere.hydrogen = 85;
    p.atmosphere.helium = 12;
    p.atmosphere.methane = 3;
    p.rings = 1;
    return p;
}

CPlanet BuildNeptune() {
    CPlanet p = FromRow({"Neptune", "GAS-GIANT", 29.98f, 24766, 102.43f, 1638, 11, 23.5f, 16.11f,
                         4.75f, 1.773f, 0.00858f});
    SetClimate(p, -215.5f, -215.5f, -215.5f);
    p.atmosphere.density = 2;
    p.atmosphere.hydrogen = 85;
    p.atmosphere.helium = 13;
    p.atmosphere.methane = 2;
    p.rings = 1;
    return p;
}

// Pluto's nitrogen and methane are split 50 each; its notes name both gases.
CPlanet BuildPluto() {
    CPlanet p = FromRow({"Pluto", "BARREN", 39.423f, 1137, 0.0125f, 2050, 0.66f, 1.1f, 153.29f,
                         4.75f, 17.15f, 0.2482f});
    SetClimate(p, -223.5f, -223.5f, -223.5f);
    p.atmosphere.density = 1;
    p.atmosphere.nitrogen = 50;
    p.atmosphere.methane = 50;
    p.notes = "Pluto's atmosphere is made up of Methane (CH4) and Nitrogen (N2).";
    return p;
}

// Day length, orbit speed and eccentricity are 0. Charon is appended directly after Pluto, which
// marks it as Pluto's moon.
CPlanet BuildCharon() {
    CPlanet p =
        FromRow({"Charon", "BARREN", 0.00013f, 586, 0.0017f, 1800, 0.21f, 0.58f, 0, 0, 96.56f, 0});
    p.isMoon = 1;
    return p;
}

// Each call builds a fresh vector from its table, so callers may move from the result freely.
std::vector<CPlanet> BuildMarsMoons() { return FromMoonRows(kMarsMoons); }
std::vector<CPlanet> BuildJupiterMoons() { return FromMoonRows(kJupiterMoons); }
std::vector<CPlanet> BuildSaturnMoons() { return FromMoonRows(kSaturnMoons); }
std::vector<CPlanet> BuildUranusMoons() { return FromMoonRows(kUranusMoons); }
std::vector<CPlanet> BuildNeptuneMoons() { return FromMoonRows(kNeptuneMoons); }

// Has no name. equatorialRadius 9.5 matches the 9.5 × 10^8 km length the notes give, and mass 2000
// (×10^24 kg) is about Jupiter's 1898.6 in BuildJupiter.
CPlanet BuildRingConstruct() {
    CPlanet p;
    p.type = "GIANT-CONSTRUCT";
    p.orbitRadius = 1;
    p.equatorialRadius = 9.5f;
    p.dayLength = 30;
    p.mass = 2000;
    p.surfaceGravity = 9.73f;
    p.notes =
        "A ring at 1 AU: the circumference of that orbit, 2 pi times 1.496 x 10^8 km, is just "
        "under 9.5 x 10^8 km. Its mass, about one Jupiter, is what a band of that length, a "
        "million km wide and a few hundred metres thick needs; its spin gives near Earth "
        "gravity on the inner face.";
    return p;
}

// Overwrites in place: star 0 and the body list are replaced, so whatever the system held before
// is lost.
void ApplySolPrototype(CStarSystem& system) {
    CStar& sun = system.stars[0];
    // Resetting to a default CStar first keeps any field of the old star that is not set below
    // from surviving.
    sun = CStar{};
    sun.stellarType = kMainSequence;
    sun.spectralClass = 'G';
    sun.starName = "Sol";
    sun.mass = 1.989f;
    sun.description =
        "The sun is at present 75% hydrogen and 25% helium by mass, or 92.1% hydrogen and 7.8% "
        "helium by number of atoms. The sun is also the largest object in Sol system, containing "
        "more than 99.8% of the total mass.";
    sun.controllingEntity = "Humans";
    sun.systemName = "Sol";
    system.stars.ResetCompanions();

    BodyList& bodies = system.bodies;
    bodies.ResetToConstructSlots();
    // Takes each group by value and moves its bodies into the list, so the temporary vectors below
    // are consumed rather than copied twice.
    auto append = [&bodies](std::vector<CPlanet> more) {
        for (CPlanet& body : more) bodies.push_back(std::move(body));
    };
    // The order here is the final body order: 5 + 2 + 2 + 16 + 1 + 18 + 1 + 15 + 1 + 8 + 2 gives
    // the 71 bodies after the construct slots.
    append({BuildMercury(), BuildVenus(), BuildEarth(), BuildMoon(), BuildMars()});
    append(BuildMarsMoons());
    append({BuildAsteroidBelt(), BuildJupiter()});
    append(BuildJupiterMoons());
    append({BuildSaturn()});
    append(BuildSaturnMoons());
    append({BuildUranus()});
    append(BuildUranusMoons());
    append({BuildNeptune()});
    append(BuildNeptuneMoons());
    append({BuildPluto(), BuildCharon()});
}

}  // namespace orvane
