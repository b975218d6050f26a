/*
 * Derives which System Editor buttons have something to act on from a star system, and converts
 * between spectral class letters and their positions in kSpectralClasses.
 */
#include "forms/system_editor_state.h"

#include <iterator>

#include "forms/body_edits.h"

namespace orvane {

SystemButtonStates ButtonStatesOf(const CStarSystem& system) {
    // The chooser's own lists decide, so a button never opens an empty chooser.
    const auto offers = [&system](ChooserMode mode) {
        // A button is enabled when the chooser for its mode would list at least one entry.
        return !ChooserEntries(system, mode, -1).empty();
    };
    SystemButtonStates states;
    // Only the second and third star slots have remove states; a slot counts as filled when its
    // type is not kNoSun.
    states.removeStar2 = system.stars[1].stellarType != kNoSun;
    states.removeStar3 = system.stars[2].stellarType != kNoSun;
    states.sphereRing = system.stars[0].HasConstruct();
    states.planets = offers(ChooserMode::PlanetMoonEdit);
    states.asteroids = offers(ChooserMode::AsteroidFieldEdit);
    states.stations = offers(ChooserMode::HabitatEdit);
    return states;
}

// Searches linearly from the start, so a repeated letter maps to its first position.
int SpectralClassPosition(char letter) {
    for (int k = 0; k < static_cast<int>(std::size(kSpectralClasses)); ++k)
        if (kSpectralClasses[k].letter == letter) return k;
    return -1;
}

std::optional<char> SpectralClassAt(int position) {
    if (position < 0 || position >= static_cast<int>(std::size(kSpectralClasses)))
        return std::nullopt;
    return kSpectralClasses[position].letter;
}

bool HasSpectralClass(int stellarType) {
    return stellarType != kNoSun && stellarType != kNeutron && stellarType != kBlackHole;
}

}  // namespace orvane
