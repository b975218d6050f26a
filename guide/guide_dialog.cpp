/*
 * A Qt dialog for choosing a start and a destination system. It filters and distance-limits the
 * destination tree, shows the destination's data, distance and travel time, and finds jump paths.
 * Every change of start, limit, filter or entity goes through RebuildDestinationTree, which
 * refills the destination model and tries to keep the chosen destination. It then refreshes
 * coordinates, distance and data and clears any found path. m_start, m_destination and
 * m_destinationItem are the shared selection state, with -1 meaning none. Route changes are never
 * written to the document; a changed copy goes to applyRoutes, when it is set.
 */
#include "guide/guide_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <algorithm>

#include "forms/field_rules.h"
#include "guide/route_editor.h"
#include "guide/shown_text.h"
#include "model/routes.h"
#include "model/text_encoding.h"

namespace orvane {

namespace {

// The jump range must be a nonzero unsigned decimal; errors go out through ReportFieldError in
// JumpRange.
constexpr FieldRule kJumpRangeRule{
    .id = "jumpRange",
    .kind = FieldKind::UnsignedDecimal,
    .empty = EmptyPolicy::Required,
    .range = RangeRule::NotZero,
    .isDouble = true,
    .badMessage = "Error in <jump range> field. Use only decimal values.",
    .pointsMessage = "Error in <jump range> field. Too many '.' were used.",
    .emptyMessage = "Error in <jump range> field. Must have a value.",
    .rangeMessage = "Error in <jump range> field. Value must be greater than 0.",
};

// Lists of different lengths are unequal. Coordinates are compared exactly as floats.
bool SameRoutes(const std::vector<CRoute>& a, const std::vector<CRoute>& b) {
    auto same = [](const CRoute& p, const CRoute& q) {
        return p.fromX == q.fromX && p.fromY == q.fromY && p.fromZ == q.fromZ && p.toX == q.toX &&
               p.toY == q.toY && p.toZ == q.toZ && p.color == q.color && p.name == q.name;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

// What "Add as Routes" did: jumps that the map joined already are not added again.
QString AddedRoutesText(int added, int already) {
    // With nothing added this sentence is used whatever `already` is. E.g. added 2 and already 1
    // gives "Added 2 new routes; 1 jump was a route already."
    if (added == 0) return "Every jump of the path is a route already; nothing was added.";
    QString text = added == 1 ? "Added 1 new route" : QString("Added %1 new routes").arg(added);
    if (already == 1) text += "; 1 jump was a route already";
    if (already > 1) text += QString("; %1 jumps were routes already").arg(already);
    return text + ".";
}

// `fields` must hold three edits. A system of -1 clears all three; otherwise they show the main
// star's x, y and z to one decimal.
void ShowCoordinates(QLineEdit* const fields[3], const CTeskDoc& doc, int system) {
    for (int k = 0; k < 3; ++k) {
        if (system < 0) {
            fields[k]->clear();
            continue;
        }
        const CStar& s = doc.systems[system].stars[0];
        const float v[3] = {s.x, s.y, s.z};
        fields[k]->setText(QString::fromStdString(FixedText(v[k], 1)));
    }
}

}  // namespace

// m_start is set after BuildLayout and before the trees are filled, because both fills read it.
// The selection handlers are connected last, so the initial selections call no handler.
GuideDialog::GuideDialog(const CTeskDoc& doc, Ui& ui, int start, bool routeLength, QWidget* parent)
    : QDialog(parent),
      m_doc(doc),
      m_ui(ui),
      m_entities(MapEntities(doc.systems)),
      m_routeLength(routeLength) {
    Ui::BusyCursor busy(m_ui);
    BuildLayout();
    m_start = ValidSystem(doc, start);
    FillStartTree();
    RebuildDestinationTree();
    m_limits->button(0)->setChecked(true);
    m_civilization->setEnabled(false);
    m_planetData->setEnabled(false);
    ShowCoordinates(m_startCoords, m_doc, m_start);
    connect(m_startTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GuideDialog::OnStartSelected);
    connect(m_destinationTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GuideDialog::OnDestinationSelected);
}

void GuideDialog::FillStartTree() {
    // Blocks selection notifications so that selecting the start row does not run OnStartSelected.
    const QSignalBlocker block(m_startTree->selectionModel());
    std::vector<int> all(m_doc.systems.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    // The start tree lists every system in document order.
    m_startModel->SetSystems(std::move(all), -1);
    m_startTree->expand(m_startModel->Root());
    if (m_start >= 0) m_startTree->setCurrentIndex(m_startModel->SystemRow(m_start));
}

void GuideDialog::RebuildDestinationTree() {
    {
        // Selection notifications while the tree is rebuilt are not the user's choice.
        const QSignalBlocker block(m_destinationTree->selectionModel());
        m_destinationModel->SetSystems(
            DestinationsNearestFirst(m_doc, m_index, m_start, m_limit, m_filters), m_start);
        const QModelIndex root = m_destinationModel->Root();
        m_destinationTree->expand(root);
        // A destination the new list lacks falls back to the root item. Only the system is kept;
        // the item code resets to the system item.
        const QModelIndex keep =
            m_destination >= 0 ? m_destinationModel->SystemRow(m_destination) : root;
        m_destinationTree->setCurrentIndex(keep);
        // A destination no longer listed is none; one still listed keeps its system only.
        m_destination = keep == root ? -1 : m_destination;
        m_destinationItem = -1;
    }
    // Signals were blocked during the rebuild, so the views are refreshed here by hand.
    ShowCoordinates(m_destinationCoords, m_doc, m_destination);
    ShowDistance();
    ShowDestinationData();
    ClearPath();
}

void GuideDialog::OnStartSelected() {
    const QModelIndex item = m_startTree->currentIndex();
    m_start =
        item.isValid() ? ValidSystem(m_doc, item.data(GuideTreeModel::kSystemRole).toInt()) : -1;
    ShowCoordinates(m_startCoords, m_doc, m_start);
    RebuildDestinationTree();
}

void GuideDialog::OnDestinationSelected() {
    const QModelIndex item = m_destinationTree->currentIndex();
    m_destination =
        item.isValid() ? ValidSystem(m_doc, item.data(GuideTreeModel::kSystemRole).toInt()) : -1;
    // The item code is read only when a valid system is chosen.
    m_destinationItem = m_destination >= 0 ? item.data(GuideTreeModel::kCodeRole).toInt() : -1;
    ShowCoordinates(m_destinationCoords, m_doc, m_destination);
    ShowDistance();
    ShowDestinationData();
    ClearPath();
}

void GuideDialog::ShowDistance() {
    m_distance->clear();
    m_travel->clear();
    if (m_start < 0 || m_destination < 0) return;
    const double d = SystemDistance(m_doc.systems[m_start], m_doc.systems[m_destination]);
    m_distance->setText(QString::fromStdString(FixedText(d, 1)));
    // The travel time is shown only when the start system has a present civilization.
    if (const auto speed = FastestTravelSpeed(m_doc.systems[m_start]))
        m_travel->setText(QString::fromStdString("Travel Time : " + TravelTimeText(d, *speed)));
}

void GuideDialog::ShowDestinationData() {
    const DestinationData d = DescribeDestination(m_doc, m_destination, m_destinationItem);
    // This order must match the order of the eight m_data labels.
    const std::string* texts[8] = {
        &d.system,          &d.sun,         &d.stellarType, &d.spectralClass,
        &d.planetaryBodies, &d.gravityWell, &d.object,      &d.civilization};
    for (int k = 0; k < 8; ++k) m_data[k]->setText(ShownText(*texts[k]));
    // Each button needs both the destination's flag and its public switch.
    m_civilization->setEnabled(d.civilizationEnabled && showCivilization);
    m_planetData->setEnabled(d.planetDataEnabled && showPlanetData);
}

void GuideDialog::OnLimit(int limit) {
    m_limit = limit;
    RebuildDestinationTree();
}

void GuideDialog::OnFilter(GuideFilter filter, bool on) {
    m_filters[filter] = on;
    RebuildDestinationTree();
}

void GuideDialog::OnEntity(int position) {
    // Position 0 is "any entity"; position k names m_entities[k - 1].
    m_filters.entity = position > 0 ? m_entities[position - 1].name : std::string();
    RebuildDestinationTree();
}

void GuideDialog::OnViewer(const std::function<void(int, int)>& viewer) {
    if (!viewer || m_destination < 0) return;
    const SelectedObject item = ResolvePick(m_doc.systems[m_destination], m_destinationItem);
    // The station of an outstation stands for the outstation, which has no such viewer.
    if (item.IsBody() && item.kind != ObjectKind::Outstation) viewer(m_destination, item.index);
}

void GuideDialog::OnRouteEditor() {
    m_ui.Play(Sound::Click);
    std::vector<CRoute> routes = m_doc.routes;
    const CStarSystem* from = m_start >= 0 ? &m_doc.systems[m_start] : nullptr;
    const CStarSystem* to = m_destination >= 0 ? &m_doc.systems[m_destination] : nullptr;
    RouteEditor editor(routes, from, to, m_routeLength, m_ui, this);
    editor.exec();
    // applyRoutes is called only when the editor changed the copy and a callback is set.
    if (!SameRoutes(routes, m_doc.routes) && applyRoutes)
        applyRoutes(std::move(routes), "Edit Routes");
}

void GuideDialog::OnGoto() {
    m_ui.Play(Sound::Click);
    if (m_destination < 0) {
        m_ui.Message(kNoDestinationMessage);
        return;
    }
    // Records the choice for the caller; accept() then closes the dialog.
    m_gotoChosen = true;
    accept();
}

std::optional<double> GuideDialog::JumpRange() {
    const std::string typed = m_jumpRange->text().toStdString();
    // An empty field falls back to the distance limit. With "All Stars" an empty field goes to the
    // checker, which reports it as missing.
    if (typed.empty() && m_limit > 0) return m_limit;
    FieldChecker checker;
    const FieldResult result = checker.Check(kJumpRangeRule, typed);
    // On an error the message is shown and OnFindPath stops.
    if (ReportFieldError(checker.Pending(),
                         [this](const std::string& text) { m_ui.Message(text); }))
        return std::nullopt;
    return result.value;
}

void GuideDialog::ClearPath() {
    // Every selection change calls this, so a path never outlives the ends it was found for.
    m_path = {};
    m_stops->clear();
    m_pathTotal->clear();
    m_pathAdded->clear();
    m_addPath->setEnabled(false);
}

void GuideDialog::OnFindPath() {
    ClearPath();
    if (m_start < 0 || m_destination < 0) {
        m_ui.Message(kNoEndsMessage);
        return;
    }
    const auto range = JumpRange();
    if (!range) return;
    FoundPath path;
    {
        Ui::BusyCursor busy(m_ui);
        path = FindPath(m_doc, m_index.Get(), m_start, m_destination, *range, m_filters,
                        m_onlyFiltered->isChecked());
    }
    const std::string& from = m_doc.systems[m_start].DisplayName();
    const std::string& to = m_doc.systems[m_destination].DisplayName();
    if (!path.Found()) {
        m_ui.Message(DisplayUtf8("No chain of jumps of at most " + LightYearsText(*range) +
                                 " leads from " + from + " to " + to + "."));
        return;
    }
    for (const PathStop& stop : path.stops) {
        // The start stop shows "start"; each later stop shows the length of the jump that reached
        // it.
        const std::string jump = stop.system == m_start ? "start" : "+" + LightYearsText(stop.jump);
        m_stops->addItem(ShownText(m_doc.systems[stop.system].DisplayName() + "  " + jump));
    }
    std::string total = "Total : " + LightYearsText(path.total) + ", " +
                        std::to_string(path.Jumps()) + (path.Jumps() == 1 ? " jump" : " jumps");
    // No civilization gives ".", a speed of 0 names the start as having no interstellar travel,
    // and any other speed gives a travel time.
    if (const auto speed = FastestTravelSpeed(m_doc.systems[m_start]))
        total += *speed > 0 ? "; travel time " + TravelTimeText(path.total, *speed) + "."
                            : "; " + from + " has no interstellar travel.";
    else
        total += ".";
    m_pathTotal->setText(ShownText(total));
    m_path = std::move(path);
    // The button is enabled only when some jump is not yet a route and applyRoutes is set.
    const std::size_t fresh = NewPathRoutes(m_doc, m_path).size();
    m_addPath->setEnabled(fresh > 0 && applyRoutes);
    // When every jump is already a route, the note is shown at once instead of on pressing the
    // button.
    if (m_path.Jumps() > 0 && fresh == 0) m_pathAdded->setText(AddedRoutesText(0, m_path.Jumps()));
}

void GuideDialog::OnAddPathRoutes() {
    if (m_path.Jumps() == 0 || !applyRoutes) return;
    std::vector<CRoute> added = NewPathRoutes(m_doc, m_path);
    // Jumps not in `added` were routes already.
    m_pathAdded->setText(AddedRoutesText(int(added.size()), m_path.Jumps() - int(added.size())));
    // The chain is in the routes now; a second press would add nothing.
    m_addPath->setEnabled(false);
    if (added.empty()) return;
    std::vector<CRoute> routes = m_doc.routes;
    for (CRoute& r : added) routes.push_back(std::move(r));
    // Appends the new routes to a copy of the document's routes and hands the whole list over.
    applyRoutes(std::move(routes), "Add Path Routes");
}

}  // namespace orvane
