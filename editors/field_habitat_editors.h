#pragma once

// The Asteroid Field Design and the Space Habitat editor. Like the Planetoid Maker they work on
// a system the caller owns: a new body goes in when an add-mode dialog opens, and Cancel gives
// back the system as the dialog found it. OK checks every field before it writes any.

#include <QDialog>
#include <optional>

#include "editors/editor_context.h"
#include "editors/field_form.h"
#include "model/records.h"

class QCheckBox;
class QComboBox;

namespace orvane {

class CivilizationButtons;

class AsteroidFieldDesign : public QDialog {
    Q_OBJECT
public:
    // In add mode a new field is appended to the bodies and `index` is not read.
    AsteroidFieldDesign(CStarSystem& system, EditorMode mode, int index, EditorContext& context,
                        QWidget* parent = nullptr);

    void accept() override;
    void reject() override;
    int BodyIndex() const { return m_index; }

private:
    CPlanet& Body() { return m_system.bodies[m_index]; }

    CStarSystem& m_system;
    const CStarSystem m_snapshot;
    int m_index;
    EditorContext& m_context;
    FieldForm<CPlanet> m_form;
    QCheckBox* m_radiation = nullptr;
    QCheckBox* m_twice = nullptr;
};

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

// Opens the editor that body `index` of `system` is edited in: the Planetoid Maker (planets,
// moons, construct slots), the Asteroid Field Design or the Space Habitat. Returns where the
// edited body is after an OK; nothing on Cancel.
std::optional<int> EditBodyOfSystem(CStarSystem& system, int index, EditorContext& context,
                                    QWidget* parent);

}  // namespace orvane
