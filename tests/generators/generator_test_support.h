#pragma once

#include <cmath>

#include "generators/random_source.h"
#include "model/records.h"

namespace orvane {

// Returns the same value for every draw: each formula then has one known result whatever the
// order of the draws.
class ConstantRandomSource : public RandomSource {
public:
    explicit ConstantRandomSource(int value) : m_value(value) {}
    int Full() override { return m_value; }

private:
    int m_value;
};

inline CStar StarOf(char spectralClass, int stellarType = kMainSequence) {
    CStar star;
    star.spectralClass = spectralClass;
    star.stellarType = stellarType;
    return star;
}

// Every number a body carries is finite.
inline bool AllFinite(const CPlanet& p) {
    const float values[] = {p.orbitRadius,       p.equatorialRadius,
                            p.orbitInclination,  p.orbitSpeed,
                            p.dayLength,         p.mass,
                            p.meanDensity,       p.climateMin,
                            p.climateMax,        p.climateAverage,
                            p.standingWater,     p.surfaceGravity,
                            p.escapeVelocity,    p.atmosphere.nitrogen,
                            p.atmosphere.oxygen, p.atmosphere.carbonDioxide,
                            p.atmosphere.methane};
    for (float v : values) {
        if (!std::isfinite(v)) return false;
    }
    return std::isfinite(p.civilization->populationPlanet) && std::isfinite(p.civilization->age);
}

}  // namespace orvane
