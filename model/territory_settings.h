#pragma once

// The territories' settings a map keeps beside it: the reach and the colours the user chose.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Colours as 0xRRGGBB.
using Rgb = std::uint32_t;

// What the territories file beside a map keeps.
struct TerritorySettings {
    double reach = 0;  // light years; 0 (or anything not above 0) takes the map's own
    struct Colour {
        std::string entity;
        Rgb rgb = 0;
        bool operator==(const Colour&) const = default;
    };
    std::vector<Colour> colours;  // the user's colours, by entity

    bool IsDefault() const { return !(reach > 0) && colours.empty(); }
    // The user's colour of `entity` (compared as SameEntity does), or nullptr.
    const Rgb* ColourOf(std::string_view entity) const;
    // Sets (or replaces) the user's colour of `entity`.
    void SetColour(std::string_view entity, Rgb rgb);
    bool operator==(const TerritorySettings&) const = default;
};

}  // namespace orvane
