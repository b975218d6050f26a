/*
 * Maps a position in the planet editor's world prototype list to a newly built body and copies
 * that body over an existing one. Index 0 uses the general random planet generator. Indices 1 to 8
 * generate a world of one fixed type at a random orbit for that type, and index 9 generates a
 * moon. Indices 10 to 19 each call one fixed builder. The two tables below must stay in the same
 * order as WorldPrototypeNames.
 */
#include "generators/world_prototypes.h"

#include <iterator>

#include "generators/sol_prototype.h"
#include "generators/world_generator.h"

namespace orvane {

namespace {

// World types of the entries "Random Barren" to "Random Ocean", in list order.
constexpr std::string_view kRandomTypes[] = {"BARREN",    "GAS-GIANT", "INFERNO", "FOREST",
                                             "EARTHLIKE", "DESERT",    "ARCTIC",  "OCEAN"};

// Subtracting this from a list index gives the kRandomTypes position, e.g. index 4 gives 3, which
// is "FOREST".
constexpr int kFirstRandomType = 1;
constexpr int kRandomMoon = 9;
// Index 10 maps to kSolBodies[0] (BuildMercury) and index 19 to kSolBodies[9] (BuildMoon).
constexpr int kFirstSolBody = 10;

using SolBuilder = CPlanet (*)();
// Order must match the names from "Mercury" to "Moon" in WorldPrototypeNames.
constexpr SolBuilder kSolBodies[] = {BuildMercury, BuildVenus,  BuildEarth,  BuildMars,
                                     BuildJupiter, BuildSaturn, BuildUranus, BuildNeptune,
                                     BuildPluto,   BuildMoon};

}  // namespace

std::vector<std::string_view> WorldPrototypeNames() {
    return {"Random Planet",  "Random Barren", "Random Gas-Giant",
            "Random Inferno", "Random Forest", "Random Earthlike",
            "Random Desert",  "Random Arctic", "Random Ocean",
            "Random Moon",    "Mercury",       "Venus",
            "Earth",          "Mars",          "Jupiter",
            "Saturn",         "Uranus",        "Neptune",
            "Pluto",          "Moon"};
}

bool ApplyWorldPrototype(CPlanet& body, int listIndex, const CStar& mainStar,
                         RandomSource& random) {
    GenerationContext ctx{random, kCivLow};
    // Both offsets are computed up front and may be negative; each branch checks its own range
    // before indexing.
    const int typeIndex = listIndex - kFirstRandomType;
    const int solIndex = listIndex - kFirstSolBody;
    CPlanet made;
    if (listIndex == 0) {
        made = GenerateRandomPlanet(ctx, mainStar);
    } else if (typeIndex >= 0 && typeIndex < static_cast<int>(std::size(kRandomTypes))) {
        const std::string_view type = kRandomTypes[typeIndex];
        made = GenerateWorld(ctx, type, RandomOrbitRadius(type, mainStar, random), mainStar);
    } else if (listIndex == kRandomMoon) {
        // The moon's size argument is 0.001 plus 0.001 times one draw of the random source.
        made = GenerateMoon(ctx, float(0.001 + 0.001 * random.Draw()));
    } else if (solIndex >= 0 && solIndex < static_cast<int>(std::size(kSolBodies))) {
        made = kSolBodies[solIndex]();
    } else {
        // Any other index, including a negative one, returns before `body` is touched.
        return false;
    }
    // The whole record is replaced, but the body keeps its place as a moon or a planet.
    made.isMoon = body.isMoon;
    body = std::move(made);
    return true;
}

}  // namespace orvane
