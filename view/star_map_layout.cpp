#include "view/star_map_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvane {

namespace {

// The nearest a framed point comes to the eye, beyond a sphere's room, and the nearest the
// camera comes to the centre, so that a lone system is seen among its neighbours' room.
constexpr double kNearPlaneRoom = 1;
constexpr double kClosestFraming = 4;

MapGrid BuildMapGrid(const StarMapLayout& layout);

}  // namespace

StarMapLayout LayoutStarMap(const std::vector<CStarSystem>& systems, bool flat) {
    StarMapLayout layout;
    // At most a sphere per system and one per companion, and a station per outstation: reserved
    // so that a large map's vectors do not end up to twice their size.
    std::size_t companions = 0, outstations = 0;
    for (const CStarSystem& s : systems) {
        outstations += s.IsOutstation();
        companions += CompanionPresent(s.stars[1]) + CompanionPresent(s.stars[2]);
    }
    layout.spheres.reserve(systems.size() + companions);
    layout.stations.reserve(outstations);
    layout.firstSphere.reserve(systems.size());
    layout.sphereCount.reserve(systems.size());
    layout.labelRadius.reserve(systems.size());
    layout.position.reserve(systems.size());
    layout.labelTraits.reserve(systems.size());
    // Each material once, known by its values as the scene's batches are; there are so few
    // that a search through them costs little.
    auto materialIndex = [&materials = layout.materials](const Material& m) {
        const auto at = std::find(materials.begin(), materials.end(), m) - materials.begin();
        if (at == std::ssize(materials)) materials.push_back(m);
        return static_cast<std::uint16_t>(at);
    };
    float lowestZ = std::numeric_limits<float>::infinity(), highestZ = -lowestZ;
    for (int i = 0; i < static_cast<int>(systems.size()); ++i) {
        const CStarSystem& s = systems[i];
        const CStar& main = s.stars[0];
        const std::string& name = s.DisplayName();
        layout.labelTraits.push_back(static_cast<std::uint8_t>(
            (s.IsOutstation() || Inhabited(s) ? kLabelInhabited : 0) |
            (!name.empty() && name.find('\r') == std::string::npos ? kLabelOneLine : 0)));
        const float x = 0.5f * main.x, y = 0.5f * main.y, z = flat ? 0.0f : 0.5f * main.z;
        layout.position.push_back({x, y, z});
        layout.firstSphere.push_back(static_cast<std::uint32_t>(layout.spheres.size()));
        // Counted when the system's spheres are all in.
        const auto counted = [&layout] {
            layout.sphereCount.push_back(
                static_cast<std::uint8_t>(layout.spheres.size() - layout.firstSphere.back()));
        };
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
            layout.undrawable.push_back(i);
            layout.labelRadius.push_back(0);
            counted();
            continue;
        }
        layout.longestName = std::max(layout.longestName, name.size());
        layout.mostNameLines = std::max<std::size_t>(
            layout.mostNameLines, 1 + std::count(name.begin(), name.end(), '\r'));
        // The longest text of a z value is that of the largest or of the most negative.
        if (std::isfinite(main.z)) {
            lowestZ = std::min(lowestZ, main.z);
            highestZ = std::max(highestZ, main.z);
        } else {
            layout.longestZText = std::max(layout.longestZText, ZLabelText(main.z).size());
        }
        if (s.IsOutstation()) {
            // The sphere station is exactly one of the map's spheres and is drawn with them;
            // the other shapes are station models. The label sits above the station as above
            // a star of the same size.
            const int shape = main.stellarType - kOutstationBase;
            if (shape == 0)
                layout.spheres.push_back(
                    {x, y, z, kStationMapRadius, i, materialIndex(StationGreyMaterial(0.4f))});
            else
                layout.stations.push_back({x, y, z, i, shape});
            layout.labelRadius.push_back(kStationMapRadius);
            counted();
            continue;
        }
        const float r = MapStarRadius(main.stellarType, main.spectralClass);
        layout.spheres.push_back(
            {x, y, z, r, i, materialIndex(StarMaterial(main.stellarType, main.spectralClass))});
        for (int c = 1; c <= 2; ++c) {
            const CStar& companion = s.stars[c];
            if (!CompanionPresent(companion)) continue;
            const float dx = (c == 1 ? 1.0f : -1.0f) * (r + 0.05f);
            layout.spheres.push_back(
                {x + dx, y, z + r + 0.025f, kCompanionRadius, i,
                 materialIndex(StarMaterial(companion.stellarType, companion.spectralClass))});
        }
        layout.labelRadius.push_back(r);
        counted();
    }
    for (const float z : {lowestZ, highestZ})
        if (std::isfinite(z))
            layout.longestZText = std::max(layout.longestZText, ZLabelText(z).size());
    layout.grid = BuildMapGrid(layout);
    // The spheres again, cell by cell.
    std::vector<MapSphere> ordered;
    ordered.reserve(layout.spheres.size());
    for (MapGrid::Cell& cell : layout.grid.cells) {
        cell.firstSphere = static_cast<std::uint32_t>(ordered.size());
        for (std::uint32_t k = cell.first; k < cell.first + cell.count; ++k) {
            const std::uint32_t system = layout.grid.systems[k];
            const auto [first, end] = layout.Spheres(static_cast<int>(system));
            layout.firstSphere[system] = static_cast<std::uint32_t>(ordered.size());
            ordered.insert(ordered.end(), layout.spheres.begin() + first,
                           layout.spheres.begin() + end);
        }
        cell.endSphere = static_cast<std::uint32_t>(ordered.size());
    }
    layout.spheres = std::move(ordered);
    return layout;
}

