#include "app/removal.h"

#include "forms/body_edits.h"

namespace orvane {

namespace {

// The first words of the question for a body slot that is not the system itself.
const char* BodyQuestionPrefix(ObjectKind kind, bool moon) {
    switch (kind) {
        case ObjectKind::ConstructSlot:
            return "Remove Giant Construct, ";
        case ObjectKind::AsteroidField:
            // A field that circles a planet is asked about as the moon it is.
            return moon ? "Delete moon, " : "Delete asteroid field, ";
        case ObjectKind::Habitat:
            return moon ? "Delete orbiting station, " : "Delete station, ";
        case ObjectKind::Moon:
            return "Delete moon, ";
        default:
            return "Delete planet, ";
    }
}

}  // namespace

std::optional<std::string> RemovalQuestion(const CTeskDoc& doc, const Selection& selection) {
    const SelectedObject sel = Resolve(doc, selection);
    if (!sel) return std::nullopt;
    const CStarSystem& system = doc.systems[sel.system];
    if (sel.IsWholeSystem()) {
        if (system.IsOutstation()) return "Delete station, " + system.DisplayName() + " ?";
        return "Delete system, " + system.stars[0].systemName + " ?";
    }
    if (sel.kind == ObjectKind::Companion)
        return "Delete star, " + system.stars[sel.index].starName + " ?";
    const CPlanet& body = system.bodies[sel.index];
    return BodyQuestionPrefix(sel.kind, body.IsMoon()) + body.name + " ?";
}

std::string RemovalDetail(const CTeskDoc& doc, const Selection& selection) {
    const SelectedObject sel = Resolve(doc, selection);
    if (!sel.IsBody()) return {};
    return RemovedAlongText(doc.systems[sel.system], sel.index);
}

std::unique_ptr<EditCommand> RemovalCommand(const CTeskDoc& doc, const Selection& selection) {
    const SelectedObject sel = Resolve(doc, selection);
    if (!sel) return nullptr;
    // An outstation's station is the outstation: it goes as a whole.
    if (sel.IsWholeSystem()) {
        const char* what =
            doc.systems[sel.system].IsOutstation() ? "Remove Outstation" : "Remove System";
        return SystemChange::Remove(what, sel.system);
    }
    CStarSystem system = doc.systems[sel.system];
    const char* what = "Remove Body";
    switch (sel.kind) {
        case ObjectKind::Companion:
            system.stars[sel.index].stellarType = kNoSun;
            system.stars[sel.index].spectralClass = kNoSpectralClass;
            what = "Remove Star";
            break;
        case ObjectKind::ConstructSlot: {
            CStar& star = system.stars[sel.index];
            star.dysonSphereI = star.dysonSphereII = star.ring = 0;
            what = "Remove Giant Construct";
            break;
        }
        case ObjectKind::Planet:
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
