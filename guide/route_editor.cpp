/*
 * A modal editor that changes the caller's route list and route-length switch in place, both held
 * by reference. The list widget's rows mirror m_routes index for index, and m_shown is the index
 * of the route whose details are shown; name and colour edits go to that route. A typed name is
 * committed by CommitName when editing finishes, when the selection changes, before a route is
 * added and when the dialog closes. At most one route, from the Guide's two ends, can be added per
 * opening.
 */
#include "guide/route_editor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "guide/shown_text.h"
#include "model/routes.h"

namespace orvane {

namespace {

QString EndText(const CStarSystem* system) {
    // A null end means the Guide has no system chosen on that side. Otherwise the position shown
    // is the first star's, read from stars[0].
    if (!system) return "Select in Guide";
    const CStar& s = system->stars[0];
    return ShownText(system->DisplayName()) + " " +
           QString::fromStdString(CoordinatesText(s.x, s.y, s.z));
}

}  // namespace

std::string CoordinatesText(float x, float y, float z) {
    // Each coordinate has one decimal, as in (1.5, -2.0, 10.3).
    return "(" + FixedText(x, 1) + ", " + FixedText(y, 1) + ", " + FixedText(z, 1) + ")";
}

RouteEditor::RouteEditor(std::vector<CRoute>& routes, const CStarSystem* from,
                         const CStarSystem* to, bool& showLength, Ui& ui, QWidget* parent)
    : QDialog(parent),
      m_routes(routes),
      m_from(from),
      m_to(to),
      m_showLength(showLength),
      m_ui(ui) {
    setWindowTitle("Route Editor");
    // The busy cursor is shown for the whole construction, including the initial fill of the list.
    Ui::BusyCursor busy(m_ui);
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Each use puts the caption in column 0 and the value across columns 1 and 2, then moves down
    // one row.
    auto label = [&](const char* text, QWidget* value, const char* name) {
        value->setObjectName(name);
        grid->addWidget(new QLabel(text), row, 0);
        grid->addWidget(value, row++, 1, 1, 2);
    };
    label("From :", new QLabel(EndText(from)), "from");
    label("To :", new QLabel(EndText(to)), "to");

    grid->addWidget(new QLabel("Current Routes"), row++, 0, 1, 3);
    m_list = new QTreeWidget;
    m_list->setObjectName("routeList");
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({"Route", "Length"});
    m_list->setRootIsDecorated(false);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->addWidget(m_list, row++, 0, 1, 3);
    m_total = new QLabel;
    m_total->setObjectName("routeTotal");
    grid->addWidget(m_total, row++, 0, 1, 3);

    m_name = new QLineEdit;
    label("Selected Route :", m_name, "routeName");
    m_selFrom = new QLabel;
    label("From :", m_selFrom, "selectedFrom");
    m_selTo = new QLabel;
    label("To :", m_selTo, "selectedTo");
    m_colour = new QSlider(Qt::Horizontal);
    m_colour->setObjectName("colorSlider");
    // The slider's positions are the colour indices, and a page step of 1 makes a click on the
    // groove move one colour.
    m_colour->setRange(0, kRouteColourCount - 1);
    m_colour->setPageStep(1);
    m_colourName = new QLabel;
    m_colourName->setObjectName("colorName");
    grid->addWidget(new QLabel("Color :"), row, 0);
    grid->addWidget(m_colour, row, 1);
    grid->addWidget(m_colourName, row++, 2);

    m_lengthBox = new QCheckBox("Show Length in Route Text");
    m_lengthBox->setObjectName("showLength");
    m_lengthBox->setChecked(m_showLength);
    grid->addWidget(m_lengthBox, row++, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    m_add = new QPushButton("Add Route");
    m_add->setObjectName("addRoute");
    m_remove = new QPushButton("Remove Route");
    m_remove->setObjectName("removeRoute");
    auto* exit = new QPushButton("Exit");
    exit->setObjectName("exit");
    for (QPushButton* b : {m_add, m_remove, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, row++, 0, 1, 3);

    // The list is filled before any signal is connected. The detail controls stay disabled until a
    // route is selected, and Add needs both ends.
    FillList();
    m_add->setEnabled(from && to);
    m_remove->setEnabled(false);
    m_name->setEnabled(false);
    m_colour->setEnabled(false);
    m_colourName->setEnabled(false);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &RouteEditor::OnSelected);
    connect(m_name, &QLineEdit::editingFinished, this, &RouteEditor::CommitName);
    connect(m_colour, &QSlider::valueChanged, this, &RouteEditor::OnColour);
    // Focus goes back to the list after dragging, so the arrow keys move through routes again
    // instead of changing the colour.
    connect(m_colour, &QSlider::sliderReleased, this, [this] { m_list->setFocus(); });
    connect(m_add, &QPushButton::clicked, this, &RouteEditor::AddRoute);
    connect(m_remove, &QPushButton::clicked, this, &RouteEditor::RemoveRoute);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    // The switch writes straight into the caller's bool, so it takes effect even if the dialog is
    // rejected.
    connect(m_lengthBox, &QCheckBox::toggled, this, [this](bool on) { m_showLength = on; });
}

void RouteEditor::FillList() {
    // Signals are blocked so that clearing and refilling does not call OnSelected part way
    // through.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const CRoute& r : m_routes)
        new QTreeWidgetItem(
            m_list, {ShownText(r.name), QString::fromStdString(LightYearsText(RouteLength(r)))});
    ShowTotal();
}

void RouteEditor::ShowTotal() {
    m_total->setText(QString::fromStdString(
        "Total : " + LightYearsText(TotalRouteLength(m_routes)) + " in " +
        std::to_string(m_routes.size()) + (m_routes.size() == 1 ? " route" : " routes")));
}

int RouteEditor::Selected() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    // A current item that is not selected counts as no selection, and an index outside m_routes
    // gives -1.
    if (!item || !item->isSelected()) return -1;
    const int index = m_list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    return index >= 0 && index < static_cast<int>(m_routes.size()) ? index : -1;
}

void RouteEditor::OnSelected() {
    CommitName();  // the name typed for the route shown before
    const int i = Selected();
    // With no selection m_shown and the shown details are left as they were.
    if (i < 0) return;
    m_shown = i;
    const CRoute& r = m_routes[i];
    m_name->setEnabled(true);
    m_name->setText(ShownText(r.name));
    m_remove->setEnabled(true);
    m_selFrom->setText(QString::fromStdString(CoordinatesText(r.fromX, r.fromY, r.fromZ)));
    m_selTo->setText(QString::fromStdString(CoordinatesText(r.toX, r.toY, r.toZ)));
    m_colour->setEnabled(true);
    m_colourName->setEnabled(true);
    {
        // Signals are blocked so that showing the colour does not call OnColour. An out-of-range
        // stored colour is shown as 0 but is not written back to the route.
        const QSignalBlocker block(m_colour);
        m_colour->setValue(r.color >= 0 && r.color < kRouteColourCount ? r.color : 0);
    }
    m_colourName->setText(QString::fromUtf8(RouteColourName(m_colour->value()).data()));
}

void RouteEditor::CommitName() {
    const int i = m_shown;
    // Nothing is committed when no route is shown or the name field is disabled, as it is after a
    // removal.
    if (i < 0 || !m_name->isEnabled()) return;
    const std::string typed = m_name->text().toStdString();
    // The field shows a stored name decoded; an untouched field keeps the stored bytes.
    if (m_name->text() == ShownText(m_routes[i].name)) return;
    // A name containing '/' is refused with a message, and the field goes back to the stored name.
    if (typed.find('/') != std::string::npos) {
        m_ui.Message(kRouteSlashMessage);
        m_name->setText(ShownText(m_routes[i].name));
        return;
    }
    m_routes[i].name = typed;
    // Row i of the list is route i, so the row's text is updated in place.
    m_list->topLevelItem(i)->setText(0, ShownText(typed));
}

void RouteEditor::OnColour(int colour) {
    m_colourName->setText(QString::fromUtf8(RouteColourName(colour).data()));
    // Every slider move is written at once to the shown route, so no separate commit is needed for
    // colours.
    if (m_shown >= 0) m_routes[m_shown].color = colour;
}

void RouteEditor::AddRoute() {
    if (!m_from || !m_to) return;
    CommitName();
    // The new route goes to the end of the list and is not selected; no check is made for an
    // existing route between the same ends.
    m_routes.push_back(MakeRoute(*m_from, *m_to));
    const CRoute& r = m_routes.back();
    new QTreeWidgetItem(
        m_list, {ShownText(r.name), QString::fromStdString(LightYearsText(RouteLength(r)))});
    ShowTotal();
    // One route per opening of the editor.
    m_add->setEnabled(false);
}

void RouteEditor::RemoveRoute() {
    // m_shown is cleared before anything changes, so no later CommitName writes a name into the
    // route that moves up into index i.
    const int i = m_shown;
    if (i < 0) return;
    m_shown = -1;
    m_routes.erase(m_routes.begin() + i);
    {
        // Signals are blocked so that removing the row and clearing the selection do not call
        // OnSelected, which would commit the name and show a shifted route.
        const QSignalBlocker block(m_list);
        delete m_list->takeTopLevelItem(i);
        m_list->setCurrentItem(nullptr);
        m_list->clearSelection();
    }
    ShowTotal();
    m_colour->setEnabled(false);
    m_colourName->setEnabled(false);
    {
        const QSignalBlocker block(m_name);
        m_name->clear();
    }
    m_name->setEnabled(false);
    m_remove->setEnabled(false);
}

void RouteEditor::done(int result) {
    // done covers every way of closing, Exit, Escape and the title bar, so a name still being
    // typed is kept.
    CommitName();
    QDialog::done(result);
}

}  // namespace orvane