std::string ZLabelText(float z) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", z);
    return text;
}

StationBounds StationModelBounds(int shape) {
    switch (shape) {
        case 1:  // wheel: the torus and the hub
            return {0, 0, 0, 0.08f};
        case 2:  // spine along +x
            return {0.075f, 0, 0, 0.085f};
        case 3:  // saucer with mast and engine
            return {0, 0, 0, 0.11f};
        case 4:  // cluster with booms and panels
            return {0, 0, 0, 0.2f};
        default:
            return {0, 0, 0, 0.07f};
    }
}

ViewVolume::ViewVolume(const float (&m)[16]) {
    // Row i of the matrix is m[i], m[4 + i], m[8 + i], m[12 + i]; each side is the last row
    // plus or minus one of the others.
    auto row = [&m](int i) { return std::array<double, 4>{m[i], m[4 + i], m[8 + i], m[12 + i]}; };
    const std::array<double, 4> w = row(3);
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        const std::array<double, 4> r = row(i);
        for (const double sign : {1.0, -1.0}) {
            std::array<double, 4>& side = m_sides[k++];
            for (int j = 0; j < 4; ++j) side[j] = w[j] + sign * r[j];
            const double length = std::hypot(side[0], side[1], side[2]);
            if (length > 0)
                for (double& c : side) c /= length;
        }
    }
}

bool ViewVolume::Sphere(float x, float y, float z, float radius) const {
    for (const auto& [a, b, c, d] : m_sides)
        if (a * x + b * y + c * z + d < -radius) return false;
    return true;
}

bool ViewVolume::Box(const std::array<float, 3>& min, const std::array<float, 3>& max) const {
    for (const auto& [a, b, c, d] : m_sides) {
        // The corner farthest inside this side.
        const double x = a >= 0 ? max[0] : min[0], y = b >= 0 ? max[1] : min[1],
                     z = c >= 0 ? max[2] : min[2];
        if (a * x + b * y + c * z + d < 0) return false;
    }
    return true;
}

void MapGrid::CellsInView(const ViewVolume& volume, std::vector<std::uint32_t>& out, bool toPlane,
                          float margin) const {
    auto seen = [&](const std::array<float, 3>& boxMin, const std::array<float, 3>& boxMax) {
        auto [min, max] = GrownBox(boxMin, boxMax, margin);
        if (toPlane) {
            min[2] = std::min(min[2], 0.0f);
            max[2] = std::max(max[2], 0.0f);
        }
        return volume.Box(min, max);
    };
    for (const Block& block : blocks) {
        if (!seen(block.min, block.max)) continue;
        for (std::uint32_t c = block.first; c < block.first + block.count; ++c)
            if (seen(cells[c].min, cells[c].max)) out.push_back(c);
    }
}

void MapGrid::SystemsOf(const std::vector<std::uint32_t>& cellsSeen,
                        std::vector<std::uint32_t>& out) const {
    for (const std::uint32_t c : cellsSeen)
        out.insert(out.end(), systems.begin() + cells[c].first,
                   systems.begin() + cells[c].first + cells[c].count);
}

