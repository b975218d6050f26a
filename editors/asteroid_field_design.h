#pragma once

// The Asteroid Field Design. Like the Planetoid Maker it works on a system the caller owns: a
// new field goes in when an add-mode dialog opens, and Cancel gives back the system as the dialog
// found it. OK checks every field before it writes any.

#include <QDialog>

#include "editors/editor_context.h"
#include "editors/field_form.h"
#include "model/records.h"

class QCheckBox;

namespace orvane {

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

}  // namespace orvane
