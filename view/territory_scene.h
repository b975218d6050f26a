#pragma once

// The territories on the star map: on the 2D map each entity's room as a translucent region
// with a crisp border; in 3D the same cut through the grid's plane, and a halo of its colour
// about each of its systems, so that membership reads wherever a system floats.

#include <qopengl.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/document.h"
#include "model/territories.h"
#include "view/view_state.h"

namespace orvane {

class CTerritoryScene {
public:
    // The territories of the document, looked at again when the document (see
    // CTeskDoc::Revision) or the 2D switch changed, and worked out again (near the systems that
    // changed, where few did) when its systems' places or entities or its territory settings
    // changed.
    const TerritoryMap& Territories(const CTeskDoc& doc, bool flat);
    // Regions and borders, then the halos in 3D; under the spheres, which are drawn after.
    // Returns the territories drawn.
    const TerritoryMap& Draw(const ViewState& state, const CTeskDoc& doc, bool paper);

    // Deletes the scene's buffers; the context that made them must be current.
    void Release();

private:
    void BuildArrays(const CTeskDoc& doc, bool flat);
    // The arrays into buffers of the current context, where they stay from frame to frame.
    void Upload();
    enum Array { kFill, kBorders, kEdges, kHalos, kArrays };
    void DrawArrays(GLenum mode, int array);

    // Scene units, colours as bytes.
    struct Vertex {
        float x, y, z;
        std::uint8_t rgba[4];
    };
    TerritoryLayout m_layout;
    // The document's revision and the 2D switch of the last update.
    std::optional<std::pair<std::uint64_t, bool>> m_updatedFor;
    // The regions as triangles; as lines the borders where territories meet and the edges
    // where their reach ends; the halos as points.
    std::vector<Vertex> m_fill, m_borders, m_edges, m_halos;
    std::array<std::vector<Vertex>*, kArrays> Arrays() {
        return {&m_fill, &m_borders, &m_edges, &m_halos};
    }
    std::array<GLuint, kArrays> m_buffers{};
    bool m_bUploaded = false;
};

}  // namespace orvane
