#pragma once

// The Atmosphere Editor and the Biology dialog of a body. Each fills itself from the body's
// block and stores into it only on an OK whose checks all pass.

#include <QDialog>
#include <array>

#include "editors/editor_context.h"
#include "editors/field_form.h"
#include "model/records.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace orvane {

class AtmosphereEditor : public QDialog {
    Q_OBJECT
public:
    AtmosphereEditor(CAtmosphere& atmosphere, EditorMode mode, Ui& ui, QWidget* parent = nullptr);
    void accept() override;

private:
    CAtmosphere& m_atmosphere;
    Ui& m_ui;
    FieldForm<CAtmosphere> m_form;
    std::array<QRadioButton*, 3> m_density{};
    std::array<QCheckBox*, 5> m_flags{};
};

class BiologyDialog : public QDialog {
    Q_OBJECT
public:
    // The civilization buttons change `body`'s civilization at once, and Cancel puts back the
    // civilization the dialog opened with; the biosphere block changes only on OK.
    BiologyDialog(CPlanet& body, EditorMode mode, EditorContext& context,
                  QWidget* parent = nullptr);
    void accept() override;
    void reject() override;

private:
    CPlanet& m_body;
    EditorContext& m_context;
    const Sparse<CCivilization> m_openedCivilization;
    FieldForm<CBiosphere> m_form;
    std::array<QCheckBox*, 8> m_flags{};
    QComboBox* m_danger = nullptr;
};

}  // namespace orvane
