#pragma once

// The Civilization Editor of a body. It works on its own copy of the civilization: prototypes,
// "Random Civilization" and typing change the copy, and only an OK whose checks all pass puts
// it into the body.

#include <QDialog>
#include <functional>
#include <vector>

#include "editors/atmosphere_biology.h"
#include "editors/editor_context.h"
#include "editors/field_form.h"
#include "model/records.h"

class QComboBox;
class QPushButton;

namespace orvane {

inline constexpr const char* kRacialOriginSlashMessage =
    "Error in <racial origin> field. Cannot use '/'.";

class CivilizationEditor : public QDialog {
    Q_OBJECT
public:
    CivilizationEditor(CPlanet& body, EditorMode mode, EditorContext& context,
                       QWidget* parent = nullptr);
    void accept() override;

    // The editor's copy, as the fields show it.
    const CCivilization& Copy() const { return m_civ; }

private:
    void Fill();
    void ApplyPrototype(int position);
    void SaveAsPrototype();
    // The copy with the fields stored into it; nothing when a check failed (a message said
    // which, or the single prototype message when `prototypeMessage`).
    std::optional<CCivilization> Collect(bool prototypeMessage) const;

    CPlanet& m_body;
    EditorContext& m_context;
    CCivilization m_civ;
    FieldForm<CCivilization> m_form;
    QComboBox* m_racialOrigin = nullptr;
    std::vector<QComboBox*> m_lists;  // in the order of CivilizationListFields()
    QComboBox* m_prototypes = nullptr;
};

// "Add/Edit Civilization" and "Remove Civilization" of a body's editor. They change the body's
// civilization at once: the first opens the Civilization Editor (in edit mode when a
// civilization is present), the second marks it absent.
class CivilizationButtons : public QWidget {
    Q_OBJECT
public:
    // `body` gives the body as it is now (the dialog's system may have moved it).
    CivilizationButtons(std::function<CPlanet&()> body, EditorContext& context,
                        QWidget* parent = nullptr);
    void Update();

private:
    void EditCivilization();

    std::function<CPlanet&()> m_body;
    EditorContext& m_context;
    QPushButton* m_remove = nullptr;
};

}  // namespace orvane
