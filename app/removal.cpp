#include "app/removal.h"

#include "model/selection.h"

namespace orvane {

namespace {

enum class Target { None, System, Companion, Construct, Field, Station, Planet, MoonStation, Moon };

struct Selected {
    Target target = Target::None;
    int system = -1;
    int index = -1;  // companion star, construct slot or body index
};

Selected Resolve(const CTeskDoc& doc, const ViewState& state) {
    const int count = static_cast<int>(doc.systems.size());
    const int sel = state.m_nSelection;
    if (sel == PICK_NONE) return {};
    if (state.m_bMapMode) {
        if (sel < 0 || sel >= count) return {};
        return {Target::System, sel};
    }
    const int s = state.m_nCurrentSystem;
    if (s < 0 || s >= count) return {};
    if (sel == 0) return {Target::System, s};
    if (sel == 1 || sel == 2) return {Target::Companion, s, sel};
    if (IsConstructPick(sel)) return {Target::Construct, s, BodyOfPickName(sel)};
    const int body = BodyOfPickName(sel);
    const auto& bodies = doc.systems[s].bodies;
    if (!IsBodyPick(sel) || body >= static_cast<int>(bodies.size())) return {};
    const CPlanet& b = bodies[body];
    if (b.isMoon) return {IsHabitatShape(b.type) ? Target::MoonStation : Target::Moon, s, body};
    if (b.type == kAsteroidsType) return {Target::Field, s, body};
    return {IsHabitatShape(b.type) ? Target::Station : Target::Planet, s, body};
}

// After the body list of the current system lost `count` bodies from `first` on.
void FollowRemovedBodies(ViewState& state, int first, int count) {
    if (state.m_nOrbitBody < first) return;
    if (state.m_nOrbitBody >= first + count) {
        state.m_nOrbitBody -= count;
        return;
    }
    // The orbited body is gone: back to the system level.
    state.SetCamera(state.m_OrbitReturnCamera);
    state.m_nOrbitBody = -1;
}

}  // namespace

std::optional<std::string> RemovalQuestion(const CTeskDoc& doc, const ViewState& state) {
    const Selected sel = Resolve(doc, state);
    if (sel.target == Target::None) return std::nullopt;
    const CStarSystem& system = doc.systems[sel.system];
    std::string prefix, name;
    switch (sel.target) {
        case Target::System:
            if (system.IsOutstation()) {
                prefix = "Delete station, ";
                name = system.bodies.empty() ? std::string() : system.bodies[0].name;
            } else {
                prefix = "Delete system, ";
                name = system.stars[0].systemName;
            }
            break;
        case Target::Companion:
            prefix = "Delete star, ";
            name = system.stars[sel.index].starName;
            break;
        case Target::Construct:
            prefix = "Remove Giant Construct, ";
            name = system.bodies[sel.index].name;
            break;
        case Target::Field:
            prefix = "Delete asteroid field, ";
            break;
        case Target::Station:
            prefix = "Delete station, ";
            break;
        case Target::Planet:
            prefix = "Delete planet, ";
            break;
        case Target::MoonStation:
            prefix = "Delete orbiting station, ";
            break;
        case Target::Moon:
            prefix = "Delete moon, ";
            break;
        case Target::None:
            break;
    }
    if (sel.target >= Target::Field) name = system.bodies[sel.index].name;
    return prefix + name + " ?";
}

void RemoveSelection(CTeskDoc& doc, ViewState& state) {
    const Selected sel = Resolve(doc, state);
    if (sel.target == Target::None) return;
    CStarSystem& system = doc.systems[sel.system];
    switch (sel.target) {
        case Target::System: {
            doc.systems.erase(doc.systems.begin() + sel.system);
            if (!state.m_bMapMode) {
                state.m_bMapMode = 1;
                state.m_nOrbitBody = -1;
                state.SetCamera(state.m_MapReturnCamera);
            }
            // The scene's copy now belongs to no system of the document.
            if (state.m_nCurrentSystem == sel.system)
                state.m_nCurrentSystem = -1;
            else if (state.m_nCurrentSystem > sel.system)
                --state.m_nCurrentSystem;
            break;
        }
        case Target::Companion:
            system.stars[sel.index].stellarType = kNoSun;
            system.stars[sel.index].spectralClass = kNoSpectralClass;
            break;
        case Target::Construct: {
            CStar& star = system.stars[sel.index];
            star.dysonSphereI = star.dysonSphereII = star.ring = 0;
            break;
        }
        case Target::Planet: {
            // The planet takes the moons that follow it.
            int end = sel.index + 1;
            while (end < static_cast<int>(system.bodies.size()) && system.bodies[end].isMoon) ++end;
            system.bodies.erase(system.bodies.begin() + sel.index, system.bodies.begin() + end);
            FollowRemovedBodies(state, sel.index, end - sel.index);
            break;
        }
        default:
            system.bodies.erase(system.bodies.begin() + sel.index);
            FollowRemovedBodies(state, sel.index, 1);
            break;
    }
    doc.SetModifiedFlag();
    if (sel.target != Target::System) state.m_System = doc.systems[sel.system];
    state.m_nSelection = state.m_nLastHit = PICK_NONE;
}

}  // namespace orvane
