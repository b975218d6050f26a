// Writes the sample map that a new user opens first (res/maps/sample.str and its routes): a few
// dozen generated systems around Sol, with civilizations, asteroid fields, habitats, an
// outstation, named routes in all four colours, and the Humans of Sol with three other powers
// grown over the systems around them. The seed is fixed, so the output is the
// same on every run; the checked-in files are this program's output, and a test says so.
//   orvane_make_sample_map OUT.str

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "generators/civilizations.h"
#include "generators/powers.h"
#include "generators/sol_prototype.h"
#include "generators/starmap_generator.h"
#include "generators/system_generator.h"
#include "model/star_map_file.h"

using namespace orvane;

namespace {

constexpr std::uint32_t kSeed = 1986;

int IndexOf(const CTeskDoc& doc, const std::string& name) {
    for (std::size_t i = 0; i < doc.systems.size(); ++i)
        if (doc.systems[i].DisplayName() == name) return static_cast<int>(i);
    return -1;
}

float Distance(const CStar& a, const CStar& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// The nearest system to `from` that is not `from` and not in `taken`.
int Nearest(const CTeskDoc& doc, int from, const std::vector<int>& taken) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(doc.systems.size()); ++i) {
        if (i == from || std::find(taken.begin(), taken.end(), i) != taken.end()) continue;
        if (best < 0 || Distance(doc.systems[i].stars[0], doc.systems[from].stars[0]) <
                            Distance(doc.systems[best].stars[0], doc.systems[from].stars[0]))
            best = i;
    }
    return best;
}

// A route as the route editor makes it: the two main stars' positions and the first five
// characters of each display name.
CRoute MakeRoute(const CStarSystem& a, const CStarSystem& b, int color) {
    CRoute r;
    r.fromX = a.stars[0].x, r.fromY = a.stars[0].y, r.fromZ = a.stars[0].z;
    r.toX = b.stars[0].x, r.toY = b.stars[0].y, r.toZ = b.stars[0].z;
    r.color = color;
    r.name = a.DisplayName().substr(0, 5) + " - " + b.DisplayName().substr(0, 5);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.str\n", argv[0]);
        return 2;
    }
    SeededRandomSource random(kSeed);
    GenerationContext ctx{random, kCivDense};
    CTeskDoc doc;
    StarmapParameters parameters;
    parameters.minStars = 36;
    parameters.maxStars = 37;
    parameters.box = {-30, 30, -30, 30, -12, 12};
    doc.systems = *GenerateStarmap(parameters, ctx);

    // Sol in the middle, with Humans on Earth as the prototype has them.
    CStarSystem sol = CStarSystem::MakeNew();
    ApplySolPrototype(sol);
    doc.systems.push_back(sol);
    const int solIndex = doc.PlaceSystem(static_cast<int>(doc.systems.size()) - 1);

    // A few more asteroid fields and habitats than chance gives, near Sol where a new user looks.
    std::vector<int> near;
    for (int k = 0; k < 4; ++k) near.push_back(Nearest(doc, solIndex, near));
    for (int k = 0; k < 4; ++k) {
        CStarSystem& system = doc.systems[near[k]];
        if (k % 2 == 0) system.bodies.push_back(GenerateAsteroidField(ctx));
        system.bodies.push_back(GenerateStation(random, 0.5f + k));
        doc.PlaceSystem(near[k]);
    }
    // Peoples on the first world of every third system, natives where there is life.
    for (std::size_t i = 0; i < doc.systems.size(); i += 3) {
        CStarSystem& system = doc.systems[i];
        for (std::size_t b = 3; b < system.bodies.size(); ++b) {
            CPlanet& body = system.bodies[b];
            if (body.isMoon || BodyKindOf(system, static_cast<int>(b)) != ObjectKind::Planet)
                continue;
            if (!body.civilization->present)
                body.civilization = GenerateCivilization(body, true, random);
            break;
        }
    }
    // And a ring built around one star.
    CStarSystem& ringed = doc.systems[near[1]];
    ringed.stars[0].ring = 1;
    ringed.bodies[0] = BuildRingConstruct();
    ringed.bodies[0].name = ringed.DisplayName() + " Ring";

    // An outstation in open space a few light years from Sol.
    CStarSystem outstation = CStarSystem::MakeNew();
    outstation.stars[0].stellarType = kOutstationBase + 1;  // TORUS
    outstation.stars[0].x = 6.5f;
    outstation.stars[0].y = -4.5f;
    outstation.stars[0].z = 1.0f;
    outstation.bodies[0] = GenerateStation(random, 0);
    outstation.bodies[0].type = "TORUS";
    outstation.bodies[0].name = "Kestrel Waypoint";
    outstation.bodies[0].civilization = *SampleCivilization(kFirstSampleCivilization);
    outstation.bodies[0].civilization.Edit().populationPlanet = 1200;
    doc.systems.push_back(outstation);
    doc.PlaceSystem(static_cast<int>(doc.systems.size()) - 1);

    // Routes out from Sol, one in each colour, and on from the first of them.
    const int from = IndexOf(doc, "Sol");
    near.clear();
    for (int color = 0; color < 4; ++color) {
        const int to = Nearest(doc, from, near);
        near.push_back(to);
        doc.routes.push_back(MakeRoute(doc.systems[from], doc.systems[to], color));
    }
    near.push_back(from);
    int at = near[0];
    for (int hop = 0; hop < 4; ++hop) {
        near.push_back(at);
        const int next = Nearest(doc, at, near);
        doc.routes.push_back(MakeRoute(doc.systems[at], doc.systems[next], (hop + 1) % 4));
        at = next;
    }

    // Last, so that everything before is what it was before the map had powers.
    SeedPowers(doc.systems, 3, random);

    const FileResult written = WriteStarMap(doc, argv[1]);
    if (!written.ok) {
        std::fprintf(stderr, "%s\n", written.error.c_str());
        return 1;
    }
    return 0;
}
