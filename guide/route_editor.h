#pragma once

// The Route Editor: the map's routes with their lengths, one route added between the guide's
// start and destination, names and colours edited, routes removed. It works on a list the
// caller owns (a copy of the document's) and changes it live; the caller turns the edited list
// into one change of the document.

#include <QDialog>

#include "model/records.h"
#include "model/ui.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTreeWidget;

namespace orvane {

inline constexpr const char* kRouteSlashMessage = "Error, sorry but '/' cannot be used.";

class RouteEditor : public QDialog {
    Q_OBJECT
public:
    // `from` and `to` are the guide's start and destination, or nullptr when there is none.
    // `showLength` is the "Displa&y Route Text" length switch the dialog's check box changes.
    RouteEditor(std::vector<CRoute>& routes, const CStarSystem* from, const CStarSystem* to,
                bool& showLength, Ui& ui, QWidget* parent = nullptr);

    // Closing by Enter or Escape keeps the name being typed, as leaving the field does.
    void done(int result) override;

private:
    void FillList();
    void ShowTotal();
    void OnSelected();
    void CommitName();
    void OnColour(int colour);
    void AddRoute();
    void RemoveRoute();
    int Selected() const;
    // The route the name field and the slider show; -1 for none.
    int m_shown = -1;

    std::vector<CRoute>& m_routes;
    const CStarSystem* m_from;
    const CStarSystem* m_to;
    bool& m_showLength;
    Ui& m_ui;

    QTreeWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_selFrom = nullptr;
    QLabel* m_selTo = nullptr;
    QSlider* m_colour = nullptr;
    QLabel* m_colourName = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QCheckBox* m_lengthBox = nullptr;
};

// "(x, y, z)" with one decimal each.
std::string CoordinatesText(float x, float y, float z);

}  // namespace orvane
