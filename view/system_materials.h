#pragma once

// Materials and texture files of the system scene, as pure values.

#include <array>
#include <string_view>

#include "model/records.h"
#include "view/materials.h"

namespace orvane {

// A world's material by its type; a GAS-GIANT with more than 1 % methane is the blue kind.
// A type outside the world types gets the barren material.
Material WorldMaterial(const CPlanet& body);
// The texture bitmap of a world, by bare file name; empty for a type without one.
std::string_view WorldTextureFile(const CPlanet& body);

// The three ring disks, inside out; drawn additively with alpha kRingAlpha.
const std::array<Material, 3>& RingMaterials();
inline constexpr float kRingAlpha = 0.5f;

// The ring construct and the bands of the Dyson sphere of type I.
Material ConstructMaterial();
// The two solid shells of the Dyson sphere of type II.
Material DysonShellMaterial();
// Asteroid field rocks and disks.
Material AsteroidMaterial();

// The texture of the inside of the ring construct and of the solid Dyson sphere.
inline constexpr std::string_view kConstructTextureFile = "earth_fo.bmp";

}  // namespace orvane
