#pragma once

// The territories on the star map: on the 2D map each entity's room as a translucent region
// with a crisp border; in 3D the same cut through the grid's plane, and a halo of its colour
// about each of its systems, so that membership reads wherever a system floats.

#include <cstdint>
#include <vector>

#include "model/document.h"
#include "model/territories.h"
#include "view/view_state.h"

namespace orvane {

class CTerritoryScene {
public:
    // The territories of the document, worked out again (near the systems that changed, where
    // few did) when its systems' places or entities, its territory settings or the 2D switch
    // changed.
    const TerritoryMap& Territories(const CTeskDoc& doc, bool flat);
    // Regions and borders, then the halos in 3D; under the spheres, which are drawn after.
    // Returns the territories drawn.
    const TerritoryMap& Draw(const ViewState& state, const CTeskDoc& doc, bool paper);

private:
    void BuildArrays(const CTeskDoc& doc, bool flat);

    // Scene units, colours as bytes.
    struct Vertex {
        float x, y, z;
        std::uint8_t rgba[4];
    };
    TerritoryLayout m_layout;
    // The regions as triangles, the borders as lines, the halos as points.
    std::vector<Vertex> m_fill, m_borders, m_halos;
};

}  // namespace orvane
