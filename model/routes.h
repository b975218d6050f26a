#pragma once

// What a route is besides its file line: how it is named when made, how long it is, and the
// text its label shows.

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace orvane {

// Colour codes 0 to 3 and their texts; any other code reads as the first.
inline constexpr std::string_view kRouteColourNames[] = {"Yellow", "Red", "Green", "Cyan"};
inline constexpr int kRouteColourCount = 4;
std::string_view RouteColourName(int color);

// A number as "%.*f" would print it, whatever the process locale.
std::string FixedText(double value, int decimals);
// A distance as the guide and the route editor show it: "%.1f LYs".
std::string LightYearsText(double ly);

// The first `count` characters of a name: code points of a UTF-8 name, else bytes (a
// Windows-1252 name), so that a name is never cut inside a character.
std::string FirstCharacters(std::string_view name, std::size_t count);

// The first 5 characters of each display name joined by " - ".
std::string RouteName(const CStarSystem& from, const CStarSystem& to);
// A new route between the two systems' main stars, colour 0.
CRoute MakeRoute(const CStarSystem& from, const CStarSystem& to);

// Straight-line length in light years, in double from the stored coordinates.
double RouteLength(const CRoute& route);
double TotalRouteLength(const std::vector<CRoute>& routes);
// The label drawn on the map: the name, and with `withLength` its length after it.
std::string RouteLabel(const CRoute& route, bool withLength);

// Distance between the main stars of two systems, in double.
double SystemDistance(const CStarSystem& a, const CStarSystem& b);

}  // namespace orvane
