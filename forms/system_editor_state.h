#pragma once

// What the System Editor and the Star Companion Maker derive from the system they edit, and how
// their lists map to record values. Qt-free.

#include <optional>

#include "model/records.h"

namespace orvane {

// Which of the System Editor's buttons the system gives something to act on.
struct SystemButtonStates {
    bool removeStar2 = false, removeStar3 = false;
    bool planets = false;  // "Edit Planet / Moon", "Remove Plan. / M."
    bool asteroids = false;
    bool stations = false;
    bool sphereRing = false;

    bool operator==(const SystemButtonStates&) const = default;
};

SystemButtonStates ButtonStatesOf(const CStarSystem& system);

// Position of a spectral letter in the spectral class list, or -1.
int SpectralClassPosition(char letter);
// The letter of a list position; nothing for a position outside the list.
std::optional<char> SpectralClassAt(int position);

// Stellar types whose stars have no spectral class.
bool HasSpectralClass(int stellarType);

// The Star Companion Maker's stellar type list starts at "Dwarf".
inline constexpr int kCompanionTypeOffset = 1;

}  // namespace orvane
