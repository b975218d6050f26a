/*
 * Opens the editor that matches one body's slot and type and returns where the body is after OK.
 */
#include "editors/edit_body.h"

#include "editors/asteroid_field_design.h"
#include "editors/planetoid_maker.h"
#include "editors/space_habitat.h"
#include "forms/body_edits.h"

namespace orvane {

std::optional<int> EditBodyOfSystem(CStarSystem& system, int index, EditorContext& context,
                                    QWidget* parent) {
    const CPlanet& body = system.bodies[index];
    const bool moon = body.IsMoon();
    // Only bodies past the construct slots can open as an asteroid field or habitat; a construct
    // slot always opens in the Planetoid Maker.
    if (index >= kConstructSlots && body.type == kAsteroidsType) {
        AsteroidFieldDesign design(system, EditorMode::Edit, index, context, parent);
        if (design.exec() != QDialog::Accepted) return std::nullopt;
        return design.BodyIndex();
    }
    if (index >= kConstructSlots && IsHabitatShape(body.type)) {
        // A habitat that is a moon sits around a planet; any other habitat sits around the star.
        const HabitatPlace place = moon ? HabitatPlace::Planet : HabitatPlace::Star;
        SpaceHabitat habitat(system, EditorMode::Edit, place, index, context, parent);
        if (habitat.exec() != QDialog::Accepted) return std::nullopt;
        return habitat.BodyIndex();
    }
    PlanetoidMaker maker(system, EditorMode::Edit, moon, index, context, parent);
    if (maker.exec() != QDialog::Accepted) return std::nullopt;
    // The editor reports the body's index after OK, since the edit may have moved it.
    return maker.BodyIndex();
}

}  // namespace orvane
