/*
 * Builds one world of a given type through a fixed sequence of steps: size, tilt and day,
 * atmosphere, climate, physics, hazards, water, name, life and civilization. Each step draws from
 * a Dice that wraps the context's RandomSource. The numbers that differ by type sit in kRules, one
 * row per World in enum order; the formulas that differ sit in per-step switches. Since all steps
 * share one source, reordering steps or adding a draw shifts every later value. The public
 * functions map a type to Generate, and RandomWorldType with RandomOrbitRadius picks a type and an
 * orbit for random planets.
 */
#include "generators/world_generator.h"

#include <algorithm>
#include <cmath>

#include "generators/civilizations.h"

namespace orvane {

namespace {

// RulesOf indexes kRules by these values, so this order and the table's row order must stay in
// step.
enum class World { Barren, GasGiant, Inferno, Forest, Earthlike, Desert, Arctic, Ocean, Moon };

enum class Gases { Rocky, Earth, Ocean, Inferno, GasGiant };

// The numbers that differ between the world types; the formulas that differ are in the
// switches below. Percentages are "set with p %" (x < p) unless noted.
struct WorldRules {
    std::string_view type;
    // Percent chance of no axial tilt; a world with no tilt gets day length 0.
    float noTilt;
    Gases gases;
    float toxic, contaminants, ozone, winds, clouds;  // ozone < 0: always present
    bool ozoneNeedsLowCO2;
    float volcanic, radiation, meteors, tectonic;
    float waterVapor;
    double civThreshold[4];  // x <= T for density 1 to 4; negative: never
    bool civNeedsAirAndWater;
};

// With a negative threshold, DrawCivilization returns before taking its draw.
constexpr double kNever = -1.0;

// One row per World, in its order; the last row is the moon's.
// clang-format off
constexpr WorldRules kRules[] = {
    {"BARREN",    2, Gases::Rocky,    10, 50, 10, 30, 40, true,  15, 10, 5, 20, 0,
     {0.001, 0.01, 0.1, 5}, true},
    {"GAS-GIANT", 2, Gases::GasGiant, 10, 50, 0, 30, 0,   false, 0, 40, 5, 0,   0,
     {0.00001, 0.0001, 0.01, 0.01}, false},
    {"INFERNO",   2, Gases::Inferno,  10, 0, 0, 80, 70,   false, 15, 10, 5, 20, 0,
     {kNever, kNever, kNever, kNever}, false},
    {"FOREST",    2, Gases::Earth,    10, 50, 80, 5, 20,  true,  15, 10, 5, 20, 0.1f,
     {1, 5, 40, 80}, false},
    {"EARTHLIKE", 0, Gases::Earth,    10, 30, 90, 10, 20, true,  15, 10, 5, 20, 0.1f,
     {1, 5, 50, 95}, false},
    {"DESERT",    2, Gases::Rocky,    10, 50, 0, 80, 0,   false, 15, 10, 5, 20, 0,
     {kNever, kNever, kNever, kNever}, false},
    {"ARCTIC",    2, Gases::Rocky,    10, 5, 0, 5, 0,     false, 0, 10, 5, 20,  0,
     {kNever, kNever, kNever, kNever}, false},
    {"OCEAN",     0, Gases::Ocean,    10, 50, -1, 30, 40, false, 15, 10, 5, 20, 1.0f,
     {0.001, 0.01, 1, 10}, false},
    {"BARREN",    2, Gases::Rocky,    10, 50, 0, 1, 1,    false, 0, 10, 5, 0,   0,
     {0.0001, 0.001, 0.01, 5}, true},
};
// clang-format on

const WorldRules& RulesOf(World w) { return kRules[static_cast<int>(w)]; }

// Holds the shared RandomSource by reference, so its draws interleave with those taken directly on
// ctx.random, such as RandomName's. Present draws its own x after its value argument was computed:
// Present(v, 90) zeroes v when x is below 10.
class Dice {
public:
    explicit Dice(RandomSource& random) : m_random(random) {}
    int R() { return m_random.Draw(); }
    // "set with p %": a fresh x = 0.1 r below p.
    bool With(double p) { return R() / 10.0 < p; }
    // "set at p %": a fresh x at most p.
    bool At(double p) { return R() / 10.0 <= p; }
    // A gas share "present with p %" keeps its value unless a fresh x falls below 100 - p.
    float Present(double value, double p) { return R() / 10.0 < 100.0 - p ? 0.0f : float(value); }

private:
    RandomSource& m_random;
};

// Gas giants inside 15 AU are larger: a draw of 500 gives 70000 there and 35000 beyond. The
// default case gives 6000 for a draw of 600.
float EquatorialRadius(World w, float d, Dice& dice) {
    switch (w) {
        case World::Earthlike:
        case World::Ocean:
            return 3000.0f + 4.0f * dice.R();
        case World::GasGiant:
            return d < 15.0f ? 40000.0f + 60.0f * dice.R() : 20000.0f + 30.0f * dice.R();
        case World::Moon:
            return 100.0f + 2.5f * dice.R();
        default:
            return 1000.0f + dice.R() * 100.0f / 12.0f;
    }
}

// A barren world of radius 2500 gets class 1, and an inferno of 5000 gets class 2. Forests skip
// class 1, and the moon never gets above 1.
int AtmosphereClass(World w, float R) {
    switch (w) {
        case World::Inferno:
            return R <= 2500 ? 0 : R <= 4500 ? 1 : R <= 8000 ? 2 : 3;
        case World::Desert:
        case World::Ocean:
            return R <= 2000 ? 1 : R <= 8000 ? 2 : 3;
        case World::Barren:
        case World::Arctic:
            return R <= 1800 ? 0 : R <= 3000 ? 1 : R <= 8000 ? 2 : 3;
        case World::Forest:
            return R <= 2000 ? 0 : R <= 8000 ? 2 : 3;
        case World::Earthlike:
        case World::GasGiant:
            return 2;
        case World::Moon:
            return R > 2000 ? 1 : 0;
    }
    return 0;
}

// Rocky and ocean worlds: each share takes a part of what the earlier ones left.
void RockyGases(CAtmosphere& a, bool ocean, Dice& dice) {
    a.nitrogen = dice.Present(0.1 * dice.R(), 90);
    double s = a.nitrogen;
    // Each share is a draw in thousandths of what the earlier shares left: with nitrogen at 50, a
    // draw of 400 offers ammonia 20. Shares zeroed by Present leave their room free. Ocean worlds
    // always keep carbon dioxide and oxygen and skip those presence draws.
    auto share = [&] { return (100.0 - s) * 0.001 * dice.R(); };
    a.ammonia = dice.Present(share(), 50);
    s += a.ammonia;
    a.carbonDioxide = ocean ? float(share()) : dice.Present(share(), 90);
    s += a.carbonDioxide;
    a.chlorine = dice.Present(share(), 40);
    s += a.chlorine;
    a.methane = dice.Present(share(), 60);
    s += a.methane;
    if (ocean) {
        a.oxygen = float(share());
    } else {
        a.oxygen = dice.Present(share(), 50);
        // The oxygen draws happen first, so the draw count does not depend on methane.
        if (a.methane > 0) a.oxygen = 0;
    }
}

void DrawGases(Gases rule, CAtmosphere& a, Dice& dice) {
    switch (rule) {
        case Gases::Rocky:
            RockyGases(a, false, dice);
            return;
        case Gases::Ocean:
            RockyGases(a, true, dice);
            return;
        case Gases::Earth:
            a.nitrogen = float(60 + 0.02 * dice.R());
            a.carbonDioxide = float((100.0 - a.nitrogen) * 0.001 * dice.R());
            a.oxygen = float((100.0 - a.nitrogen - a.carbonDioxide) * 0.001 * dice.R());
            return;
        case Gases::Inferno:
            a.carbonDioxide = float(90 + 0.01 * dice.R());
            // The two shares sum to exactly 100.
            a.nitrogen = 100 - a.carbonDioxide;
            return;
        case Gases::GasGiant: {
            a.hydrogen = float(80 + dice.R() / 65.0);
            a.helium = float((100.0 - a.hydrogen) * (0.5 + 0.0005 * dice.R()));
            double s = a.hydrogen + a.helium;
            // A share of some unnamed gas: it takes room but is stored nowhere.
            s += dice.Present((100.0 - s) * 0.001 * dice.R(), 40);
            a.ammonia = 0;
            a.methane = float((100.0 - s) * 0.001 * dice.R());
            return;
        }
    }
}

void DrawAtmosphereFlags(const WorldRules& rules, CAtmosphere& a, Dice& dice) {
    a.toxicTraceMetals = dice.With(rules.toxic);
    a.contaminants = dice.With(rules.contaminants);
    // The ocean's negative ozone sets ozone with no draw. Elsewhere the ozone draw is taken even
    // when high carbon dioxide then rules ozone out.
    if (rules.ozone < 0) {
        a.ozone = 1;
    } else {
        const bool ozone = dice.With(rules.ozone);
        a.ozone = ozone && (!rules.ozoneNeedsLowCO2 || a.carbonDioxide < 60);
    }
    a.violentWinds = dice.With(rules.winds);
    a.permanentCloudCover = dice.With(rules.clouds);
}

// K, M and unknown letters share the last line. A 'G' star at 0.5 AU gives 500.
double InfernoBase(char letter, double d) {
    switch (letter) {
        case 'O':
            return 2500 - 1000 * d;
        case 'B':
            return 1900 - 800 * d;
        case 'A':
            return 1200 - 400 * d;
        case 'F':
            return 850 - 200 * d;
        case 'G':
            return 600 - 200 * d;
        default:
            return 500 - 100 * d;
    }
}

// Spread by atmosphere class: the first value for class 0 or 1, then class 2, then class 3.
double Spread(int atmosphereClass, double thin, double normal, double dense, Dice& dice) {
    const double factor = atmosphereClass <= 1 ? thin : atmosphereClass == 2 ? normal : dense;
    return factor * dice.R();
}

void DrawClimate(World w, CPlanet& p, int atmosphereClass, float d, const CStar* star, Dice& dice) {
    // With no star (moons), k is 0 and there is no light. Otherwise a 'G' star (14) at 0.2 AU
    // gives light 350; dc never drops below kMinClimateDistance.
    const double k = star ? StarFactor(star->spectralClass) : 0;
    const double dc = std::max(d, kMinClimateDistance);
    const double light = k / (dc * dc);
    double avg = 0, s = 0;
    switch (w) {
        case World::Inferno:
            // star must be non-null here; only the moon passes none, and it never takes this case.
            // InfernoBase gets the raw distance, not dc.
            avg = InfernoBase(star->spectralClass, d) + 10 + 0.1 * dice.R();
            s = Spread(atmosphereClass, 0.1, 0.05, 0.02, dice);
            break;
        case World::Desert:
            avg = std::max(0.0, (1.5 + 0.002 * dice.R()) * light);
            s = Spread(atmosphereClass, 0.2, 0.1, 0.02, dice);
            break;
        case World::Arctic: {
            avg = std::min(0.0, -(1.5 + 0.002 * dice.R()) * light);
            s = Spread(atmosphereClass, 0.2, 0.1, 0.02, dice);
            p.climateAverage = float(std::max(avg, -273.0));
            p.climateMin = float(std::max(avg - s, -273.0));
            p.climateMax = float(std::min(std::max(avg + s, -273.0), 10.0));
            return;
        }
        case World::Earthlike:
        case World::Forest:
            avg = std::max(0.0, (1 + 0.001 * dice.R()) * light);
            s = Spread(atmosphereClass, 0.05, 0.02, 0.01, dice);
            break;
        case World::Ocean:
            avg = std::max(0.0, (1 + 0.001 * dice.R()) * light);
            s = Spread(atmosphereClass, 0.1, 0.05, 0.02, dice);
            break;
        case World::Barren: {
            // 1.1 is a double: a radius stored as the float 1.1f lies just beyond it.
            const double t0 = d > 1.1 ? light - 20.0 * d * d : light;
            // A 'G' star at 2 AU gives light 3.5 and t0 = 3.5 - 80 = -76.5. A draw of 300 doubles
            // that to -153, which stays above the class 1 floor of -200.
            const double floor = atmosphereClass <= 1 ? -200 : atmosphereClass == 2 ? -100 : -50;
            avg = std::max(floor, t0 * (1 + dice.R() / 300.0));
            s = Spread(atmosphereClass, 0.5, 0.1, 0.02, dice);
            p.climateAverage = float(avg);
            p.climateMin = float(std::max(avg - s, floor));
            p.climateMax = float(avg + s);
            return;
        }
        case World::GasGiant: {
            // Gas-giant climate ignores star and distance: the minimum falls from -100 and the
            // maximum lies up to a fifth of a draw above it.
            const double min = -100 - 0.1 * dice.R();
            const double max = min + 0.2 * dice.R();
            p.climateMin = float(min);
            p.climateMax = float(max);
            p.climateAverage = float((min + 0.1 * max) * 0.5);
            return;
        }
        case World::Moon:
            avg = -20 + 0.02 * dice.R();
            s = (atmosphereClass == 0 ? 0.1 : 0.05) * dice.R();
            p.climateAverage = float(avg);
            p.climateMin = float(std::max(avg - s, -200.0));
            p.climateMax = float(avg + s);
            return;
    }
    // Inferno, desert, forest, earthlike and ocean worlds share this symmetric spread around the
    // average.
    p.climateAverage = float(avg);
    p.climateMin = float(avg - s);
    p.climateMax = float(avg + s);
}

void DrawPhysics(World w, CPlanet& p, Dice& dice) {
    const float R = p.equatorialRadius;
    // Mass grows linearly with radius, so density falls with the square of the radius and surface
    // gravity with the radius. Escape velocity and orbitSpeed depend only on the type and this
    // draw. Because 13344 is twice 6672, escapeVelocity is √2 times orbitSpeed.
    const int r = dice.R();
    const double mass = w == World::GasGiant ? R * 0.01 * (0.5 + 0.0025 * r)
                                             : R * 0.00066666666f * (0.5 + 0.002 * r);
    p.mass = float(mass);
    const double scaled = R * 0.0002f;
    p.meanDensity = float(p.mass * 1000.0 / (scaled * scaled * scaled * 0.5236666599909464));
    p.surfaceGravity = float(p.mass * 6.672e-8 / ((R * 1e-8) * (R * 1e-7)));
    p.escapeVelocity = float(std::sqrt(p.mass * 13344 / (R * 1e-11)) * 1e-5);
    p.orbitSpeed = float(std::sqrt(p.mass * 6672 / (R * 1e-11)) * 1e-5);
}

float StandingWater(World w, Dice& dice) {
    switch (w) {
        case World::Barren:
        case World::Moon:
            return float(0.02 * dice.R());
        case World::Earthlike:
        case World::Forest:
            return float(10 + dice.R() / 12.0);
        case World::Ocean:
            // Ocean worlds get 90 plus a hundredth of a draw; types not listed hold no water.
            return float(90 + 0.01 * dice.R());
        default:
            return 0;
    }
}

// An animal branch: the simple kind at pSimple, then the advanced kind at pAdvanced, then a
// danger rating for the advanced kind.
void DrawAnimals(int& simple, int& advanced, int& danger, double pSimple, double pAdvanced,
                 Dice& dice) {
    // Advanced needs simple, and a danger rating needs advanced, so a branch that stops early uses
    // fewer draws. Both branches write wildlifeDanger, so an advanced vertebrate overwrites the
    // invertebrate rating.
    simple = dice.At(pSimple);
    if (!simple) return;
    advanced = dice.At(pAdvanced);
    if (advanced) danger = dice.R() / 100;
}

struct LifeOdds {
    double singleCelled, simpleInv, advancedInv, simplePlants, advancedPlants, simpleVert,
        advancedVert;
};

void DrawLife(CBiosphere& b, const LifeOdds& o, Dice& dice) {
    b.singleCelled = dice.At(o.singleCelled);
    DrawAnimals(b.simpleInvertebrates, b.advancedInvertebrates, b.wildlifeDanger, o.simpleInv,
                o.advancedInv, dice);
    b.simplePlants = dice.At(o.simplePlants);
    if (b.simplePlants) b.advancedPlants = dice.At(o.advancedPlants);
    // A negative simpleVert, as the ocean passes, skips vertebrates and their draws.
    if (o.simpleVert >= 0) {
        DrawAnimals(b.simpleVertebrates, b.advancedVertebrates, b.wildlifeDanger, o.simpleVert,
                    o.advancedVert, dice);
    }
}

// Reads the atmosphere class and the water share, so Generate must have set both before biology
// and civilization.
bool HasAirAndWater(const CPlanet& p) { return p.atmosphere.density != 0 && p.standingWater >= 1; }

// Earthlike and forest worlds always hold life and simple plants. Ocean, barren, moon and
// gas-giant worlds first roll for any life at all, barren and moon worlds only with air and water.
// Other types keep an empty biosphere.
void DrawBiosphere(World w, const CPlanet& p, CBiosphere& b, Dice& dice) {
    switch (w) {
        case World::Earthlike:
            b.present = 1;
            b.singleCelled = dice.At(10);
            DrawAnimals(b.simpleInvertebrates, b.advancedInvertebrates, b.wildlifeDanger, 10, 15,
                        dice);
            b.simplePlants = 1;
            b.advancedPlants = dice.At(50);
            DrawAnimals(b.simpleVertebrates, b.advancedVertebrates, b.wildlifeDanger, 15, 5, dice);
            return;
        case World::Forest:
            b.present = 1;
            b.singleCelled = dice.At(10);
            DrawAnimals(b.simpleInvertebrates, b.advancedInvertebrates, b.wildlifeDanger, 5, 5,
                        dice);
            b.simplePlants = 1;
            b.advancedPlants = 1;
            DrawAnimals(b.simpleVertebrates, b.advancedVertebrates, b.wildlifeDanger, 5, 5, dice);
            return;
        case World::Ocean:
            b.present = dice.At(1);
            if (b.present) DrawLife(b, {20, 20, 5, 10, 5, -1, -1}, dice);
            return;
        case World::Barren:
        case World::Moon:
            if (!HasAirAndWater(p)) return;
            b.present = dice.At(w == World::Moon ? 0.1 : 1);
            if (b.present) DrawLife(b, {10, 5, 5, 5, 0, 5, 5}, dice);
            return;
        case World::GasGiant:
            b.present = dice.At(0.1);
            if (b.present) DrawLife(b, {10, 10, 10, 5, 5, 0, 0}, dice);
            return;
        default:
            return;
    }
}

// Most worlds draw no life: only a biosphere with something in it is held.
void DrawBiology(World w, CPlanet& p, Dice& dice) {
    CBiosphere b;
    DrawBiosphere(w, p, b, dice);
    p.biosphere = std::move(b);
}

void DrawCivilization(World w, const WorldRules& rules, GenerationContext& ctx, CPlanet& p,
                      Dice& dice) {
    // Resetting first means every early return leaves the shared empty civilization.
    p.civilization = SharedEmptyCivilization();
    const int level = ctx.civDensity;
    if (level < kCivLow || level > kCivCrowded) return;
    const double threshold = rules.civThreshold[level - 1];
    if (threshold < 0) return;
    if (rules.civNeedsAirAndWater && !HasAirAndWater(p)) return;
    if (!dice.At(threshold)) return;
    p.civilization = GenerateCivilization(p, true, ctx.random);
    // Must run after DrawBiology, whose assignment of a whole new biosphere would otherwise erase
    // race1.
    p.biosphere.Edit().race1 = p.civilization->name;
    if (w == World::GasGiant && level < kCivCrowded) {
        p.civilization.Edit().notes =
            "Floating in the dense atmosphere of Gas-Giants, both shape and way of thought must "
            "be very alien indeed.";
    }
}

CPlanet Generate(World w, GenerationContext& ctx, float d, const CStar* star) {
    const WorldRules& rules = RulesOf(w);
    Dice dice(ctx.random);
    CPlanet p;
    p.type = rules.type;
    p.orbitRadius = d;
    p.equatorialRadius = EquatorialRadius(w, d, dice);

    p.noAxialTilt = dice.With(rules.noTilt);
    // The day is drawn even when there is no tilt, so the draw count is the same either way.
    const float day = float(0.05 * dice.R());
    p.dayLength = p.noAxialTilt ? 0.0f : day;

    const int atmosphereClass = AtmosphereClass(w, p.equatorialRadius);
    p.atmosphere.density = atmosphereClass;
    // Airless worlds skip both the gas and the flag draws.
    if (atmosphereClass != 0) {
        DrawGases(rules.gases, p.atmosphere, dice);
        DrawAtmosphereFlags(rules, p.atmosphere, dice);
    }

    DrawClimate(w, p, atmosphereClass, d, star, dice);
    DrawPhysics(w, p, dice);

    p.highRadiation = dice.With(rules.radiation);
    p.highTectonicActivity = dice.With(rules.tectonic);
    p.highVolcanicActivity = dice.With(rules.volcanic);
    p.meteorStorms = dice.With(rules.meteors);

    p.standingWater = StandingWater(w, dice);
    p.waterVapor = rules.waterVapor;

    // Draws from ctx.random directly, the same source the Dice uses.
    p.name = RandomName(ctx.random);
    if (w == World::GasGiant) p.rings = dice.With(70);
    p.orbitInclination = float(0.005 * dice.R());

    DrawBiology(w, p, dice);
    DrawCivilization(w, rules, ctx, p, dice);
    return p;
}

World WorldOf(std::string_view type) {
    // The loop stops before the moon row, so "BARREN" maps to the first row; unknown names fall
    // back to Barren as well.
    for (int i = 0; i < static_cast<int>(World::Moon); ++i) {
        if (kRules[i].type == type) return static_cast<World>(i);
    }
    return World::Barren;
}

}  // namespace

int StarFactor(char spectralClass) {
    switch (spectralClass) {
        case 'O':
            return 25;
        case 'B':
            return 21;
        case 'A':
            return 17;
        case 'F':
            return 16;
        case 'G':
            return 14;
        case 'K':
            return 13;
        default:
            return 11;
    }
}

CPlanet GenerateBarren(GenerationContext& ctx, float d, const CStar& star) {
    return Generate(World::Barren, ctx, d, &star);
}
CPlanet GenerateGasGiant(GenerationContext& ctx, float d, const CStar& star) {
    return Generate(World::GasGiant, ctx, d, &star);
}
CPlanet GenerateInferno(GenerationContext& ctx, float d, const CStar& star) {
    return Generate(World::Inferno, ctx, d, &star);
}
CPlanet GenerateForest(GenerationContext& ctx, float d, const CStar& star) {
    return Generate(World::Forest, ctx, d, &star);
}
CPlanet GenerateEarthlike(GenerationContext& ctx, float d, const CStar& star) {
    return Generate(World::Earthlike, ctx, d, &star);
}
CPlanet GenerateDesert(GenerationContext& ctx, float d, const CStar& star) {
    return Generate(World::Desert, ctx, d, &star);
}
CPlanet GenerateArctic(GenerationContext& ctx, float d, const CStar& star) {
    return Generate(World::Arctic, ctx, d, &star);
}
CPlanet GenerateOcean(GenerationContext& ctx, float d, const CStar& star) {
    return Generate(World::Ocean, ctx, d, &star);
}
CPlanet GenerateMoon(GenerationContext& ctx, float d) {
    return Generate(World::Moon, ctx, d, nullptr);
}

CPlanet GenerateWorld(GenerationContext& ctx, std::string_view type, float d, const CStar& star) {
    return Generate(WorldOf(type), ctx, d, &star);
}

std::string_view RandomWorldType(RandomSource& random) {
    // p of 0 gives ARCTIC, 49 gives BARREN and 60 gives GAS-GIANT.
    const int p = random.Draw() / 10;
    if (p < 1) return "ARCTIC";
    if (p < 50) return "BARREN";
    if (p < 53) return "DESERT";
    if (p < 54) return "EARTHLIKE";
    if (p < 55) return "FOREST";
    if (p < 97) return "GAS-GIANT";
    if (p < 98) return "OCEAN";
    return "INFERNO";
}

CPlanet GenerateRandomPlanet(GenerationContext& ctx, const CStar& star) {
    const std::string_view type = RandomWorldType(ctx.random);
    const float d = RandomOrbitRadius(type, star, ctx.random);
    return GenerateWorld(ctx, type, d, star);
}

float RandomOrbitRadius(std::string_view type, const CStar& star, RandomSource& random) {
    // One draw per call, taken before the type is checked. A forest around a type 4 star with a
    // draw of 400 lies at 400/800 + 0.5 = 1.0 AU.
    const int r = random.Draw();
    const int t = star.stellarType;
    // Divisors for small (t < 3), middle (3 to 5) and large (t > 5) stellar types.
    auto scaled = [&](double small, double middle, double large, double c) {
        const double divisor = t < 3 ? small : t <= 5 ? middle : large;
        return float(r / divisor + c);
    };
    if (type == "MOON") return float(0.000125 * r + 0.0002);
    if (type == "OUTSTATION") return float(0.3 + 0.005 * r);
    if (type == "ORBITALSTATION") return float((r + 1) * 0.001);
    // r / 25 is integer division, so gas-giant orbits step by whole AU: a draw of 130 around a
    // type 1 star gives 5 + 4 = 9.
    if (type == "GAS-GIANT") return float(r / 25 + (t < 3 ? 4.0 : t <= 5 ? 2.5 : 1.0));
    if (type == "INFERNO") return scaled(1800, 1500, 1000, 0.1);
    if (type == "FOREST" || type == "EARTHLIKE") return scaled(2000, 800, 500, 0.5);
    if (type == "DESERT") return scaled(2000, 1000, 500, 0.1);
    if (type == "ARCTIC") return scaled(1000, 700, 400, 1.0);
    // Any other text, "BARREN" included, gets this range.
    return scaled(600, 400, 200, 0.1);
}

}  // namespace orvane
