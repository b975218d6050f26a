#pragma once

// Powers grown over a map: capitals chosen among its systems, each with an invented name, and
// every power spread from its systems to the systems near them, so that each power's systems
// hang together and the powers meet where their growth does.

#include <vector>

#include "generators/random_source.h"
#include "model/records.h"

namespace orvane {

// The most powers one generation founds.
inline constexpr int kMaxPowers = 100;

// How far a power reaches from one of its systems to the next: twice the median distance from
// a system to its nearest neighbour (measured for at most a few hundred systems spread over
// the list, each against all), 0 for fewer than two systems.
double PowerReach(const std::vector<CStarSystem>& systems);

// Founds `count` new powers (at most kMaxPowers, and no more than there are systems without an
// entity), each with an invented name and a capital: the first anywhere, each next one drawn
// among the systems that lie far from the capitals before it. Then the new powers and the
// entities the map already has grow at one pace, a jump of at most PowerReach at a time, each
// system going to the power that reaches it first, until three systems in five belong to one
// or no power reaches further. Only systems that named no entity are given one (their main
// star's controlling entity). Returns the new capitals, in the order they were founded.
std::vector<int> SeedPowers(std::vector<CStarSystem>& systems, int count, RandomSource& random);

}  // namespace orvane
