#pragma once

// The "Search Box" in its editor modes: a tree of one system's planets and moons, or of one
// planet's moons or orbital habitats. In an edit mode OK names the body to edit; in a removal
// mode OK asks and removes the body from the system the chooser was given.

#include <QDialog>
#include <optional>

#include "forms/body_edits.h"
#include "model/records.h"
#include "model/ui.h"

class QTreeWidget;

namespace orvane {

class ObjectChooser : public QDialog {
    Q_OBJECT
public:
    ObjectChooser(CStarSystem& system, ChooserMode mode, int planet, Ui& ui,
                  QWidget* parent = nullptr);

    void accept() override;
    // The body chosen (edit modes) or removed (removal modes) once the dialog closed with OK.
    int ChosenBody() const { return m_chosen; }
    QTreeWidget* Tree() const { return m_tree; }

private:
    CStarSystem& m_system;
    ChooserMode m_mode;
    Ui& m_ui;
    QTreeWidget* m_tree = nullptr;
    int m_chosen = -1;
};

// Opens the chooser, or shows the mode's message when there is nothing to choose. Returns the
// body chosen or removed; nothing when the user cancelled or nothing could be chosen.
std::optional<int> ChooseBody(CStarSystem& system, ChooserMode mode, int planet, Ui& ui,
                              QWidget* parent);

}  // namespace orvane
