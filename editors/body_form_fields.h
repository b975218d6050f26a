#pragma once

// Where the body editors' edit controls read and write a body, and how they show it. The
// Planetoid Maker, the Asteroid Field Design and the Space Habitat each make the controls of
// the fields they show.

#include "editors/field_form.h"
#include "model/records.h"

namespace orvane {

using BodyField = FormField<CPlanet>;

inline const BodyField kBodyFields[] = {
    {"name", "Name :", &CPlanet::name},
    {"equatorialRadius", "Equatorial Radius :", &CPlanet::equatorialRadius, 2},
    // An asteroid field's belt runs from its "equatorial radius" out to its orbit radius.
    {"innerOrbit", "Inner Orbit :", &CPlanet::equatorialRadius, 4},
    {"outerOrbit", "Outer Orbit :", &CPlanet::orbitRadius, 4},
    {"orbitRadius", "Orbit Radius :", &CPlanet::orbitRadius, 4},
    {"orbitStartAngle", "Orbit Start Angle :", &CPlanet::orbitStartAngle, 3},
    {"orbitInclination", "Orbit Inclination :", &CPlanet::orbitInclination, 3},
    {"orbitSpeed", "Orbit Speed :", &CPlanet::orbitSpeed, 3},
    {"orbitEccentricity", "Orbit Eccentricity :", &CPlanet::orbitEccentricity, 3},
    {"dayLength", "Day and Night :", &CPlanet::dayLength, 3},
    {"mass", "Mass :", &CPlanet::mass, 3},
    {"meanDensity", "Mean Density :", &CPlanet::meanDensity, 3},
    {"surfaceGravity", "Surface Gravity :", &CPlanet::surfaceGravity, 3},
    {"escapeVelocity", "Escape Velociy :", &CPlanet::escapeVelocity, 3},
    {"standingWater", "Standing Water :", &CPlanet::standingWater, 1},
    {"waterVapor", "Water Vapor :", &CPlanet::waterVapor, 1},
    {"climateMin", "Min :", &CPlanet::climateMin, 1},
    {"climateMax", "Max :", &CPlanet::climateMax, 1},
    {"climateAverage", "Average :", &CPlanet::climateAverage, 1},
    {"notes", "Planet Notes", &CPlanet::notes, 0, true},
};

}  // namespace orvane
