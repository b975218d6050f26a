// The Guide's controls and where they sit; what they do is in guide_dialog.cpp.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "editors/dialog_parts.h"
#include "guide/guide_dialog.h"

namespace orvane {

namespace {

struct DataField {
    const char* label;
    const char* name;
};
// In the order of GuideDialog::m_data.
constexpr DataField kDataFields[8] = {
    {"System :", "dataSystem"},
    {"Sun :", "dataSun"},
    {"Stellar Type :", "dataStellarType"},
    {"Spectral Class :", "dataSpectralClass"},
    {"Planetary Bodies :", "dataPlanetaryBodies"},
    {"Gravity Well  Radius :", "dataGravityWell"},
    {"Sun / Planet / Station :", "dataObject"},
    {"Civilization :", "dataCivilization"},
};

QLineEdit* ReadOnlyField(const QString& name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

QPushButton* Button(const char* text, const char* name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

void GuideDialog::BuildLayout() {
    setWindowTitle("Guide");
    auto* top = new QHBoxLayout;
    top->addWidget(BuildTrees(), 2);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildFilters());
    right->addWidget(BuildData());
    top->addLayout(right, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(BuildPath());
    page->addWidget(BuildButtons());
}

QWidget* GuideDialog::BuildTrees() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    const char* axes[3] = {"X", "Y", "Z"};
    for (int side = 0; side < 2; ++side) {
        auto* tree = new QTreeView;
        tree->setObjectName(side == 0 ? "startTree" : "destinationTree");
        auto* model = new GuideTreeModel(m_doc, side == 0 ? "Starting Point" : "Destination", tree);
        tree->setModel(model);
        // Rows are one line each; telling the view so spares it asking every row its size.
        tree->setUniformRowHeights(true);
        grid->addWidget(tree, 0, side);
        auto* coords = new QHBoxLayout;
        for (int k = 0; k < 3; ++k) {
            QLineEdit* field =
                ReadOnlyField(QString(side == 0 ? "start" : "destination") + axes[k]);
            (side == 0 ? m_startCoords : m_destinationCoords)[k] = field;
            coords->addWidget(new QLabel(axes[k]));
            coords->addWidget(field);
        }
        grid->addLayout(coords, 1, side);
        (side == 0 ? m_startTree : m_destinationTree) = tree;
        (side == 0 ? m_startModel : m_destinationModel) = model;
    }
    auto* distance = new QHBoxLayout;
    m_distance = new QLabel;
    m_distance->setObjectName("distance");
    distance->addWidget(new QLabel("Distance :"));
    distance->addWidget(m_distance);
    distance->addWidget(new QLabel("LYs"));
    distance->addStretch();
    grid->addLayout(distance, 2, 0);
    m_travel = new QLabel;
    m_travel->setObjectName("travelTime");
    grid->addWidget(m_travel, 2, 1);
    return box;
}

QWidget* GuideDialog::BuildFilters() {
    auto* box = new QGroupBox("Filters");
    auto* grid = new QGridLayout(box);
    m_limits = new QButtonGroup(this);
    int row = 0;
    for (int limit : kDistanceLimits) {
        auto* radio =
            new QRadioButton(limit == 0 ? QString("All Stars") : QString::number(limit) + " LYs");
        radio->setObjectName(QString("limit%1").arg(limit));
        m_limits->addButton(radio, limit);
        grid->addWidget(radio, row++, 0);
    }
    row = 0;
    for (const GuideFilterInfo& f : kGuideFilters) {
        auto* check = new QCheckBox(QString::fromUtf8(f.label.data(), qsizetype(f.label.size())));
        check->setObjectName(QString::fromUtf8(f.cliName.data(), qsizetype(f.cliName.size())));
        const GuideFilter filter = f.filter;
        connect(check, &QCheckBox::toggled, this,
                [this, filter](bool on) { OnFilter(filter, on); });
        grid->addWidget(check, row++, 1);
    }
    QComboBox* entity = MakeEntityFilter(m_entities);
    connect(entity, &QComboBox::currentIndexChanged, this, &GuideDialog::OnEntity);
    auto* entityRow = new QHBoxLayout;
    entityRow->addWidget(new QLabel("Entity :"));
    entityRow->addWidget(entity, 1);
    grid->addLayout(entityRow, row, 0, 1, 2);
    connect(m_limits, &QButtonGroup::idClicked, this, &GuideDialog::OnLimit);
    return box;
}

QWidget* GuideDialog::BuildData() {
    auto* box = new QGroupBox("Destination");
    auto* form = new QFormLayout(box);
    for (int k = 0; k < 8; ++k) {
        m_data[k] = ReadOnlyField(kDataFields[k].name);
        form->addRow(kDataFields[k].label, m_data[k]);
    }
    return box;
}

QWidget* GuideDialog::BuildPath() {
    auto* box = new QGroupBox("Path");
    auto* grid = new QGridLayout(box);
    m_jumpRange = new QLineEdit;
    m_jumpRange->setObjectName("jumpRange");
    m_jumpRange->setPlaceholderText("the distance limit");
    m_onlyFiltered = new QCheckBox("Only through filtered systems");
    m_onlyFiltered->setObjectName("onlyFiltered");
    QPushButton* find = Button("Find Path", "findPath");
    m_addPath = Button("Add as Routes", "addPathRoutes");
    m_addPath->setEnabled(false);
    m_stops = new QListWidget;
    m_stops->setObjectName("pathStops");
    m_pathTotal = new QLabel;
    m_pathTotal->setObjectName("pathTotal");
    m_pathTotal->setWordWrap(true);
    m_pathAdded = new QLabel;
    m_pathAdded->setObjectName("pathAdded");
    grid->addWidget(new QLabel("Jump Range (LYs) :"), 0, 0);
    grid->addWidget(m_jumpRange, 0, 1);
    grid->addWidget(m_onlyFiltered, 0, 2);
    grid->addWidget(find, 0, 3);
    grid->addWidget(m_stops, 1, 0, 1, 4);
    grid->addWidget(m_pathTotal, 2, 0, 1, 3);
    grid->addWidget(m_addPath, 2, 3);
    grid->addWidget(m_pathAdded, 3, 0, 1, 4);
    connect(find, &QPushButton::clicked, this, &GuideDialog::OnFindPath);
    connect(m_addPath, &QPushButton::clicked, this, &GuideDialog::OnAddPathRoutes);
    return box;
}

QWidget* GuideDialog::BuildButtons() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    m_civilization = Button("Civilization", "civilization");
    m_planetData = Button("Planet Data", "planetData");
    QPushButton* routes = Button("Route Editor", "routeEditor");
    QPushButton* go = Button("Goto Destination", "gotoDestination");
    QPushButton* exit = Button("Exit", "exit");
    for (QPushButton* b : {m_civilization, m_planetData, routes, go, exit}) row->addWidget(b);
    connect(m_civilization, &QPushButton::clicked, this, [this] { OnViewer(showCivilization); });
    connect(m_planetData, &QPushButton::clicked, this, [this] { OnViewer(showPlanetData); });
    connect(routes, &QPushButton::clicked, this, &GuideDialog::OnRouteEditor);
    connect(go, &QPushButton::clicked, this, &GuideDialog::OnGoto);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    return box;
}

}  // namespace orvane
