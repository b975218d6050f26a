/*
 * Derives the System Editor's button flags from a star system, and converts between spectral class
 * letters and their positions in kSpectralClasses.
 */
#include "editors/system_editor_state.h"

#include <iterator>

namespace orvane {

SystemButtonStates ButtonStatesOf(const CStarSystem& system) {
    SystemButtonStates states;
    states.removeStar2 = system.stars[1].stellarType != kNoSun;
    states.removeStar3 = system.stars[2].stellarType != kNoSun;
    states.sphereRing = system.stars[0].HasConstruct();
    const int count = static_cast<int>(system.bodies.size());
    // Bodies below kConstructSlots are construct slots and set no flag. A body of kAsteroidsType
    // sets asteroids even when it is a moon; every other moon sets no flag.
    for (int k = kConstructSlots; k < count; ++k) {
        const CPlanet& body = system.bodies[k];
        if (body.type == kAsteroidsType)
            states.asteroids = true;
        else if (IsHabitatShape(body.type) && !body.IsMoon())
            states.stations = true;
        else if (!body.IsMoon() && !IsHabitatShape(body.type))
            states.planets = true;
    }
    return states;
}

int SpectralClassPosition(char letter) {
    for (int k = 0; k < static_cast<int>(std::size(kSpectralClasses)); ++k)
        if (kSpectralClasses[k].letter == letter) return k;
    // A letter that is not in the table gives -1.
    return -1;
}

// Any position outside the table, including -1, gives no letter.
std::optional<char> SpectralClassAt(int position) {
    if (position < 0 || position >= static_cast<int>(std::size(kSpectralClasses)))
        return std::nullopt;
    return kSpectralClasses[position].letter;
}

bool HasSpectralClass(int stellarType) {
    return stellarType != kNoSun && stellarType != kNeutron && stellarType != kBlackHole;
}

}  // namespace orvane