namespace {

MapGrid BuildMapGrid(const StarMapLayout& layout) {
    MapGrid grid;
    const std::size_t count = layout.position.size();
    // What each drawable system draws lies within `reach` of its position.
    std::vector<float> reach(count, -1);
    std::array<double, 3> low{}, high{};
    std::size_t drawable = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!layout.Drawable(static_cast<int>(i))) continue;
        const auto& p = layout.position[i];
        float r = layout.labelRadius[i];
        const auto [first, end] = layout.Spheres(static_cast<int>(i));
        for (std::uint32_t k = first; k < end; ++k) {
            const MapSphere& s = layout.spheres[k];
            r = std::max(r, std::hypot(s.x - p[0], s.y - p[1], s.z - p[2]) + s.radius);
        }
        reach[i] = r;
        for (int a = 0; a < 3; ++a) {
            low[a] = drawable ? std::min<double>(low[a], p[a]) : p[a];
            high[a] = drawable ? std::max<double>(high[a], p[a]) : p[a];
        }
        ++drawable;
    }
    // A station model reaches farther than the sphere its label is placed from.
    for (const MapStation& s : layout.stations) {
        const auto& p = layout.position[s.system];
        const StationBounds b = StationModelBounds(s.shape);
        float& r = reach[s.system];
        r = std::max(r,
                     std::hypot(s.x + b.x - p[0], s.y + b.y - p[1], s.z + b.z - p[2]) + b.radius);
    }
    if (drawable == 0) return grid;

    // Cubic cells, about kSystemsPerCell systems to a cell over the map's box; an axis along
    // which the map is flat gets one cell. Cells come in blocks of up to 8 along each axis.
    const double wanted = std::max(1.0, static_cast<double>(drawable) / kSystemsPerCell);
    double volume = 1;
    int axes = 0;
    for (int a = 0; a < 3; ++a)
        if (high[a] > low[a]) {
            volume *= high[a] - low[a];
            ++axes;
        }
    double side = axes ? std::pow(volume / wanted, 1.0 / axes) : 1;
    std::array<std::int64_t, 3> cellsAlong{}, blockSide{}, blocksAlong{};
    for (;;) {
        for (int a = 0; a < 3; ++a)
            cellsAlong[a] =
                high[a] > low[a]
                    ? static_cast<std::int64_t>(std::min((high[a] - low[a]) / side, 1e6)) + 1
                    : 1;
        if (cellsAlong[0] * cellsAlong[1] * cellsAlong[2] <= 8 * wanted + 64) break;
        side *= 1.25;  // a map far longer one way than the others
    }
    for (int a = 0; a < 3; ++a) {
        blockSide[a] = std::min<std::int64_t>(8, cellsAlong[a]);
        blocksAlong[a] = (cellsAlong[a] + blockSide[a] - 1) / blockSide[a];
    }
    const std::int64_t cellsInBlock = blockSide[0] * blockSide[1] * blockSide[2];

    // Each system's cell, numbered block by block so that a block's cells follow each other.
    auto cellOf = [&](const std::array<float, 3>& p) {
        std::array<std::int64_t, 3> c{}, b{};
        for (int a = 0; a < 3; ++a) {
            c[a] = std::clamp<std::int64_t>(static_cast<std::int64_t>((p[a] - low[a]) / side), 0,
                                            cellsAlong[a] - 1);
            b[a] = c[a] / blockSide[a];
            c[a] %= blockSide[a];
        }
        const std::int64_t block = b[0] + blocksAlong[0] * (b[1] + blocksAlong[1] * b[2]);
        return static_cast<std::size_t>(block * cellsInBlock + c[0] +
                                        blockSide[0] * (c[1] + blockSide[1] * c[2]));
    };
    const auto cellNumbers =
        static_cast<std::size_t>(blocksAlong[0] * blocksAlong[1] * blocksAlong[2] * cellsInBlock);
    std::vector<std::uint32_t> start(cellNumbers + 1, 0);
    std::vector<std::uint32_t> cellOfSystem(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (reach[i] < 0) continue;
        cellOfSystem[i] = static_cast<std::uint32_t>(cellOf(layout.position[i]));
        ++start[cellOfSystem[i] + 1];
    }
    for (std::size_t c = 0; c < cellNumbers; ++c) start[c + 1] += start[c];
    grid.systems.resize(drawable);
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < count; ++i)
        if (reach[i] >= 0) grid.systems[next[cellOfSystem[i]]++] = static_cast<std::uint32_t>(i);

    auto grow = [](auto& box, const std::array<float, 3>& min, const std::array<float, 3>& max) {
        for (int a = 0; a < 3; ++a) {
            box.min[a] = std::min(box.min[a], min[a]);
            box.max[a] = std::max(box.max[a], max[a]);
        }
    };
    std::size_t block = cellNumbers;  // none yet
    std::size_t held = 0;             // cells that hold a system
    for (std::size_t c = 0; c < cellNumbers; ++c) held += start[c] != start[c + 1];
    grid.cells.reserve(held);
    for (std::size_t c = 0; c < cellNumbers; ++c) {
        if (start[c] == start[c + 1]) continue;
        MapGrid::Cell cell{{}, {}, start[c], start[c + 1] - start[c], 0, 0};
        cell.min.fill(std::numeric_limits<float>::infinity());
        cell.max.fill(-std::numeric_limits<float>::infinity());
        for (std::uint32_t k = cell.first; k < cell.first + cell.count; ++k) {
            const std::uint32_t i = grid.systems[k];
            const auto& p = layout.position[i];
            const float r = reach[i];
            grow(cell, {p[0] - r, p[1] - r, p[2] - r}, {p[0] + r, p[1] + r, p[2] + r});
        }
        if (c / static_cast<std::size_t>(cellsInBlock) != block) {
            block = c / static_cast<std::size_t>(cellsInBlock);
            grid.blocks.push_back(
                {cell.min, cell.max, static_cast<std::uint32_t>(grid.cells.size()), 0});
        }
        grow(grid.blocks.back(), cell.min, cell.max);
        ++grid.blocks.back().count;
        grid.cells.push_back(cell);
    }
    return grid;
}

}  // namespace

