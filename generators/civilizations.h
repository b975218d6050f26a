#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "generators/random_source.h"
#include "model/records.h"

namespace orvane {

// Positions in the civilization editor's prototype list: "None", "Saved Civ.", then the samples.
inline constexpr int kPrototypeNone = 0;
inline constexpr int kPrototypeSavedCiv = 1;
inline constexpr int kFirstSampleCivilization = 2;
inline constexpr int kSampleCivilizationCount = 9;

// The texts of the prototype list, in order.
std::vector<std::string_view> CivilizationPrototypeNames();

// The sample civilization at a position of the prototype list ("Humans" is position 2); nothing
// for "None", "Saved Civ." and positions outside the list.
std::optional<CCivilization> SampleCivilization(int listIndex);

// The civilization of a body before anyone settles it: not present, founder race and racial
// origin "Unknown", everything else 0 or empty.
CCivilization EmptyCivilization();
// The same as a body's block, one block shared by every body that holds it unchanged.
const Sparse<CCivilization>& SharedEmptyCivilization();

// A random civilization for `body`. With colonyAllowed, a body without air or without life gets
// a colony of a technologically advanced people; otherwise the civilization is native.
CCivilization GenerateCivilization(const CPlanet& body, bool colonyAllowed, RandomSource& random);

}  // namespace orvane
