/*
 * Builds a random star system: a main star, up to two companions and, only for a main star from
 * kDwarf to kSuperGiant, a run of body slots. Each slot becomes an asteroid field, an outstation,
 * or a planet followed by its moons and orbital stations. Every step draws from the one
 * RandomSource in the GenerationContext, so the order of calls fixes which number each value gets.
 * Bodies are gathered in a per-thread buffer and then moved in behind the construct slots that the
 * body list keeps.
 */
#include "generators/system_generator.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "generators/civilizations.h"
#include "model/text_fields.h"

namespace orvane {

namespace {

// A value printed without decimals and read back: the nearest integer, halves to even, as the
// file writer prints it.
int Near(double v) {
    std::string text;
    LineWriter(text).BareFixed(v, 0);
    return ParseInteger(text);
}

// Compares a draw read as a percentage with one decimal: with p 70, a draw of 699 passes and 700
// does not.
bool With(RandomSource& random, double p) { return random.Draw() / 10.0 < p; }

// Gives kNoSpectralClass for no sun and for types past kSuperGiant. Otherwise the letter comes
// from a rounded tenth of one draw: 655 gives 65.5, rounded to 66, so 'G'. It may lower
// stellarType to kMainSequence, so callers store the type only after this call.
char SpectralClassFor(int& stellarType, RandomSource& random) {
    if (stellarType == kNoSun || stellarType > kSuperGiant) return kNoSpectralClass;
    const int s = Near(0.1 * random.Draw());
    const char letter = s < 10   ? 'O'
                        : s < 20 ? 'B'
                        : s < 40 ? 'A'
                        : s < 60 ? 'F'
                        : s < 70 ? 'G'
                        : s < 85 ? 'K'
                                 : 'M';
    // There are no orange or red dwarfs of the two smallest kinds here.
    if ((letter == 'K' || letter == 'M') && (stellarType == kDwarf || stellarType == kSubDwarf)) {
        stellarType = kMainSequence;
    }
    return letter;
}

// stellarType must index the ten-entry table. The draw comes before the kNoSun check, so every
// call uses exactly one draw.
float StarMass(int stellarType, RandomSource& random) {
    static constexpr double kBaseMass[] = {0, 0, 0.2, 1.5, 3, 5, 6, 8, 6, 7};
    const double mass = 0.001 * random.Draw() + kBaseMass[stellarType];
    return stellarType == kNoSun ? 0.0f : float(mass);
}

// Companions never stay no sun or past kSuperGiant, so they always have a spectral letter. The
// distance is 3 AU plus a fiftieth of a draw: a draw of 500 gives 13 AU.
CStar GenerateCompanion(const std::string& systemName, const char* suffix, RandomSource& random) {
    CStar star;
    int t = Near(0.01 * random.Draw());
    if (t == kNoSun || t > kSuperGiant) t = kMainSequence;
    star.spectralClass = SpectralClassFor(t, random);
    star.stellarType = t;
    star.rotationY = float(0.35 * random.Draw());
    star.rotationZ = float(0.35 * random.Draw());
    star.distanceAU = float(3 + 0.02 * random.Draw());
    star.starName = systemName + suffix;
    star.mass = StarMass(t, random);
    return star;
}

// Reads the draw as thousandths of the span: on the default box from -50 to 50, a draw of 250
// gives -25.
float InBox(float lo, float hi, RandomSource& random) {
    return float(lo + (double(hi) - lo) * random.Draw() / 1000.0);
}

void GenerateMainStar(CStar& star, const CoordinateBox& box, RandomSource& random) {
    star = CStar{};
    int t = Near(0.01 * random.Draw());
    if (t > kBlackHole) t = kMainSequence;
    // && skips the With draw unless the type is no sun or past kSuperGiant, so the number of draws
    // used here varies.
    if ((t == kNoSun || t > kSuperGiant) && With(random, 70)) t = kMainSequence;
    if (With(random, 40)) t = kMainSequence;
    star.spectralClass = SpectralClassFor(t, random);
    star.stellarType = t;
    star.mass = StarMass(t, random);
    star.x = InBox(box.minX, box.maxX, random);
    star.y = InBox(box.minY, box.maxY, random);
    star.z = InBox(box.minZ, box.maxZ, random);
    star.systemName = RandomName(random);
    star.starName = star.systemName;
}

// A first draw in its top percentage ranges gives 12, 11 or 10 slots; otherwise a second draw in
// hundreds sets the count. A p of 92 gives 11, which a supergiant cuts to 3; negative counts
// become 0.
int SlotCount(int stellarType, RandomSource& random) {
    const int p = random.Draw() / 10;
    int n = p > 95 ? 12 : p > 90 ? 11 : p > 80 ? 10 : random.Draw() / 100;
    if (stellarType == kSuperGiant) n -= 8;
    if (stellarType == kGiant || stellarType == kBrightGiant) n -= 4;
    return std::max(n, 0);
}

// Appends the moons and orbital stations of the planet at bodies[planetIndex].
void AppendSatellites(GenerationContext& ctx, std::vector<CPlanet>& bodies,
                      std::size_t planetIndex) {
    // Copies: appending may move the planet.
    const float orbitRadius = bodies[planetIndex].orbitRadius;
    const float radius = bodies[planetIndex].equatorialRadius;
    // Planets inside 0.8 AU get no satellites and use no draws.
    if (orbitRadius < 0.8f) return;
    int m = ctx.random.Draw() / 100;
    // Small planets get none. Mid-size ones lose five, so a draw of 730 (7) gives 2 at radius
    // 5000, and a negative count runs the loop zero times. Large planets double it to 14.
    if (radius < 3000) {
        m = 0;
    } else if (radius < 10000) {
        m -= 5;
    } else {
        m *= 2;
    }
    const CStar unused;  // moon and station orbits do not depend on the star
    for (int i = 0; i < m; ++i) {
        CPlanet satellite;
        // Draws below 980 make a moon and the rest make a station; both are flagged isMoon.
        if (ctx.random.Draw() / 10 < 98) {
            satellite = GenerateMoon(ctx, RandomOrbitRadius("MOON", unused, ctx.random));
        } else {
            satellite = GenerateStation(ctx.random,
                                        RandomOrbitRadius("ORBITALSTATION", unused, ctx.random));
            satellite.name += "Station";
        }
        satellite.isMoon = 1;
        bodies.push_back(std::move(satellite));
    }
}

}  // namespace

void GenerateRandomSystem(GenerationContext& ctx, CStarSystem& system, const CoordinateBox& box) {
    RandomSource& random = ctx.random;
    CStar& main = system.stars[0];
    GenerateMainStar(main, box, random);

    system.stars.ResetCompanions();
    // A second companion is only tried after a first one was made.
    if (random.Draw() / 10 > 60) {
        system.stars[1] = GenerateCompanion(main.systemName, " A", random);
        if (random.Draw() / 10 > 80) {
            system.stars[2] = GenerateCompanion(main.systemName, " B", random);
        }
    }

    // The bodies after the construct slots are gathered in a reused buffer and then moved into
    // the list at once, which then holds exactly their number: a large map holds millions of
    // bodies, and a list grown one body at a time would carry up to twice the room it needs.
    system.bodies.resize(std::min<std::size_t>(system.bodies.size(), kConstructSlots));
    thread_local std::vector<CPlanet> bodies;
    // Clearing keeps the capacity from earlier systems on this thread. It also drops the
    // moved-from bodies left behind by the last insert.
    bodies.clear();
    if (main.stellarType >= kDwarf && main.stellarType <= kSuperGiant) {
        const int slots = SlotCount(main.stellarType, random);
        for (int i = 0; i < slots; ++i) {
            const int q = random.Draw() / 10;
            if (q < 5) {
                bodies.push_back(GenerateAsteroidField(ctx));
            } else if (q == 5) {
                CPlanet station =
                    GenerateStation(random, RandomOrbitRadius("OUTSTATION", main, random));
                station.name += "Outstation";
                bodies.push_back(std::move(station));
            } else {
                bodies.push_back(GenerateRandomPlanet(ctx, main));
                // The satellites of the planet just pushed are appended directly after it, so each
                // planet is followed by its own moons and stations.
                AppendSatellites(ctx, bodies, bodies.size() - 1);
            }
        }
    }
    system.bodies.insert(system.bodies.end(), std::make_move_iterator(bodies.begin()),
                         std::make_move_iterator(bodies.end()));
}

CPlanet GenerateAsteroidField(GenerationContext& ctx) {
    RandomSource& random = ctx.random;
    CPlanet field;
    field.type = kAsteroidsType;
    // equatorialRadius holds the inner orbit, orbitRadius the outer one.
    field.equatorialRadius = float(1 + 0.01 * random.Draw());
    {
        const int r = random.Draw();
        // The outer edge lies 1 AU plus four thousandths of a draw beyond the inner one: an inner
        // edge of 3 and a draw of 500 give 6.
        field.orbitRadius = float(field.equatorialRadius + 1 + 0.003 * r + 0.001 * r);
    }
    const double average = -100 + 0.1 * random.Draw();
    field.climateAverage = float(average);
    field.climateMin = float(std::max(average - 0.2 * random.Draw(), -270.0));
    field.climateMax = float(average + 0.2 * random.Draw());
    double density = random.Full() + 200;
    // A density of 9200 becomes 4600. A density of 25200 halves to 12600 and is then set to 6000.
    if (density > 7000) density /= 2;  // halves keep their .5
    if (density > 10000) density = 6000;
    field.meanDensity = float(density);
    field.highRadiation = With(random, 10);
    field.meteorStorms = With(random, 5);
    field.mass = float(field.equatorialRadius * 0.01 * random.Draw() * 0.0008333333333333334);
    field.name = RandomName(random);
    field.orbitStartAngle = float(0.35 * random.Draw());
    field.orbitInclination = float(0.005 * random.Draw());
    field.orbitSpeed = float(0.03 * random.Draw());

    field.civilization = SharedEmptyCivilization();
    static constexpr double kThreshold[] = {0.001, 0.01, 0.1, 1};
    const int level = ctx.civDensity;
    // The range check keeps level - 1 inside the four thresholds.
    if (level >= kCivLow && level <= kCivCrowded && random.Draw() / 10.0 <= kThreshold[level - 1]) {
        field.civilization = GenerateCivilization(field, true, random);
        field.biosphere.Edit().race1 = field.civilization->name;
    }
    return field;
}

CPlanet GenerateStation(RandomSource& random, float orbitRadius) {
    CPlanet station;
    const int shape = random.Draw() / 100;
    static constexpr std::string_view kShapeByDraw[] = {"SPHERE", "TORUS", "CYLINDER", "NO_GRAV"};
    // A draw of 250 gives 2, CYLINDER; shapes 4 and above give DISK_CYLINDER.
    station.type = shape < 4 ? kShapeByDraw[shape] : "DISK_CYLINDER";
    station.orbitRadius = orbitRadius;
    station.dayLength = float(0.05 * random.Draw());
    station.meanDensity = float(random.Full() + 500);
    station.highRadiation = With(random, 10);
    station.meteorStorms = With(random, 5);
    station.name = RandomName(random);
    station.orbitInclination = float(0.005 * random.Draw());
    station.orbitSpeed = float(0.03 * random.Draw());

    // The station's people: a crew and the whole population living aboard.
    CCivilization& people = station.civilization.Edit();
    people.name = RandomName(random);
    people.populationPlanet = 20 + 0.2 * random.Draw();
    // With 40 aboard and a draw of 50, a growth of 0.1 gives 240 people in the system, while
    // NO_GRAV gives 50.
    const double growth = station.type == "NO_GRAV" ? 0.005 : 0.1;
    people.populationSystem = people.populationPlanet * (1 + growth * random.Draw());
    return station;
}

}  // namespace orvane