SphereMesh MakeSphereMesh(int slices, int stacks) {
    SphereMesh mesh;
    const double pi = std::numbers::pi;
    auto point = [&](int slice, int stack) {
        const double rho = pi * stack / stacks, theta = 2 * pi * slice / slices;
        mesh.points.push_back(static_cast<float>(std::sin(theta) * std::sin(rho)));
        mesh.points.push_back(static_cast<float>(std::cos(theta) * std::sin(rho)));
        mesh.points.push_back(static_cast<float>(std::cos(rho)));
    };
    point(0, 0);  // north pole
    for (int j = 1; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) point(i, j);
    point(0, stacks);  // south pole
    const auto south = static_cast<std::uint32_t>(1 + (stacks - 1) * slices);
    auto ring = [&](int j, int i) {
        return static_cast<std::uint32_t>(1 + (j - 1) * slices + i % slices);
    };

    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Keep every triangle counter-clockwise seen from outside, whatever the order above.
        const float* pa = &mesh.points[3 * a];
        const float* pb = &mesh.points[3 * b];
        const float* pc = &mesh.points[3 * c];
        const float u[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
        const float v[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
        const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                            u[0] * v[1] - u[1] * v[0]};
        const float out = n[0] * (pa[0] + pb[0] + pc[0]) + n[1] * (pa[1] + pb[1] + pc[1]) +
                          n[2] * (pa[2] + pb[2] + pc[2]);
        mesh.indices.insert(mesh.indices.end(), {a, out >= 0 ? b : c, out >= 0 ? c : b});
    };
    for (int i = 0; i < slices; ++i) {
        triangle(0, ring(1, i), ring(1, i + 1));
        for (int j = 1; j + 1 < stacks; ++j) {
            triangle(ring(j, i), ring(j + 1, i), ring(j + 1, i + 1));
            triangle(ring(j, i), ring(j + 1, i + 1), ring(j, i + 1));
        }
        triangle(south, ring(stacks - 1, i + 1), ring(stacks - 1, i));
    }
    return mesh;
}

