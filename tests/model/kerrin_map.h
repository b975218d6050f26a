#pragma once

// Small star maps that the star map file tests read and write.

#include <string>

#include "model/document.h"

namespace orvane::test {

// The map of one system with one planet, as the file layout describes it line by line.
inline CTeskDoc KerrinMap() {
    CTeskDoc doc;
    CStarSystem s = CStarSystem::MakeNew();
    CStar& star = s.stars[0];
    star.systemName = "Kerrin";
    star.starName = "Kerrin";
    star.constellation = "Lyra";
    star.controllingEntity = "None";
    star.description = "A yellow dwarf with one world.";
    star.x = 12.5f;
    star.y = -3.0f;
    star.mass = 1;
    CPlanet alba;
    alba.name = "Alba";
    alba.type = "EARTHLIKE";
    alba.orbitRadius = 1;
    alba.equatorialRadius = 6400;
    alba.dayLength = 24;
    alba.mass = 6;
    alba.meanDensity = 5500;
    alba.escapeVelocity = 11.2f;
    alba.surfaceGravity = 9.8f;
    alba.orbitSpeed = 30;
    alba.notes = "Blue seas.";
    alba.atmosphere.density = 2;
    alba.atmosphere.carbonDioxide = 0.03f;
    alba.atmosphere.nitrogen = 78;
    alba.atmosphere.oxygen = 21;
    alba.atmosphere.ozone = 1;
    CBiosphere& bio = alba.biosphere.Edit();
    bio.present = 1;
    bio.singleCelled = bio.simpleInvertebrates = bio.advancedInvertebrates = 1;
    bio.simplePlants = bio.advancedPlants = bio.simpleVertebrates = bio.advancedVertebrates = 1;
    bio.race1 = "Humans";
    alba.climateAverage = 15;
    alba.climateMax = 50;
    alba.climateMin = -40;
    alba.standingWater = 70;
    alba.waterVapor = 1;
    s.bodies.push_back(alba);
    doc.systems.push_back(s);
    return doc;
}

// Copies of the Kerrin system under names of their own: a map of some megabytes.
inline CTeskDoc LargeMap(int systems) {
    CTeskDoc doc;
    const CStarSystem kerrin = KerrinMap().systems[0];
    for (int i = 0; i < systems; ++i) {
        doc.systems.push_back(kerrin);
        CStar& star = doc.systems.back().stars[0];
        star.systemName = star.starName = "Kerrin " + std::to_string(100000 + i);
    }
    doc.routes.push_back(CRoute{});
    return doc;
}

}  // namespace orvane::test
