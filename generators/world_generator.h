#pragma once

#include <string_view>

#include "generators/random_source.h"
#include "model/records.h"

namespace orvane {

// Civilization density levels (the view's m_nCivDensity).
enum CivDensity : int { kCivNone = 0, kCivLow = 1, kCivMedium = 2, kCivDense = 3, kCivCrowded = 4 };

// What every generator reads besides its own arguments: the random source and how densely
// civilizations are spread (CivDensity; any other value means none).
struct GenerationContext {
    RandomSource& random;
    int civDensity = kCivNone;
};

// Climate rules that divide by the squared orbit radius treat anything closer as this far (AU),
// so that a body at radius 0 gets a scorching but finite temperature.
inline constexpr float kMinClimateDistance = 0.01f;

// One random world of its type at `orbitRadius` AU around `mainStar`. A main star without a
// spectral letter (no sun, neutron star, black hole) warms its worlds as an 'M' star would.
CPlanet GenerateBarren(GenerationContext& ctx, float orbitRadius, const CStar& mainStar);
CPlanet GenerateGasGiant(GenerationContext& ctx, float orbitRadius, const CStar& mainStar);
CPlanet GenerateInferno(GenerationContext& ctx, float orbitRadius, const CStar& mainStar);
CPlanet GenerateForest(GenerationContext& ctx, float orbitRadius, const CStar& mainStar);
CPlanet GenerateEarthlike(GenerationContext& ctx, float orbitRadius, const CStar& mainStar);
CPlanet GenerateDesert(GenerationContext& ctx, float orbitRadius, const CStar& mainStar);
CPlanet GenerateArctic(GenerationContext& ctx, float orbitRadius, const CStar& mainStar);
CPlanet GenerateOcean(GenerationContext& ctx, float orbitRadius, const CStar& mainStar);
// A small "BARREN" body at `orbitRadius` AU from its planet; the star is not read.
CPlanet GenerateMoon(GenerationContext& ctx, float orbitRadius);
// The generator of a world type (one of kWorldTypes); a type that is none of them is "BARREN".
CPlanet GenerateWorld(GenerationContext& ctx, std::string_view type, float orbitRadius,
                      const CStar& mainStar);

// A world type drawn with the planet odds: mostly "BARREN" and "GAS-GIANT".
std::string_view RandomWorldType(RandomSource& random);
// A world of a random type at a random orbit radius fitting that type.
CPlanet GenerateRandomPlanet(GenerationContext& ctx, const CStar& mainStar);

// A random orbit radius (AU) for a world type, or for "MOON", "OUTSTATION" and
// "ORBITALSTATION"; a text that is none of these gets the "BARREN" range.
float RandomOrbitRadius(std::string_view type, const CStar& mainStar, RandomSource& random);

// Star factor of the climate rules by spectral letter; 'M' for a letter it does not know.
int StarFactor(char spectralClass);

}  // namespace orvane
