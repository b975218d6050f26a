#pragma once

// Where the star map puts every system, computed once per change of the map rather than per
// frame: the spheres of main stars, companions and sphere outstations, with their pick names
// and materials, and the outstations drawn as station models. Drawing and picking both read it.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/records.h"
#include "model/routes.h"
#include "view/materials.h"

namespace orvane {

struct MapSphere {
    float x, y, z;  // scene units
    float radius;
    int system;              // index in the document: also the pick name
    std::uint16_t material;  // in the layout's `materials`
};

// An outstation drawn as its station model (every shape but the sphere station, which is one
// of the spheres).
struct MapStation {
    float x, y, z;
    int system;
    int shape;  // index in kHabitatShapes
};

// A sphere around a station model at scale 1, in the model's own frame; the models are built
// in station_models.cpp, and the bounds must hold them.
struct StationBounds {
    float x, y, z, radius;
};
StationBounds StationModelBounds(int shape);

// The six sides of a view's pyramid in the map's own units: what lies inside all of them can be
// seen. Taken from the matrix that maps the map to clip space (projection times model-view,
// column by column as OpenGL keeps it).
class ViewVolume {
public:
    explicit ViewVolume(const float (&clip)[16]);

    // Whether a sphere may be seen (false only when it is wholly outside one side).
    bool Sphere(float x, float y, float z, float radius) const;
    // Whether a box may be seen (false only when it is wholly outside one side).
    bool Box(const std::array<float, 3>& min, const std::array<float, 3>& max) const;

private:
    std::array<std::array<double, 4>, 6>
        m_sides;  // a x + b y + c z + d >= 0 inside, (a, b, c) unit
};

// A box grown by `margin` all round.
inline std::pair<std::array<float, 3>, std::array<float, 3>> GrownBox(std::array<float, 3> min,
                                                                      std::array<float, 3> max,
                                                                      float margin) {
    for (int a = 0; a < 3; ++a) {
        min[a] -= margin;
        max[a] += margin;
    }
    return {min, max};
}

// The drawable systems of a layout sorted into cubic cells, and the cells into blocks of cells,
// each with the box that holds what its systems draw. A frame or a pick asks for the systems
// in the cells it may see, so its work follows what is in view rather than the map's size.
struct MapGrid {
    struct Cell {
        std::array<float, 3> min, max;
        std::uint32_t first, count;            // its systems in `systems`
        std::uint32_t firstSphere, endSphere;  // its systems' spheres in the layout's `spheres`
    };
    struct Block {
        std::array<float, 3> min, max;
        std::uint32_t first, count;  // its cells in `cells`
    };
    std::vector<Block> blocks;
    std::vector<Cell> cells;             // only cells that hold a system
    std::vector<std::uint32_t> systems;  // cell by cell, by index within a cell

