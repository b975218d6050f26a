#pragma once

#include <string_view>
#include <vector>

#include "generators/random_source.h"
#include "model/records.h"

namespace orvane {

// The planet editor's "World Prototypes" list: ten random kinds, then ten bodies of the Sun's
// system.
std::vector<std::string_view> WorldPrototypeNames();

// Replaces `body` with the prototype at `listIndex` of that list, keeping the body's own isMoon.
// Random prototypes are generated around `mainStar` with civilization density "Low" (the
// editor sets its density setting to the same). Returns false, leaving the body alone, for an
// index outside the list.
bool ApplyWorldPrototype(CPlanet& body, int listIndex, const CStar& mainStar, RandomSource& random);

}  // namespace orvane
