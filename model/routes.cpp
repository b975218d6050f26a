/*
 * Builds new routes between main stars and the texts shown for them: names cut at whole
 * characters, and lengths computed in double from a route's stored float coordinates. MakeRoute
 * names a route once, through RouteName. RouteLabel recomputes the length on every call, from the
 * coordinates the route copied rather than from the stars' current positions.
 */
#include "model/routes.h"

#include <cmath>

#include "model/text_encoding.h"
#include "model/text_fields.h"

namespace orvane {

namespace {

double Distance(double dx, double dy, double dz) { return std::sqrt(dx * dx + dy * dy + dz * dz); }

}  // namespace

std::string_view RouteColourName(int color) {
    // Codes outside 0 to 3, such as 7 or -1, fall back to index 0, "Yellow".
    return kRouteColourNames[color >= 0 && color < kRouteColourCount ? color : 0];
}

std::string FixedText(double value, int decimals) {
    std::string out;
    LineWriter(out).BareFixed(value, decimals);
    return out;
}

std::string LightYearsText(double ly) { return FixedText(ly, 1) + " LYs"; }

std::string FirstCharacters(std::string_view name, std::size_t count) {
    // A name that is not valid UTF-8 is cut by bytes; substr also copes with a count past the end.
    if (!IsValidUtf8(name)) return std::string(name.substr(0, count));
    std::size_t end = 0;
    // Each pass takes one lead byte and the continuation bytes after it. For "Åsa" (C3 85 73 61)
    // with count 2, end reaches 2 after "Å" and 3 after "s", so 3 bytes are kept.
    for (std::size_t chars = 0; end < name.size() && chars < count; ++chars) {
        ++end;
        // Continuation bytes belong to the character before them.
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(name.substr(0, end));
}

std::string RouteName(const CStarSystem& from, const CStarSystem& to) {
    return FirstCharacters(from.DisplayName(), 5) + " - " + FirstCharacters(to.DisplayName(), 5);
}

CRoute MakeRoute(const CStarSystem& from, const CStarSystem& to) {
    CRoute r;
    r.fromX = from.stars[0].x;
    r.fromY = from.stars[0].y;
    r.fromZ = from.stars[0].z;
    r.toX = to.stars[0].x;
    r.toY = to.stars[0].y;
    r.toZ = to.stars[0].z;
    r.color = 0;
    r.name = RouteName(from, to);
    return r;
}

double RouteLength(const CRoute& r) {
    // The floats are widened before subtracting, so the differences carry no float rounding.
    return Distance(double(r.toX) - r.fromX, double(r.toY) - r.fromY, double(r.toZ) - r.fromZ);
}

double TotalRouteLength(const std::vector<CRoute>& routes) {
    double total = 0;
    for (const CRoute& r : routes) total += RouteLength(r);
    return total;
}

std::string RouteLabel(const CRoute& route, bool withLength) {
    if (!withLength) return route.name;
    return route.name + " (" + LightYearsText(RouteLength(route)) + ")";
}

double SystemDistance(const CStarSystem& a, const CStarSystem& b) {
    const CStar& p = a.stars[0];
    const CStar& q = b.stars[0];
    // Only the main stars' coordinates count, the same points MakeRoute copies into a route.
    return Distance(double(q.x) - p.x, double(q.y) - p.y, double(q.z) - p.z);
}

}  // namespace orvane
