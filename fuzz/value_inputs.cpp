// The value fuzzer and the star catalogue target. The value fuzzer reads its input as choices,
// not as a file: each byte picks a number from the extremes a dialog or a file can hold (0,
// -0, denormals, 1e-30, 1e30, the largest float, infinity, NaN, huge counts, long names), so
// that every map it makes is well formed and only its values are strange. Each map then goes
// through the Qt-free layout of the star map, the system scene, the overview and the orbit
// scene, the grid, the asteroid belts, the print layouts and the exporters, which must finish
// with bounded output and hand nothing that is not finite to the drawing.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "exchange/csv.h"
#include "exchange/csv_export.h"
#include "exchange/star_catalogue.h"
#include "exchange/star_import.h"
#include "fuzz/fuzz_inputs.h"
#include "model/star_map_file.h"
#include "poster/poster.h"
#include "poster/svg_writer.h"
#include "print/page_layout.h"
#include "print/print_blocks.h"
#include "view/asteroid_field.h"
#include "view/star_map_layout.h"
#include "view/system_layout.h"

namespace orvane::fuzz {

namespace {

// Hands out the input's bytes as choices; an exhausted input chooses 0 from then on.
class Choices {
public:
    // Keeps only a view of the input, so the bytes must outlive this Choices.
    explicit Choices(std::span<const std::uint8_t> input) : m_input(input) {}

    // Past the end it returns 0 without advancing, so from then on every Pick takes the first
    // entry of its table.
    unsigned Byte() { return m_pos < m_input.size() ? m_input[m_pos++] : 0u; }
    template <class T, std::size_t N>
    const T& Pick(const T (&table)[N]) {
        // Picks by remainder. With the 24 entries of Number, byte 25 gives 25 % 24 = 1, which is
        // -0.0f.
        return table[Byte() % N];
    }