    // Appends the cells that may be in `volume` (indices in `cells`): they hold each system
    // that is, and some near it that are not. `toPlane` stretches each box down or up to z = 0,
    // for the drop lines that run from the systems to the grid's plane.
    // `margin` grows each box by as much all round, for what may be drawn beside a system.
    void CellsInView(const ViewVolume& volume, std::vector<std::uint32_t>& out,
                     bool toPlane = false, float margin = 0) const;
    // Appends the systems of `cellsSeen` (indices in `cells`), cell by cell.
    void SystemsOf(const std::vector<std::uint32_t>& cellsSeen,
                   std::vector<std::uint32_t>& out) const;
};

// About this many systems to a cell.
inline constexpr int kSystemsPerCell = 16;

// What a system's label is like: named first among plain systems, as a civilization lives there
// or it is an outstation; its name one line, not empty, so that the label's height is known
// before its text is measured.
enum LabelTrait : std::uint8_t { kLabelInhabited = 1, kLabelOneLine = 2 };

struct StarMapLayout {
    // Cell by cell in the grid's order, so that a frame reads the spheres in view one after
    // another; a system's spheres together, its main star first.
    std::vector<MapSphere> spheres;
    // The spheres' materials, each once: a map has a few dozen at most, and a sphere holds
    // only its index here.
    std::vector<Material> materials;
    // Per system, the first of its spheres and how many it has.
    std::vector<std::uint32_t> firstSphere;
    std::vector<std::uint8_t> sphereCount;
    // A system's spheres: [first, end) in `spheres`.
    std::pair<std::uint32_t, std::uint32_t> Spheres(int system) const {
        return {firstSphere[system], firstSphere[system] + sphereCount[system]};
    }
    std::vector<MapStation> stations;  // by system
    // Per system: its scene position and the radius its labels are placed from.
    std::vector<float> labelRadius;
    // Per system, what a label needs to know of it without reading it (LabelTrait bits).
    std::vector<std::uint8_t> labelTraits;
    // The most bytes and lines a drawn system's name has, and the most bytes of its z value
    // as a label shows it: how large a label beside its system may be.
    std::size_t longestName = 0, mostNameLines = 0, longestZText = 0;
    std::vector<std::array<float, 3>> position;
    // Systems whose position is not a finite number: in `position` but drawn nowhere.
    std::vector<int> undrawable;
    bool Drawable(int system) const;
    // The drawable systems by where they are.
    MapGrid grid;
};

// A system's z value (light years) as its label shows it.
std::string ZLabelText(float z);

// Whether both ends of a route are finite numbers, so that its line can be drawn.
bool RouteDrawable(const CRoute& route);

// `flat` is the 2D map: every system at z = 0.
StarMapLayout LayoutStarMap(const std::vector<CStarSystem>& systems, bool flat);

// Vertices of a sphere tessellated as the GLU quadric does it (slices about z, stacks from +z
// to -z), as a unit sphere: each position is also its normal. Triangles wind counter-clockwise
// seen from outside.
struct SphereMesh {
    std::vector<float> points;           // x, y, z per vertex
    std::vector<std::uint32_t> indices;  // three per triangle
};
SphereMesh MakeSphereMesh(int slices, int stacks);

// The grid in the plane z = 0: lines every `step` units over [x0, x1] x [y0, y1] (the map's box
// in scene units), on the lines x0 + k step and y0 + k step, drawn only within `reach` of the
// eye's (x, y) since nothing farther can be seen. So however large the box, there are at most
// 2 reach / step + 1 lines each way. Ends are clamped to the same square. Each line is
// {x from, y from, x to, y to}. A box that is not finite draws nothing.
std::vector<std::array<float, 4>> GridLines(double x0, double x1, double y0, double y1, double step,
                                            double eyeX, double eyeY, double reach);

// Where the camera stands to frame the map: the translation applied before its pitch and turn.
struct MapFraming {
    float panX = 0, panY = 0, zoom = 0;
};

// How far the framing may put the camera: farther, the far plane would hide the map's centre.
inline constexpr float kFarthestFraming = -800;

// The framing that shows every point of `points` (scene units) seen with the camera's pitch
// and turn (degrees) in a view of `aspect` (width / height) and a vertical field of view of
// `fieldOfView` degrees, with a margin of a twentieth of the view all round and room for the
// spheres: the points are centred and the camera drawn back just far enough (within
// kFarthestFraming). Points that are not finite are left out; nothing when none is left.
std::optional<MapFraming> FramePoints(const std::vector<std::array<float, 3>>& points, float pitch,
                                      float turn, float aspect, float fieldOfView);

// Level of detail: the tessellation of 5, 10, 20 or 40 (at most `finest`) a sphere
// `pixelRadius` pixels in radius on screen needs to look as with the finest: the 5 x 5 mesh
// up to 1.5 pixels across, else facets of at most two pixels.
int SphereTessellationFor(float pixelRadius, int finest);

}  // namespace orvane
