/*
 * Builds civilizations for bodies: the empty one every body starts with, a single shared copy of
 * it, and random ones. A random civilization draws its mental capacity first, which bounds its
 * tech level, which sets its travel speed. Each later draw is made in a fixed order, and most
 * traits scale k by integer division, so a trait with scale S lies from 1 to S.
 */
#include "generators/civilizations.h"

namespace orvane {

namespace {

// k = r / 10 (0 to 99); every rule below scales it with integer division.
int DrawK(RandomSource& random) { return random.Draw() / 10; }

// Only tech levels 10 to 14 travel; any other level gets 0.
float TravelSpeedFor(int techLevel) {
    switch (techLevel) {
        case 10:
            return 0.9f;
        case 11:
            return 5.0f;
        case 12:
            return 15.0f;
        case 13:
            return 100.0f;
        case 14:
            return 9999.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

CCivilization EmptyCivilization() {
    CCivilization civ;
    civ.founderRace = "Unknown";
    civ.racialOrigin = "Unknown";
    return civ;
}

// Built once, on the first call; every later call returns the same object.
const Sparse<CCivilization>& SharedEmptyCivilization() {
    static const Sparse<CCivilization> kEmpty = [] {
        Sparse<CCivilization> block;
        block = EmptyCivilization();
        return block;
    }();
    return kEmpty;
}

CCivilization GenerateCivilization(const CPlanet& body, bool colonyAllowed, RandomSource& random) {
    CCivilization civ = EmptyCivilization();
    civ.present = 1;
    civ.name = RandomName(random);

    // A colony needs colonyAllowed and a body with atmosphere density 0 or no present biosphere.
    const bool colony =
        colonyAllowed && (body.atmosphere.density == 0 || body.biosphere->present == 0);
    if (colony) {
        civ.notes = "This is a colony world.";
        // Any k below 47 is lifted to 6. Capacity 6 to 10 gives tech m + 4, so 10 to 14; capacity
        // 11 or 12 gives 10 plus 0 to 3. For example, k = 50 gives 650 / 100 = 6, tech 10 and
        // speed 0.9.
        int m = DrawK(random) * 13 / 100;
        if (m < 6) m = 6;
        civ.mentalCapacity = m;
        civ.techLevel = m <= 10 ? m + 4 : 10 + DrawK(random) * 4 / 100;
    } else {
        // Capacity runs from 1 (k under 9) to 12 (k of 92 and up).
        const int m = DrawK(random) * 12 / 100 + 1;
        civ.mentalCapacity = m;
        if (m == 1) {
            civ.techLevel = 1;
        } else if (m <= 5) {
            civ.techLevel = DrawK(random) * 6 / 100 + 1;
        } else if (m <= 7) {
            civ.techLevel = DrawK(random) * 11 / 100 + 2;
        } else if (m <= 10) {
            civ.techLevel = DrawK(random) * 11 / 100 + 3;
        } else {
            civ.techLevel = DrawK(random) * 13 / 100 + 1;
        }
    }
    civ.spaceTravelSpeed = TravelSpeedFor(civ.techLevel);

    civ.politicalStructure = DrawK(random) * 14 / 100 + 1;
    // The language is drawn even when capacity 1 forces language 1, so every draw after it stays
    // the same.
    const int language = DrawK(random) * 18 / 100 + 1;
    civ.language = civ.mentalCapacity == 1 ? 1 : language;
    civ.age = 100000 + 100000 * (0.1 * random.Draw());
    civ.lifeSpan = 10 + 10 * (0.1 * random.Draw());
    civ.militaryStructure = DrawK(random) * 16 / 100 + 1;
    civ.populationPlanet = 100000 + 100000 * (0.1 * random.Draw());
    civ.populationSystem = civ.populationPlanet;
    civ.religion = DrawK(random) * 12 / 100 + 1;
    civ.socialStructure = DrawK(random) * 7 / 100 + 1;
    civ.values = DrawK(random) * 20 / 100 + 1;
    civ.xenoTolerance = DrawK(random) * 9 / 100 + 1;
    return civ;
}

}  // namespace orvane
