#pragma once

// The Space Habitat editor, for a habitat around the star or a planet and for an outstation's
// station. Like the Planetoid Maker it works on a system the caller owns: a new habitat goes in
// when an add-mode dialog opens, and Cancel gives back the system as the dialog found it. OK
// checks every field before it writes any.

#include <QDialog>

#include "editors/editor_context.h"
#include "editors/field_form.h"
#include "model/records.h"

class QCheckBox;
class QComboBox;

namespace orvane {

// What a habitat orbits.
enum class HabitatPlace {
    Star,        // a body of the system
    Planet,      // a moon of a planet
    Outstation,  // the station of an outstation system, its body 0
};

class SpaceHabitat : public QDialog {
    Q_OBJECT
public:
    // Add mode: a habitat around the star is appended; one around a planet goes in directly
    // after planet `index`; an outstation's station is body 0 of the new system the caller
    // made (NewOutstation). Edit mode: `index` is the habitat (0 for an outstation).
    SpaceHabitat(CStarSystem& system, EditorMode mode, HabitatPlace place, int index,
                 EditorContext& context, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;
    int BodyIndex() const { return m_index; }

private:
    void BuildLayout();
    CPlanet& Body() { return m_system.bodies[m_index]; }
    bool Outstation() const { return m_place == HabitatPlace::Outstation; }

    CStarSystem& m_system;
    const CStarSystem m_snapshot;
    HabitatPlace m_place;
    int m_index;
    EditorContext& m_context;
    FieldForm<CPlanet> m_form;
    FieldForm<CStar> m_coordinates;
    FieldForm<CCivilization> m_owners;
    QComboBox* m_type = nullptr;
    QCheckBox* m_radiation = nullptr;
    QCheckBox* m_storms = nullptr;
};

}  // namespace orvane
