#pragma once

// The star map: every system as a small lit sphere with its companions and labels, the grid
// with its drop lines, and the routes. A frame walks the spheres in the cells of the layout's
// grid it sees, so its work follows what is in view: a sphere of a pixel or two is drawn as a
// point, a larger one as a mesh built for the frame, a material at a time, the coarse mesh
// unless high quality asks for the finer one its size on screen needs.

#include <qopengl.h>

#include <QRectF>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "model/document.h"
#include "model/territories.h"
#include "view/label_placement.h"
#include "view/star_map_layout.h"
#include "view/text_3d.h"
#include "view/view_state.h"

namespace orvane {

// Sets a material on front and back faces.
void SetMaterial(const Material& material);

// The colour code of a label in a territory's colour.
inline constexpr int kTerritoryLabel = -2;

// A placed label a frame draws: its text, ink box (pixels from the top left), the eye-space
// depth of its point (negative), its em in pixels and its ink's extent in em units (see
// CText3D::Extent), its route colour (-1 for a system's label, kTerritoryLabel for a
// territory's), how far it has faded in, and whose it is: a system's index, -1 - a route's, or
// kTerritoryKeys - a territory's (its name) or a legend line's.
struct ShownLabel {
    std::string text;
    LabelBox box;
    float depth = 0, em = 0;
    QRectF extent;
    int colour = -1;
    Rgb rgb = 0;  // the colour of a territory's name or legend line (colour kTerritoryLabel)
    float opacity = 1;
    std::int64_t key = 0;
};

class CStarMapScene {
public:
    // The side in pixels of the largest point a sphere is drawn as.
    static constexpr int kPointSides = 3;

    // The layout of the document's systems, rebuilt only when the document changed (see
    // CTeskDoc::Revision).
    const StarMapLayout& Layout(const CTeskDoc& doc, bool flat);
    // Readies a frame drawn with the current matrices: the layout, and which systems the view
    // may see. The drawing functions below draw that frame.
    const StarMapLayout& BeginFrame(const CTeskDoc& doc, bool flat);

    // Systems and routes (the 2D map when m_b2DMap is set), with the classic labels unless
    // labels are decluttered.
    void DrawMap(const ViewState& state, const CTeskDoc& doc, CText3D& text, bool paper);
    // Decluttered labels of systems and routes, and of `territories` when given (each name at
    // its centre, and a legend in the top left corner), placed so that none lies over another,
    // sized in pixels, drawn over everything else; none when labels are not decluttered.
    void DrawPlacedLabels(const ViewState& state, const CTeskDoc& doc, CText3D& text, bool paper,
                          const TerritoryMap* territories = nullptr);
    // The labels the last DrawMap placed, in the viewport's pixels; none when labels are not
    // placed (the classic labels, drawn where they always were).
    const std::vector<DrawnLabel>& DrawnLabels() const { return m_drawnLabels; }
    // The window fades placed labels in and out over a few frames; pictures and prints draw
    // them whole in one pass.
    void SetFadeLabels(bool fade) { m_bFadeLabels = fade; }
    // Whether the last frame left a label partly faded: the window draws another.
    bool LabelsFading() const { return m_bLabelsFading; }
    // Grid and drop lines.
    void DrawGrid(const ViewState& state, bool paper);

    // Sphere tessellation on the map: 40 x 40 in high quality, else 5 x 5.
    static int Tessellation(bool highQuality) { return highQuality ? 40 : 5; }

private:
    // The spheres in view of one material and tessellation, built for this frame: only the few
    // drawn as meshes, so that an edit costs no rebuilding of every sphere of the map.
    struct FrameBatch {
        std::vector<float> vertices;  // normal and position per vertex
        std::vector<std::uint32_t> indices;
    };
    struct LineBatch {
        Material material;
        std::vector<float> vertices;  // two positions per line
    };
    // A stretch of a batch's indices or vertices drawn in one call.
    struct Run {
        std::uint32_t first, count;
    };
    // Adds `count` from `first` to the runs, joining the last run where it goes on from it.
    static void AddRun(std::vector<Run>& runs, std::uint32_t first, std::uint32_t count);

    void DrawSpheres(const ViewState& state, bool paper);
    const SphereMesh& Mesh(int tessellation);
    // Sets the opacity of each label shown from the frames before, and adds those fading out.
    void FadeLabels(std::vector<ShownLabel>& shown, const CTeskDoc& doc);
    void DrawLabels(const ViewState& state, const CTeskDoc& doc, CText3D& text, bool paper);
    void DrawRoutes(const ViewState& state, const CTeskDoc& doc, CText3D& text, bool paper);

    // The document's revision and the 2D switch the layout was made for.
    std::optional<std::pair<std::uint64_t, bool>> m_layoutFor;
    StarMapLayout m_layout;
    // Per batch, its material: the spheres by material, each material's in the order of the
    // grid. Per material of the layout, its batch.
    std::vector<Material> m_batchMaterials;
    std::vector<std::uint32_t> m_batchOfMaterial;
    static constexpr std::uint32_t kNoBatch = ~std::uint32_t{0};
    // Drop lines of the 3D layout by material, in the order of the grid; per place in the
    // grid's `systems`, the batch and first vertex of that system's line.
    std::vector<LineBatch> m_dropLines;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_dropLineOf;
    std::map<int, SphereMesh> m_meshes;
    // Scratch of a frame, kept to spare allocations: the cells and systems it may see, per batch
    // the runs of drop lines it draws and the colour of its points, the points
    // (position and colour each) by size, and the spheres built for the frame by batch and
    // tessellation.
    std::vector<std::uint32_t> m_cellsInView, m_inView, m_dropLineCellsInView;
    std::vector<std::uint32_t> m_labelCells, m_labelSystems;  // classic labels
    std::vector<std::vector<Run>> m_dropLineRuns;
    std::vector<std::array<std::array<float, 3>, 2>> m_pointColours;  // below a pixel, whole
    std::array<std::vector<float>, kPointSides> m_points;             // by side in pixels, from one
    std::map<std::pair<std::size_t, int>, FrameBatch> m_frameBatches;
    std::vector<DrawnLabel> m_drawnLabels;
    bool m_bFadeLabels = false, m_bLabelsFading = false;
    std::uint64_t m_fadeRevision = 0;             // the map the faded labels belong to
    std::map<std::int64_t, ShownLabel> m_fading;  // by key, as the last frame showed them
};

}  // namespace orvane
