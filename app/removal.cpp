#include "app/removal.h"

#include "forms/body_edits.h"

namespace orvane {

std::optional<std::string> RemovalQuestion(const CTeskDoc& doc, const ViewState& state) {
    const SelectedObject sel = ResolveSelection(doc, state);
    if (sel.kind == SelectedKind::None) return std::nullopt;
    const CStarSystem& system = doc.systems[sel.system];
    std::string prefix, name;
    switch (sel.kind) {
        case SelectedKind::System:
            if (system.IsOutstation()) {
                prefix = "Delete station, ";
                name = system.bodies.empty() ? std::string() : system.bodies[0].name;
            } else {
                prefix = "Delete system, ";
                name = system.stars[0].systemName;
            }
            break;
        case SelectedKind::Companion:
            prefix = "Delete star, ";
            name = system.stars[sel.index].starName;
            break;
        case SelectedKind::Construct:
            prefix = "Remove Giant Construct, ";
            name = system.bodies[sel.index].name;
            break;
        case SelectedKind::Field:
            prefix = "Delete asteroid field, ";
            break;
        case SelectedKind::Station:
            prefix = "Delete station, ";
            break;
        case SelectedKind::Planet:
            prefix = "Delete planet, ";
            break;
        case SelectedKind::MoonStation:
            prefix = "Delete orbiting station, ";
            break;
        case SelectedKind::Moon:
            prefix = "Delete moon, ";
            break;
        case SelectedKind::None:
            break;
    }
    if (sel.kind >= SelectedKind::Field) name = system.bodies[sel.index].name;
    return prefix + name + " ?";
}

std::string RemovalDetail(const CTeskDoc& doc, const ViewState& state) {
    const SelectedObject sel = ResolveSelection(doc, state);
    if (sel.kind < SelectedKind::Field) return {};
    return RemovedAlongText(doc.systems[sel.system], sel.index);
}

std::unique_ptr<EditCommand> RemovalCommand(const CTeskDoc& doc, const ViewState& state) {
    const SelectedObject sel = ResolveSelection(doc, state);
    if (sel.kind == SelectedKind::None) return nullptr;
    if (sel.kind == SelectedKind::System) {
        const char* what =
            doc.systems[sel.system].IsOutstation() ? "Remove Outstation" : "Remove System";
        return SystemChange::Remove(what, sel.system);
    }
    CStarSystem system = doc.systems[sel.system];
    const char* what = "Remove Body";
    switch (sel.kind) {
        case SelectedKind::Companion:
            system.stars[sel.index].stellarType = kNoSun;
            system.stars[sel.index].spectralClass = kNoSpectralClass;
            what = "Remove Star";
            break;
        case SelectedKind::Construct: {
            CStar& star = system.stars[sel.index];
            star.dysonSphereI = star.dysonSphereII = star.ring = 0;
            what = "Remove Giant Construct";
            break;
        }
        case SelectedKind::Planet:
            RemoveBodyWithMoons(system, sel.index);
            what = "Remove Planet";
            break;
        default:
            // A field or a station takes its moons too; a moon goes alone.
            RemoveBodyWithMoons(system, sel.index);
            break;
    }
    return SystemChange::Replace(what, sel.system, std::move(system),
                                 SystemChange::Placement::InPlace);
}

}  // namespace orvane
