/*
 * Formats star systems and routes as the star map's text lines. SystemFormatter::Append writes a
 * system's star lines and description, then for each stored body its line, notes, blocks and
 * climate line, reusing block text cached in its WrittenLines members across calls. SavePieces
 * cuts the systems into ranges by an estimated byte count, and Format writes one range through a
 * formatter shared over the pieces.
 */
#include "model/star_map_format.h"

#include <bit>

#include "model/star_map_fields.h"
#include "model/star_map_file.h"

namespace orvane {

namespace {

void WriteStarLine(LineWriter& w, const CStar& star) {
    FieldWriter fields(w);
    StarFields(star, fields);
    w.EndLine();
}

// The body line and the notes.
void WriteBodyLines(LineWriter& w, int index, const CPlanet& body) {
    w.Raw("P").Int(index);
    FieldWriter fields(w);
    BodyFields(body, fields);
    w.EndLine();
    w.WholeLine(body.notes).EndLine();
}

// A construct slot is stored only when its star has a construct; slot 0 of an outstation is
// the station and is always stored.
bool IsBodyWritten(const CStarSystem& system, int k) {
    // Slots at or above kConstructSlots are always written.
    if (k >= kConstructSlots) return true;
    return system.stars[k].HasConstruct() || (k == 0 && system.IsOutstation());
}

}  // namespace

void SystemFormatter::Append(std::string& out, const CStarSystem& system) {
    LineWriter w(out);
    w.Raw("S/");
    WriteStarLine(w, system.stars[0]);
    w.WholeLine(system.stars[0].description).EndLine();
    WriteStarLine(w, system.stars[1]);
    WriteStarLine(w, system.stars[2]);
    for (int k = 0; k < static_cast<int>(system.bodies.size()); ++k) {
        // A skipped slot leaves a gap in the indexes, which each written body line carries after
        // its "P".
        if (!IsBodyWritten(system, k)) continue;
        const CPlanet& body = system.bodies[k];
        WriteBodyLines(w, k, body);
        m_atmospheres.Append(out, std::bit_cast<AtmosphereBits>(body.atmosphere),
                             [&](LineWriter& lines) { WriteBlock(lines, body.atmosphere); });
        // Biospheres and civilizations are keyed by the block's address, so only bodies sharing
        // the same block reuse its text.
        m_biospheres.Append(out, &*body.biosphere,
                            [&](LineWriter& lines) { WriteBlock(lines, *body.biosphere); });
        // The climate line sits between the biosphere and civilization blocks, the order the
        // reader expects.
        FieldWriter climate(w);
        ClimateFields(body, climate);
        w.EndLine();
        m_civilizations.Append(out, &*body.civilization,
                               [&](LineWriter& lines) { WriteBlock(lines, *body.civilization); });
    }
}

SavePieces::SavePieces(const std::vector<CStarSystem>& systems) : systems(systems) {
    // A system with 9 bodies counts 400 + 9 * 400 = 4000 bytes, so a piece ends at the 66th such
    // system, where the total first reaches 264000, at or above 262144.
    constexpr std::size_t kPieceBytes = 256 * 1024, kSystemBytes = 400, kBodyBytes = 400;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        bytes += kSystemBytes + kBodyBytes * systems[i].bodies.size();
        if (bytes < kPieceBytes) continue;
        ends.push_back(i + 1);
        bytes = 0;
    }
    // The last piece takes the remaining systems; with no systems, ends is {0}, one empty piece.
    if (ends.empty() || ends.back() != systems.size()) ends.push_back(systems.size());
}

void SavePieces::Format(std::size_t k, SystemFormatter& formatter, std::string& out) const {
    out.clear();
    // Piece k starts where piece k - 1 ended.
    for (std::size_t i = k == 0 ? 0 : ends[k - 1]; i < ends[k]; ++i)
        formatter.Append(out, systems[i]);
}

std::string FormatStarMap(const std::vector<CStarSystem>& systems) {
    std::string out;
    SystemFormatter formatter;
    for (const CStarSystem& system : systems) formatter.Append(out, system);
    return out;
}

std::string FormatRoutes(const std::vector<CRoute>& routes) {
    std::string out;
    LineWriter w(out);
    FieldWriter fields(w);
    for (const CRoute& r : routes) {
        RouteFields(r, fields);
        w.BareInt(r.color).EndLine();
    }
    return out;
}

}  // namespace orvane
