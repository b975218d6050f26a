#pragma once

// The Planetoid Maker: one planet, moon or construct slot of a system the caller owns. It
// changes the system live (a new body goes in when it opens; moons, habitats, atmosphere,
// biosphere and prototypes at once through its buttons) and gives back the body list it found
// on Cancel. The caller turns the edited system into one change of the document.

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "editors/atmosphere_biology.h"
#include "editors/editor_context.h"
#include "editors/field_form.h"
#include "forms/body_edits.h"
#include "model/records.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orvane {

class PlanetoidMaker : public QDialog {
    Q_OBJECT
public:
    // In edit mode `index` is the body to edit (0 to 2: a construct slot); a new moon goes in
    // directly after planet `index`; a new planet is appended and `index` is not read.
    PlanetoidMaker(CStarSystem& system, EditorMode mode, bool moon, int index,
                   EditorContext& context, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

    // Where the edited body is in the system's body list.
    int BodyIndex() const { return m_index; }
    QPushButton* Button(const char* objectName) const;

private:
    void BuildLayout();
    void Fill();
    void UpdateButtons();
    void ApplyPrototype(int position);
    void EditAtmosphere();
    void EditBiosphere();
    void AddMoon();
    void EditMoon();
    void RemoveMoon();
    void AddStation();
    void EditStation();
    void RemoveStation();
    std::optional<int> ChooseOfThisPlanet(ChooserMode mode);
    CPlanet& Body() { return m_system.bodies[m_index]; }

    CStarSystem& m_system;
    const BodyList m_snapshot;  // the body list as the dialog found it
    EditorMode m_mode;
    bool m_construct;
    int m_index;
    EditorContext& m_context;
    FieldForm<CPlanet> m_form;
    QComboBox* m_type = nullptr;
    std::array<QCheckBox*, 6> m_flags{};
    QListWidget* m_prototypes = nullptr;
    QLabel* m_radiusLabel = nullptr;
    QLabel* m_radiusUnit = nullptr;
    std::vector<QPushButton*> m_buttons;
};

}  // namespace orvane
