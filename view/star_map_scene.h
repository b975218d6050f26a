#pragma once

// The star map: every system as a small lit sphere with its companions and labels, the grid
// with its drop lines, and the routes. The spheres are built into vertex arrays once per change
// of the map and drawn a material at a time, so a frame costs about what drawing the same
// spheres from one prebuilt array costs.

#include <qopengl.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/document.h"
#include "view/star_map_layout.h"
#include "view/text_3d.h"
#include "view/view_state.h"

namespace orvane {

// Sets a material on front and back faces.
void SetMaterial(const Material& material);

class CStarMapScene {
public:
    // The layout of the document's systems, rebuilt only when they changed.
    const StarMapLayout& Layout(const CTeskDoc& doc, bool flat);

    // Systems, labels and routes (the 2D map when m_b2DMap is set).
    void DrawMap(const ViewState& state, const CTeskDoc& doc, CText3D& text, bool paper);
    // Grid and drop lines.
    void DrawGrid(const ViewState& state, const CTeskDoc& doc, bool paper);

    // Deletes the display lists; the context that made them must be current.
    void Release();

    // Sphere tessellation on the map: 40 x 40 in high quality, else 5 x 5.
    static int Tessellation(bool highQuality) { return highQuality ? 40 : 5; }

private:
    struct TriangleBatch {
        Material material;
        std::vector<float> vertices;  // normal and position per vertex
        std::vector<std::uint32_t> indices;
    };
    struct LineBatch {
        Material material;
        std::vector<float> vertices;  // two positions per line
    };

    void BuildBatches(int tessellation);
    void DrawSpheres(const ViewState& state, bool paper);
    void DrawLabels(const ViewState& state, const CTeskDoc& doc, CText3D& text, bool paper);
    void DrawRoutes(const ViewState& state, const CTeskDoc& doc, CText3D& text, bool paper);
    GLuint SphereList(float radius, int tessellation);

    bool m_bHaveLayout = false;
    std::uint64_t m_fingerprint = 0;
    StarMapLayout m_layout;
    std::vector<LineBatch> m_dropLines;  // of the 3D layout only
    std::vector<TriangleBatch> m_batches;
    int m_nBatchTessellation = 0;  // 0: not built for this layout
    std::map<std::pair<float, int>, GLuint> m_sphereLists;
};

}  // namespace orvane
