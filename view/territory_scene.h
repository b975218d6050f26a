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
    // The territories of the document, rebuilt only when its systems' places or entities, its
    // territory settings or the 2D switch changed.
    const TerritoryMap& Territories(const CTeskDoc& doc, bool flat);
    // Regions and borders, then the halos in 3D; under the spheres, which are drawn after.
    // Returns the territories drawn.
    const TerritoryMap& Draw(const ViewState& state, const CTeskDoc& doc, bool paper);

private:
    void Build(const CTeskDoc& doc, bool flat);

    bool m_bBuilt = false;
    std::uint64_t m_key = 0;
    TerritoryMap m_map;
    // Scene units: triangles of the regions and lines of the borders, x y z r g b a each; the
    // halos, x y z r g b a each.
    std::vector<float> m_fill, m_borders, m_halos;
};

// What the territories are built from, as one number: the systems' places and entities, the
// settings and the 2D switch.
std::uint64_t TerritoryFingerprint(const CTeskDoc& doc, bool flat);

}  // namespace orvane
