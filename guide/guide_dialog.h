#pragma once

// The Guide: a starting point and a destination among the map's systems, their distance, the
// destination filters and facts, the shortest chain of jumps between them, the route editor,
// and "Goto Destination". The dialog only reads the document; route changes go out through
// `applyRoutes` as one change each, and the destination to go to is the dialog's result.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "guide/guide_data.h"
#include "guide/guide_tree_model.h"
#include "guide/path_finder.h"
#include "model/document.h"
#include "model/entities.h"
#include "model/ui.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace orvane {

inline constexpr const char* kNoDestinationMessage = "No destination system selected.";
inline constexpr const char* kNoEndsMessage = "Select a starting point and a destination first.";

class GuideDialog : public QDialog {
    Q_OBJECT
public:
    GuideDialog(const CTeskDoc& doc, Ui& ui, int start, bool routeLength,
                QWidget* parent = nullptr);

    // Replaces the document's route list by another, as one undo step named `text`.
    std::function<void(std::vector<CRoute> routes, const std::string& text)> applyRoutes;
    // The read-only viewers of a destination body's data and civilization (system, body
    // index). The buttons stay disabled while these are not set.
    std::function<void(int system, int body)> showPlanetData;
    std::function<void(int system, int body)> showCivilization;

    // After "Goto Destination" closed the dialog: the system and the item code (-1 for the
    // system itself) to go to. Start() is -1 while there is none.
    bool GotoChosen() const { return m_gotoChosen; }
    int Destination() const { return m_destination; }
    int DestinationItem() const { return m_destinationItem; }
    int Start() const { return m_start; }
    double Limit() const { return m_limit; }
    // The route label length switch, as the Route Editor left it.
    bool RouteLength() const { return m_routeLength; }
    const FoundPath& Path() const { return m_path; }

private:
    // Layout (guide_dialog_layout.cpp).
    void BuildLayout();
    QWidget* BuildTrees();
    QWidget* BuildFilters();
    QWidget* BuildData();
    QWidget* BuildPath();
    QWidget* BuildButtons();

    void FillStartTree();
    void RebuildDestinationTree();
    void OnStartSelected();
    void OnDestinationSelected();
    void ShowDistance();
    void ShowDestinationData();
    void OnLimit(int limit);
    void OnFilter(GuideFilter filter, bool on);
    void OnEntity(int position);
    void OnRouteEditor();
    void OnGoto();
    void OnFindPath();
    void OnAddPathRoutes();
    void OnViewer(const std::function<void(int, int)>& viewer);
    // The jump range typed, or the radios' limit; nothing after a message said what is wrong.
    std::optional<double> JumpRange();
    void ClearPath();

    const CTeskDoc& m_doc;
    Ui& m_ui;
    int m_start = -1;
    int m_destination = -1;
    int m_destinationItem = -1;
    double m_limit = 0;
    GuideFilters m_filters;
    std::vector<MapEntity> m_entities;  // what the entity filter offers
    bool m_routeLength;
    bool m_gotoChosen = false;
    FoundPath m_path;
    DocumentSpatialIndex m_index{m_doc};

    QTreeView* m_startTree = nullptr;
    QTreeView* m_destinationTree = nullptr;
    GuideTreeModel* m_startModel = nullptr;
    GuideTreeModel* m_destinationModel = nullptr;
    QLineEdit* m_startCoords[3] = {};
    QLineEdit* m_destinationCoords[3] = {};
    QLabel* m_distance = nullptr;
    QLabel* m_travel = nullptr;
    QButtonGroup* m_limits = nullptr;
    QLineEdit* m_data[8] = {};
    QPushButton* m_civilization = nullptr;
    QPushButton* m_planetData = nullptr;
    QLineEdit* m_jumpRange = nullptr;
    QCheckBox* m_onlyFiltered = nullptr;
    QListWidget* m_stops = nullptr;
    QLabel* m_pathTotal = nullptr;
    QLabel* m_pathAdded = nullptr;  // how many of the path's jumps "Add as Routes" added
    QPushButton* m_addPath = nullptr;
};

}  // namespace orvane
