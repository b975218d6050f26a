#pragma once

// Materials and sizes of the star map, as pure values: the scenes set them, tests read them.

#include <array>
#include <compare>

namespace orvane {

struct Material {
    std::array<float, 3> ambient{}, diffuse{}, specular{};
    float shininess = 0;
    auto operator<=>(const Material&) const = default;
};

// Star colours by spectral class, with the stellar-type overrides for neutron stars, black
// holes and "no central sun". Used on the map and inside a system.
Material StarMaterial(int stellarType, char spectralClass);
// Drop lines from a system down to the grid plane, by the main star's class.
Material DropLineMaterial(int stellarType, char spectralClass);
// Routes by their colour code 0 to 3.
Material RouteMaterial(int color);
Material GridMaterial();
// Name and z labels; black on paper.
Material LabelMaterial(bool paper);
// The outstation sphere on the map ("grey 0.4").
Material StationGreyMaterial(float ambient);

// Black and white turns every colour white on screen and black on paper.
Material BlackAndWhite(const Material& material, bool paper);
// The colours of a material darkened to read on white paper: white stars print grey, yellow
// routes olive, the blue grid navy.
Material OnPaper(const Material& material);

// The colour a lit sphere too small to show its shading shows as a point. One too small to
// cover a pixel shows where it lights one its ambient colour and the diffuse light of the
// map's two lights (straight up and down the screen) averaged over the side it turns to the
// eye, 0.42 of its diffuse colour. One that covers `wholePixels` lights them from the vertices
// of its mesh, those facing the lights about as bright as the sphere can be: its ambient and
// whole diffuse colour.
std::array<float, 3> PointColour(const Material& material, bool wholePixels);

// Radius of a star's sphere on the map, spectral class factor included.
float MapStarRadius(int stellarType, char spectralClass);
// Size factor of a spectral class: A 1.5, B 1.7, F 1.3, O 2, others 1.
float SpectralClassFactor(char spectralClass);

// Companion stars on the map: radius, and offset from the main star's centre.
inline constexpr float kCompanionRadius = 0.05f;
// Radius of an outstation's station model on the map, also its label offset.
inline constexpr float kStationMapRadius = 0.07f;

}  // namespace orvane