    float Number() {
        static constexpr float kInf = std::numeric_limits<float>::infinity();
        // Both infinities and a quiet NaN are among the entries, so any field filled from here may
        // be not finite, and the checks must hold anyway.
        static const float kNumbers[] = {
            0,       -0.0f,   std::numeric_limits<float>::denorm_min(), 1e-30f, 1e-6f,
            0.5f,    1,       2.5f,  4,     100,  1000, 1e5f, 1e8f, 1e20f, 1e30f, 3.4e38f,
            std::numeric_limits<float>::max(), -1,   -1000, -1e8f, -3.4e38f, kInf, -kInf,
            std::numeric_limits<float>::quiet_NaN()};
        return Pick(kNumbers);
    }
    int Whole() {
        // Sixteen entries, including both int limits.
        static const int kWholes[] = {0,   1,   2,   3,   -1,  7,   9,   10,
                                      100, 500, 501, 502, 503, 504, std::numeric_limits<int>::max(),
                                      std::numeric_limits<int>::min()};
        return Pick(kWholes);
    }
    std::string Name() {
        static const std::size_t kLengths[] = {0, 1, 5, 40, 300, 20000};
        // One byte picks the length, then one byte per piece picks its text. Pieces are appended
        // until the name reaches the length, so a name can overshoot by part of a piece. Once the
        // input runs out, every piece is "Sol".
        const std::size_t length = Pick(kLengths);
        static const char* const kPieces[] = {"Sol", "É", "/", " ", "W", "\xff", "x"};
        std::string name;
        while (name.size() < length) name += Pick(kPieces);
        return name;
    }

private:
    std::span<const std::uint8_t> m_input;
    std::size_t m_pos = 0;
};

// Fills the fields in a fixed order, each from the next bytes, so the same input always makes the
// same star.
CStar MakeStar(Choices& c) {
    CStar s;
    static const int kTypes[] = {kNoSun, 1, 3, 4, 7, 8, 9, kOutstationBase, kOutstationBase + 1,
                                 kOutstationBase + 4, -5, 1000};
    s.stellarType = c.Pick(kTypes);
    static const char kClasses[] = {'G', 'M', 'O', 'A', kNoSpectralClass, 'Z'};
    s.spectralClass = c.Pick(kClasses);
    s.rotationY = c.Number();
    s.rotationZ = c.Number();
    s.distanceAU = c.Number();
    s.mass = c.Number();
    // The comma operator runs left to right, so x, y and z take consecutive bytes in that order.
    s.x = c.Number(), s.y = c.Number(), s.z = c.Number();
    // Each flag uses a byte of its own and keeps only its lowest bit.
    s.dysonSphereI = c.Byte() % 2, s.dysonSphereII = c.Byte() % 2, s.ring = c.Byte() % 2;
    s.starName = c.Name();
    s.systemName = c.Name();
    s.controllingEntity = c.Name();
    return s;
}

CPlanet MakeBody(Choices& c) {
    CPlanet p;
    static const std::string_view kTypes[] = {
        "BARREN",  "EARTHLIKE", "GAS-GIANT", kAsteroidsType, "SPHERE", "TORUS",
        "CYLINDER", "DISK_CYLINDER", "NO_GRAV", kGiantConstructType, "NOT A TYPE"};
    p.type = std::string(c.Pick(kTypes));
    p.orbitRadius = c.Number();
    p.equatorialRadius = c.Number();
    p.orbitStartAngle = c.Number();
    p.orbitInclination = c.Number();
    p.orbitSpeed = c.Number();
    p.dayLength = c.Number();
    p.mass = c.Number();
    p.surfaceGravity = c.Number();
    p.climateAverage = c.Number();
    // A byte divisible by 3 marks a moon, and a second byte then picks the value. Otherwise no
    // second byte is read, so every later choice shifts by one byte.
    p.isMoon = c.Byte() % 3 == 0 ? c.Whole() : 0;
    p.rings = c.Byte() % 2;
    p.meteorStorms = c.Byte() % 2;
    p.name = c.Name();
    // One byte in four (remainder 0) gives the body a present civilization with a chosen name and
    // speed.
    if (c.Byte() % 4 == 0) {
        CCivilization civ;
        civ.present = 1;
        civ.name = c.Name();
        civ.spaceTravelSpeed = c.Number();
        p.civilization = civ;
    }
    return p;
}

// Builds 1, 2, 3 or 8 systems, then perhaps one route. An empty input reads only zeros, so it
// gives one system without bodies, its stars built from the first entries of every table, and a
// route from the origin to the origin with an empty name.
CTeskDoc MakeDocument(Choices& c) {
    CTeskDoc doc;
    static const int kSystems[] = {1, 2, 3, 8};
    const int systems = c.Pick(kSystems);
    for (int i = 0; i < systems; ++i) {
        CStarSystem s = CStarSystem::MakeNew();
        // Every star slot that MakeNew provides is overwritten, so the number of stars is whatever
        // MakeNew gives.
        for (CStar& star : s.stars) star = MakeStar(c);
        static const int kBodies[] = {0, 1, 3, 12, 10000};
        const int bodies = c.Pick(kBodies);
        // The first few bodies are chosen; the rest of a crowd repeats them, so that the input
        // need not be as large as the system.
        std::vector<CPlanet> chosen;
        // At most 12 bodies consume input. With 10000 bodies, body 25 is a copy of chosen[25 %
        // 12], which is chosen[1].
        for (int b = 0; b < std::min(bodies, 12); ++b) chosen.push_back(MakeBody(c));
        // With 0 bodies, chosen is empty and this loop never runs, so the remainder by zero is
        // never reached.
        for (int b = 0; b < bodies; ++b) s.bodies.push_back(chosen[b % chosen.size()]);
        doc.systems.push_back(std::move(s));
    }
    if (c.Byte() % 2 == 0) {
        CRoute r;
        r.fromX = c.Number(), r.fromY = c.Number(), r.fromZ = c.Number();
        r.toX = c.Number(), r.toY = c.Number(), r.toZ = c.Number();
        r.name = c.Name();
        doc.routes.push_back(r);
    }
    return doc;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns the first failure, naming the scene and the body's index. Only asteroid fields go on to
// their rocks and disks, and the rock count must stay within a bound set by kMaxAsteroidRings
// alone, whatever the field's radii.
std::string CheckPlacements(const std::vector<BodyPlacement>& placed, const char* scene) {
    for (const BodyPlacement& p : placed) {
        const std::string where = std::string(scene) + " body " + std::to_string(p.body);
        if (!Finite(p.offset) || !Finite(p.centre) || !std::isfinite(p.radius) ||
            !std::isfinite(p.inclination) || !std::isfinite(p.angle) ||
            !std::isfinite(p.orbitLine) || !std::isfinite(p.ringBase))
            return where + ": a placement that is not finite reaches the drawing";
        if (p.shape != BodyShape::AsteroidField) continue;
        // Rebuilds the rocks from the field's inner and outer radii, which carry the extreme
        // values.
        const std::vector<Rock> rocks = AsteroidRocks(p.fieldInner, p.fieldOuter, true);
        if (rocks.size() > static_cast<std::size_t>(kMaxAsteroidRings) * 60 + 144)
            return where + ": " + std::to_string(rocks.size()) + " rocks, beyond the bound";
        for (const Rock& r : rocks)
            if (!Finite(r.position)) return where + ": a rock that is not finite";
        for (const auto& [inner, outer] : AsteroidDisks(p.fieldInner, p.fieldOuter))
            if (!std::isfinite(inner) || !std::isfinite(outer))
                return where + ": a disk that is not finite";
    }
    return {};
}

// Checks the star placements, then the bodies laid out as the system and as the overview, then
// orbit scenes, then a few orbit ticks. It stops at the first failure.
std::string CheckSystemScenes(const CStarSystem& system) {
    for (const StarPlacement& s : PlaceStars(system, false))
        if (!Finite(s.offset) || !Finite(s.centre) || !std::isfinite(s.radius))
            return "a star placement that is not finite reaches the drawing";
    for (bool overview : {false, true}) {
        SystemSceneOptions options;
        options.overview = overview;
        options.gasGiantScale = 0.2f;
        const std::string failure =
            CheckPlacements(LayoutSystemBodies(system, options), overview ? "overview" : "system");
        if (!failure.empty()) return failure;
    }
    // The orbit scene of a few bodies: each is a walk over the moons after it.
    const int bodies = static_cast<int>(system.bodies.size());
    // Orbit scenes start at kConstructSlots and cover at most 16 bodies, so a 10000-body system
    // costs no more here than a small one. A system with no more bodies than kConstructSlots gets
    // no orbit scene.
    for (int b = kConstructSlots; b < std::min(bodies, kConstructSlots + 16); ++b) {
        const std::string failure = CheckPlacements(LayoutOrbitScene(system, b, {}), "orbit");
        if (!failure.empty()) return failure;
    }
    const auto movingEnd = system.bodies.begin() + std::min(bodies, kConstructSlots + 16);
    const std::vector<CPlanet> moving(system.bodies.begin(), movingEnd);
    std::vector<float> angles;
    // Three ticks starting from an empty angle list. Nothing is checked afterwards, so this step
    // passes as long as it returns.
    for (int tick = 0; tick < 3; ++tick) AdvanceOrbits(moving, angles);
    return {};
}

std::string CheckMap(const CTeskDoc& doc) {
    const StarMapLayout layout = LayoutStarMap(doc.systems, false);
    // Allows at most three spheres per system, so 8 systems may have up to 24.
    if (layout.spheres.size() > 3 * doc.systems.size()) return "more spheres than stars";
    for (const MapSphere& s : layout.spheres)
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z))
            return "a map sphere that is not finite reaches the drawing";
    // The grid over the box of the drawable systems, seen from an eye at each of them.
    double box[4] = {0, 0, 0, 0};
    // box holds the least and greatest x, then the least and greatest y, of the finite positions
    // only. A position with any coordinate that is not finite is skipped, and if none is finite
    // the box stays at 0.
    bool first = true;
    for (const auto& p : layout.position) {
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
        box[0] = first ? p[0] : std::min<double>(box[0], p[0]);
        box[1] = first ? p[0] : std::max<double>(box[1], p[0]);
        box[2] = first ? p[1] : std::min<double>(box[2], p[1]);
        box[3] = first ? p[1] : std::max<double>(box[3], p[1]);
        first = false;
    }
    constexpr double kReach = 1500;
    // Every position serves as an eye, even one that is not finite.
    for (const auto& eye : layout.position) {
        for (double step : {1.0, 4.0}) {
            const auto lines =
                GridLines(box[0], box[1], box[2], box[3], step, eye[0], eye[1], kReach);
            // For step 1 the bound is 2 * (3000 + 2) = 6004 lines; for step 4 it is 2 * (750 + 2)
            // = 1504.
            if (lines.size() > 2 * (static_cast<std::size_t>(2 * kReach / step) + 2))
                return std::to_string(lines.size()) + " grid lines, beyond the reach's bound";
            for (const auto& l : lines)
                for (float v : l)
                    if (!std::isfinite(v)) return "a grid line that is not finite";
        }
    }
    return {};
}

// Lays out both report modes and a sheet for each system, using a measure that needs no fonts.
// Every printed item must have finite corners.
std::string CheckPrint(const CTeskDoc& doc) {
    // Every character as wide as a wide letter, whatever it is.
    const TextWidth measure = [](std::string_view text, bool bold) {
        // Width depends only on byte count: "Sol" in bold measures 3 * 6 = 18 points, and a
        // 20000-byte plain name 110000 points.
        return static_cast<double>(text.size()) * (bold ? 6.0 : 5.5);
    };
    const PageGeometry page{523, 770};  // A4 inside 15 mm margins, in points
    std::vector<PrintLayout> layouts;
    PrintSettings settings;
    for (PrintMode mode : {PrintMode::SimpleStarmap, PrintMode::CompleteStarmap}) {
        // settings keeps the last mode set, so the mode is set again before each call.
        settings.m_nPrintMode = mode;
        layouts.push_back(LayoutReport(doc, settings, {}, page, measure).pages);
    }
    for (const CStarSystem& system : doc.systems)
        layouts.push_back(LayoutSystemSheet(system, page, measure));
    for (const PrintLayout& pages : layouts)
        for (const PrintPage& p : pages)
            for (const PrintItem& item : p.items)
                if (!std::isfinite(item.x) || !std::isfinite(item.y) || !std::isfinite(item.x2) ||
                    !std::isfinite(item.y2))
                    return "a printed item whose place is not finite: \"" +
                           item.text.substr(0, 40) + "\"";
    return {};
}

// The three text exports together must stay within a size set by the number of records and the
// bytes of their texts.
std::string CheckExports(const CTeskDoc& doc) {
    std::size_t bodies = 0, textBytes = 0;
    for (const CStarSystem& s : doc.systems) {
        bodies += s.bodies.size();
        for (const CStar& star : s.stars)
            textBytes += star.systemName.size() + star.starName.size() +
                         star.controllingEntity.size() + star.description.size();
        // A civilization's name is counted only when the civilization is present.
        for (const CPlanet& p : s.bodies)
            textBytes += p.name.size() + p.notes.size() +
                         (p.civilization->present ? p.civilization->name.size() : 0);
    }
    // A number takes at most a few dozen characters; texts may be quoted and doubled.
    const std::size_t bound = 4096 * (doc.systems.size() + bodies) + 3 * textBytes;
    const std::size_t written = SystemsCsv(doc.systems).size() + BodiesCsv(doc.systems).size() +
                                FormatStarMap(doc.systems).size();
    if (written > bound)
        return "the exports take " + std::to_string(written) + " bytes, beyond " +
               std::to_string(bound);
    return {};
}

// Builds the poster once flat and once tilted, with the other options the same. For each it checks
// the item count, the placement of every line and point, and the size of the SVG.
std::string CheckPoster(const CTeskDoc& doc) {
    for (const bool flat : {true, false}) {
        PosterOptions options;  // A2
        options.flat = flat;
        options.pitch = kPosterDefaultTilt;
        options.turn = 30;
        const Poster poster = BuildPoster(doc, options, "values");
        // The sheet's furniture (grid, legend, scale bar, compass, title) takes a few hundred
        // items; a system at most six (stars, construct ring, drop line, label), a route two.
        const std::size_t bound = 1000 + 6 * doc.systems.size() + 2 * doc.routes.size();
        if (poster.items.size() > bound)
            return "the poster has " + std::to_string(poster.items.size()) + " items, beyond " +
                   std::to_string(bound);
        for (const PosterItem& item : poster.items) {
            // A line is checked through the sum of its four coordinates, and any other shape
            // except a polygon through x + y. One NaN or infinity makes the sum not finite.
            // Polygons pass without a check.
            const bool finite = std::visit(
                [](const auto& shape) {
                    using T = std::decay_t<decltype(shape)>;
                    if constexpr (std::is_same_v<T, PosterLine>)
                        return std::isfinite(shape.x0 + shape.y0 + shape.x1 + shape.y1);
                    else if constexpr (std::is_same_v<T, PosterPolygon>)
                        return true;
                    else
                        return std::isfinite(shape.x + shape.y);
                },
                item.shape);
            if (!finite) return "a poster item whose place is not finite";
        }
        std::size_t textBytes = 0;
        for (const CStarSystem& s : doc.systems) textBytes += s.DisplayName().size();
        for (const CRoute& r : doc.routes) textBytes += r.name.size();
        const std::size_t svg = PosterSvg(poster).size();
        // For example, the 1014 items above with no names allow 300 * 1014 = 304200 bytes.
        if (svg > 300 * bound + 2 * textBytes)
            return "the poster's SVG takes " + std::to_string(svg) + " bytes";
    }
    return {};
}

}  // namespace

