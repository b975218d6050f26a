#pragma once

// The System Editor and the Star Companion Maker. Both work on a system the caller owns (a copy
// of the document's, or a new one): the System Editor changes it live through its buttons and
// puts it back as it was on Cancel; the Star Companion Maker stores into it only on OK. The
// caller turns the edited system into one change of the document.

#include <QDialog>
#include <array>

#include "editors/editor_context.h"
#include "editors/field_form.h"
#include "forms/body_edits.h"
#include "forms/system_editor_state.h"
#include "model/records.h"
#include "model/ui.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orvane {

// The three exclusive construct check boxes both dialogs show.
class ConstructBoxes : public QWidget {
public:
    explicit ConstructBoxes(QWidget* parent = nullptr);
    void Fill(const CStar& star);
    void Store(CStar& star) const;
    bool AnyTicked() const;
    std::array<QCheckBox*, 3> boxes{};
};

class SystemEditor : public QDialog {
    Q_OBJECT
public:
    SystemEditor(CStarSystem& system, EditorContext& context, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

    // The buttons, by their texts' meaning.
    QPushButton* Button(const char* objectName) const;

private:
    void Fill();
    void UpdateButtons();
    void OnStellarTypeChanged(int position);
    void EditCompanion(int companion);
    void RemoveCompanion(int companion);
    void ApplySol();
    void AddPlanet();
    void AddAsteroids();
    void AddStation();
    // Edits or removes a body the chooser of `mode` offers.
    void EditChosen(ChooserMode mode);
    void RemoveChosen(ChooserMode mode);
    void EditConstruct();
    QPushButton* AddButton(QLayout* layout, const char* text, const char* name);

    CStarSystem& m_system;
    const CStarSystem m_snapshot;
    EditorContext& m_context;
    Ui& m_ui;
    FieldForm<CStar> m_form;
    QComboBox* m_spectral = nullptr;
    QComboBox* m_type = nullptr;
    ConstructBoxes* m_constructs = nullptr;
    std::vector<QPushButton*> m_buttons;
};

class StarCompanionMaker : public QDialog {
    Q_OBJECT
public:
    // `companion` is 1 ("Star 2") or 2 ("Star 3").
    StarCompanionMaker(CStarSystem& system, int companion, EditorContext& context,
                       QWidget* parent = nullptr);

    void accept() override;

private:
    void OnStellarTypeChanged(int position);

    CStarSystem& m_system;
    // Everything the dialog changes before OK (the construct's body through "Sphere/Ring").
    CStarSystem m_work;
    int m_companion;
    EditorContext& m_context;
    Ui& m_ui;
    FieldForm<CStar> m_form;
    QComboBox* m_spectral = nullptr;
    QComboBox* m_type = nullptr;
    ConstructBoxes* m_constructs = nullptr;
    QPushButton* m_sphereRing = nullptr;
};

}  // namespace orvane
