#pragma once

// Territories: the room each controlling entity holds around its systems. A point belongs to
// the entity of the nearest system that has one, when that system lies within the reach R of
// it: the union of spheres of radius R about an entity's systems, split between entities where
// two reaches meet by nearest system. Nothing of it is stored in the star map file; the reach and
// any colours the user chose are kept in a small file beside it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "model/star_map_file.h"
#include "model/territory_settings.h"

namespace orvane {

// Well-separated colours that read on the dark map and on white paper alike.
inline constexpr std::array<Rgb, 12> kTerritoryPalette = {
    0xE6194B, 0x3CB44B, 0x4363D8, 0xF58231, 0x911EB4, 0x42D4F4,
    0xF032E6, 0xBFEF45, 0xFABED4, 0x469990, 0xDCBEFF, 0xFFE119};

// A legend names this many territories at most, its last line then telling how many more.
inline constexpr std::size_t kTerritoryLegendLines = 16;

// The reach a map takes unless told: the median distance from a system to its nearest
// neighbour (all systems with a finite position counted), so that neighbours at the usual
// spacing join up, to two significant figures: as a user reads it, and as an edit here or
// there leaves it. 1 when the map has fewer than two such systems or they all stand together.
double TypicalNeighbourDistance(const std::vector<CStarSystem>& systems);

// The reach used: the settings' when above 0 and finite, else the map's typical one; kept within
// kMinTerritoryReach..kMaxTerritoryReach.
double TerritoryReach(const std::vector<CStarSystem>& systems, const TerritorySettings& settings);
inline constexpr double kMinTerritoryReach = 0.01, kMaxTerritoryReach = 1e6;

struct Territory {
    std::string name;          // as first written
    std::vector<int> systems;  // indexes into the map, ascending
    Rgb colour = 0;
    std::vector<int> neighbours;  // other territories touching this one, ascending
    // The box of its room (its systems' spheres of reach; undrawable systems left out), in
    // light years, and the mean of its systems' positions. Both empty or zero when none of its
    // systems has a finite position.
    std::array<double, 3> min{}, max{}, centre{};
    bool placed = false;  // whether any of its systems has a finite position
    bool operator==(const Territory&) const = default;
};

struct TerritoryMap {
    double reach = 1;
    std::vector<Territory> territories;  // by name, as MapEntities sorts them
    std::vector<int> territoryOf;        // per system, its territory or -1
    bool operator==(const TerritoryMap&) const = default;
};

// The territories of the map. Two territories touch where two of their systems' reaches meet
// with no other system nearer to the point midway between them (the sphere on the two as its
// diameter holds no other system with an entity). Colours: the user's where set, else a
// palette colour picked from the name, moved on to the next while an entity earlier by name
// holds it (once the palette is spent, while a neighbour earlier by name holds it), so that the
// same map always looks the same.
TerritoryMap BuildTerritories(const std::vector<CStarSystem>& systems,
                              const TerritorySettings& settings);

// One system's share of its territory in a horizontal plane: where its sphere of reach cuts the
// plane, less what is nearer to another system with an entity. A convex polygon in the plane's
// x and y (light years), counter-clockwise; edge k runs from point k to point k + 1 (the last
// back to the first) and borders `across[k]`: -1 where it is the edge of the reach, else the
// system on its other side.
struct TerritoryPiece {
    int territory = 0;
    int system = 0;
    std::vector<std::array<float, 2>> points;
    std::vector<int> across;
    bool operator==(const TerritoryPiece&) const = default;
};

// Whether edge k of the piece is a border of its territory (reach's edge, or another
// territory's system on the other side).
bool IsBorderEdge(const TerritoryMap& map, const TerritoryPiece& piece, std::size_t k);

// The pieces of every territory in the plane z = `planeZ` (light years), or on the flat map,
// where every system stands at z = 0, with `flat`, in the order of their systems. Circles are
// drawn with `segments` sides.
std::vector<TerritoryPiece> TerritorySlice(const std::vector<CStarSystem>& systems,
                                           const TerritoryMap& map, bool flat, double planeZ = 0,
                                           int segments = 48);

// The territories of a map being edited and their pieces in one plane, kept up to date: when a
// few systems moved or changed hands since the last update and the reach stayed, only the
// borders and pieces within twice the reach of where those systems stood and stand are worked
// out again. What it holds equals BuildTerritories and TerritorySlice of the map.
class TerritoryLayout {
public:
    explicit TerritoryLayout(double planeZ = 0, int segments = 48);
    // Brings the territories up to the map, its settings and the 2D switch; false when nothing
    // they are made of changed since the last update (on a map where no system has an entity,
    // only an entity's coming changes them).
    bool Update(const std::vector<CStarSystem>& systems, const TerritorySettings& settings,
                bool flat);
    const TerritoryMap& Map() const { return m_map; }
    const std::vector<TerritoryPiece>& Pieces() const { return m_pieces; }
    // How many systems' borders and pieces the last update worked out: all of the map's when
    // it started afresh.
    std::size_t Reworked() const { return m_reworked; }

private:
    // What a system's share of the territories is made of: its place (as bits, so that a
    // place that is not a number compares equal to itself) and its entity.
    struct Input {
        std::array<std::uint32_t, 3> at;
        std::uint64_t entity;
        bool operator==(const Input&) const = default;
    };
    static Input InputOf(const CStarSystem& system);
    void Rebuild(const std::vector<CStarSystem>& systems, const TerritorySettings& settings,
                 bool flat, TerritoryMap map);
    // `before` holds what the `changed` systems were made of, in the same order.
    void Rework(const std::vector<CStarSystem>& systems, const TerritorySettings& settings,
                bool flat, TerritoryMap map, const std::vector<int>& changed,
                const std::vector<Input>& before);

    double m_planeZ;
    int m_segments;
    bool m_built = false, m_flat = false;
    TerritorySettings m_settings;
    // Per system, what its share was made of at the last update; nothing when no system had
    // an entity, since wherever they stand such a map has no territories.
    std::vector<Input> m_inputs;
    TerritoryMap m_map;
    // Per system, the systems of other territories it shares a border with; nothing when the
    // map has no territories.
    std::vector<std::vector<int>> m_partners;
    std::vector<TerritoryPiece> m_pieces;
    std::size_t m_reworked = 0;
};

// The territories file beside a map: the map's name with its extension replaced by "ter".
std::filesystem::path TerritoriesPathFor(const std::filesystem::path& mapPath);
// The file's text: "reach<TAB>R" when set, then "colour<TAB>#RRGGBB<TAB>entity" per colour.
std::string FormatTerritorySettings(const TerritorySettings& settings);
TerritorySettings ParseTerritorySettings(std::string_view text, std::vector<FileProblem>& problems);
// Reads the file beside `mapPath`: none means the defaults; one that cannot be read or holds
// lines this program does not know is reported and left as it is.
FileResult ReadTerritorySettings(const std::filesystem::path& mapPath,
                                 TerritorySettings& settings);
// Writes the file beside `mapPath` atomically, or removes an old one when the settings are the
// defaults (one that cannot be read is left alone, never deleted).
FileResult WriteTerritorySettings(const std::filesystem::path& mapPath,
                                  const TerritorySettings& settings);

}  // namespace orvane