std::optional<MapFraming> FramePoints(const std::vector<std::array<float, 3>>& points, float pitch,
                                      float turn, float aspect, float fieldOfView) {
    if (!std::isfinite(aspect) || aspect <= 0) aspect = 1;
    const double degrees = std::numbers::pi / 180;
    const double cosP = std::cos(pitch * degrees), sinP = std::sin(pitch * degrees);
    const double cosT = std::cos(turn * degrees), sinT = std::sin(turn * degrees);
    // The points as the camera turns them: about z by the turn, then about x by the pitch.
    std::vector<std::array<double, 3>> turned;
    turned.reserve(points.size());
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [x, y, z] : points) {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) continue;
        const double x1 = x * cosT - y * sinT, y1 = x * sinT + y * cosT;
        const std::array<double, 3> p{x1, y1 * cosP - z * sinP, y1 * sinP + z * cosP};
        if (turned.empty()) {
            minX = maxX = p[0];
            minY = maxY = p[1];
        }
        minX = std::min(minX, p[0]);
        maxX = std::max(maxX, p[0]);
        minY = std::min(minY, p[1]);
        maxY = std::max(maxY, p[1]);
        turned.push_back(p);
    }
    if (turned.empty()) return std::nullopt;
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    // A point shows when it lies within the view's slopes at its distance from the eye; the
    // margin narrows them, and a point counts a sphere's room to each side.
    constexpr double kMargin = 0.9, kRoom = 1;
    const double slopeY = std::tan(fieldOfView / 2 * degrees) * kMargin;
    const double slopeX = slopeY * aspect;
    double distance = kClosestFraming;  // from the eye to the plane z = 0 after the turn
    for (const auto& [x, y, z] : turned)
        distance =
            std::max({distance, z + kRoom + kNearPlaneRoom, z + (std::abs(x - cx) + kRoom) / slopeX,
                      z + (std::abs(y - cy) + kRoom) / slopeY});
    MapFraming framing;
    framing.panX = static_cast<float>(-cx);
    framing.panY = static_cast<float>(-cy);
    framing.zoom = std::max(static_cast<float>(-distance), kFarthestFraming);
    return framing;
}

int SphereTessellationFor(float pixelRadius, int finest) {
    // The coarse mesh for a sphere at most 1.5 pixels across, where either mesh lights about
    // the same pixels; above that the light follows the facets, so they stay within two pixels.
    constexpr int coarse = 5;
    if (pixelRadius <= 0.75f || finest <= coarse) return std::min(coarse, finest);
    int n = 2 * coarse;
    while (n < finest && pixelRadius * 2 * std::numbers::pi / n > 2) n *= 2;
    return std::min(n, finest);
}

bool RouteDrawable(const CRoute& r) {
    for (float v : {r.fromX, r.fromY, r.fromZ, r.toX, r.toY, r.toZ})
        if (!std::isfinite(v)) return false;
    return true;
}

bool StarMapLayout::Drawable(int system) const {
    return !std::binary_search(undrawable.begin(), undrawable.end(), system);
}

std::vector<std::array<float, 4>> GridLines(double x0, double x1, double y0, double y1, double step,
                                            double eyeX, double eyeY, double reach) {
    std::vector<std::array<float, 4>> lines;
    for (double v : {x0, x1, y0, y1, eyeX, eyeY})
        if (!std::isfinite(v)) return lines;
    if (!(step > 0) || !(reach >= 0)) return lines;
    // The seen part of the box; the lines keep their places on the whole box's grid.
    const double sx0 = std::max(x0, eyeX - reach), sx1 = std::min(x1, eyeX + reach);
    const double sy0 = std::max(y0, eyeY - reach), sy1 = std::min(y1, eyeY + reach);
    if (sx0 > sx1 || sy0 > sy1) return lines;
    // Lines x0 + k step seen between `from` and `to`: the first, and how many. The count is
    // worked out once and the loop counts in integers, so that a step too small for the
    // coordinates' precision still ends; the phase keeps k small however far the box reaches.
    struct Run {
        double first = 0;
        long long count = 0;
    };
    const auto run = [step](double origin, double from, double to) {
        const double phase = std::fmod(origin, step);
        const double k0 = std::ceil((from - phase) / step), k1 = std::floor((to - phase) / step);
        Run r;
        r.first = phase + k0 * step;
        r.count = k1 >= k0 ? static_cast<long long>(k1 - k0) + 1 : 0;
        return r;
    };
    const Run xs = run(x0, sx0, sx1), ys = run(y0, sy0, sy1);
    lines.reserve(static_cast<std::size_t>(xs.count + ys.count));
    const auto f = [](double v) { return static_cast<float>(v); };
    for (long long k = 0; k < xs.count; ++k) {
        const double x = xs.first + static_cast<double>(k) * step;
        lines.push_back({f(x), f(sy0), f(x), f(sy1)});
    }
    for (long long k = 0; k < ys.count; ++k) {
        const double y = ys.first + static_cast<double>(k) * step;
        lines.push_back({f(sx0), f(y), f(sx1), f(y)});
    }
    return lines;
}

}  // namespace orvane
