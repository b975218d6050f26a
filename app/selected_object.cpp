/*
 * Turns the view's selection number into a kind, a system and an index. Each index is checked
 * against the document, so a stale selection resolves to None.
 */
#include "app/selected_object.h"

#include "model/selection.h"

namespace orvane {

SelectedObject ResolveSelection(const CTeskDoc& doc, const ViewState& state) {
    using K = SelectedKind;
    const int count = static_cast<int>(doc.systems.size());
    const int sel = state.m_nSelection;
    if (sel == PICK_NONE) return {};
    if (state.m_bMapMode) {
        if (sel < 0 || sel >= count) return {};
        return {K::System, sel};
    }
    const int s = state.m_nCurrentSystem;
    if (s < 0 || s >= count) return {};
    // Inside a system, 0 picks the main star and 1 or 2 picks a companion, whose number is its
    // star index.
    if (sel == 0) return {K::System, s};
    if (sel == 1 || sel == 2) return {K::Companion, s, sel};
    if (IsConstructPick(sel)) return {K::Construct, s, BodyOfPickName(sel)};
    const int body = BodyOfPickName(sel);
    const auto& bodies = doc.systems[s].bodies;
    if (!IsBodyPick(sel) || body >= static_cast<int>(bodies.size())) return {};
    const CPlanet& b = bodies[body];
    // A habitat shape marks a station, whether it orbits the star or a planet.
    if (b.IsMoon()) return {IsHabitatShape(b.type) ? K::MoonStation : K::Moon, s, body};
    if (b.type == kAsteroidsType) return {K::Field, s, body};
    return {IsHabitatShape(b.type) ? K::Station : K::Planet, s, body};
}

}  // namespace orvane