// Runs the whole-map checks first, then each system's scenes, and returns the first failure. A
// scene failure is prefixed with its system's index, as in "system 2: ...".
std::string CheckValuesInput(std::span<const std::uint8_t> input) {
    Choices choices(input);
    const CTeskDoc doc = MakeDocument(choices);
    for (const auto& check : {CheckMap, CheckPrint, CheckExports, CheckPoster}) {
        const std::string failure = check(doc);
        if (!failure.empty()) return failure;
    }
    for (std::size_t i = 0; i < doc.systems.size(); ++i) {
        const std::string failure = CheckSystemScenes(doc.systems[i]);
        if (!failure.empty()) return "system " + std::to_string(i) + ": " + failure;
    }
    return {};
}

// Whatever a catalogue holds, reading it costs in proportion to its size, every system read
// comes from a row, and planning its import adds no more than were read.
std::string CheckStarCatalogueInput(std::span<const std::uint8_t> input) {
    // Reads the bytes as text in place, so the view is valid only while input is.
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    std::string error;
    const std::vector<std::string> header = ReadCsvHeader(text, error);
    // An input whose header cannot be read counts as passing; only inputs that get past the header
    // are checked.
    if (!error.empty()) return {};
    const ColumnMapping mapping = MapColumnsByName(header);
    CatalogueOptions options;
    options.skipBadRows = true;
    // Runs two passes, one with no limit on withinLy and one with a limit of 20. A pass is skipped
    // when the mapping lacks columns these options need, or when the read reports an error.
    for (std::optional<double> within : {std::optional<double>{}, std::optional<double>{20.0}}) {
        options.withinLy = within;
        if (!MissingColumns(mapping, options).empty()) continue;
        const StarCatalogue catalogue = ReadStarCatalogue(text, mapping, options);
        if (!catalogue.error.empty()) continue;
        if (catalogue.systems.size() > static_cast<std::size_t>(catalogue.rowsRead))
            return "more systems than rows read";
        std::size_t bytes = 0;
        // Estimates the records' memory from each system's fixed size, its bodies and its first
        // star's two names. The estimate must stay within kRecordBytesPerFileByte per input byte
        // plus kRecordBytesForAnyFile.
        for (const CStarSystem& s : catalogue.systems)
            bytes += sizeof(CStarSystem) + s.bodies.size() * sizeof(CPlanet) +
                     s.stars[0].systemName.size() + s.stars[0].starName.size();
        if (bytes > kRecordBytesPerFileByte * text.size() + kRecordBytesForAnyFile)
            return "the catalogue's records are beyond the file's budget";
        // Plans an import into an empty map, so that every system read is a candidate.
        const ImportPlan plan = PlanStarImport({}, catalogue.systems);
        if (plan.added > static_cast<int>(catalogue.systems.size()))
            return "an import adds more systems than were read";
    }
    return {};
}

}  // namespace orvane::fuzz
