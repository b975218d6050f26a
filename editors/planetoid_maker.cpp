/*
 * Edits a planet, a moon or a construct slot of a system held by reference, keeping a copy of the
 * body vector taken before any add-mode insert. Its buttons open nested editors on the same
 * system: another Planetoid Maker for moons, the Space Habitat for stations, and the chooser for
 * editing or removing either. Each nested editor writes straight into the body vector, and
 * UpdateButtons runs after each one to re-enable buttons. Cancel restores the vector this dialog
 * saw, which also undoes whatever its nested dialogs did.
 */
#include "editors/planetoid_maker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <tuple>

#include "editors/body_form_fields.h"
#include "editors/dialog_parts.h"
#include "editors/edit_body.h"
#include "editors/object_chooser.h"
#include "editors/space_habitat.h"
#include "forms/body_edits.h"
#include "forms/field_tables.h"
#include "generators/world_prototypes.h"

namespace orvane {

namespace {

// The units beside the body data fields.
const std::pair<const char*, const char*> kUnits[] = {
    {"orbitRadius", "(AUs)"},
    {"orbitStartAngle", "(Degrees)"},
    {"orbitInclination", "(Degrees)"},
    {"orbitSpeed", "(Km / s)"},
    {"orbitEccentricity", ""},
    {"dayLength", "(Hours)"},
    {"mass", "(10^24 Kg)"},
    {"meanDensity", "(Kg / m^3)"},
    {"surfaceGravity", "(m / s^2)"},
    {"escapeVelocity", "(Km / s)"},
};

// One check box: its text, its object name, and the CPlanet int it mirrors, where 1 means set.
struct Flag {
    const char* text;
    const char* name;
    int CPlanet::*member;
};
const Flag kFlags[] = {
    {"High Volcanic Activity", "highVolcanicActivity", &CPlanet::highVolcanicActivity},
    {"High Radiation Levels", "highRadiation", &CPlanet::highRadiation},
    {"High Tectonic Activity", "highTectonicActivity", &CPlanet::highTectonicActivity},
    {"Meteor Storms", "meteorStorms", &CPlanet::meteorStorms},
    {"Rings", "rings", &CPlanet::rings},
    {"No-Axial Tilt", "noAxialTilt", &CPlanet::noAxialTilt},
};
// Positions in kFlags ("Rings" is 4, "No-Axial Tilt" is 5). They must follow any change to that
// table's order.
constexpr int kRingsFlag = 4;
constexpr int kAxialTiltFlag = 5;

// The six buttons of a planet's moons and orbital habitats.
const char* const kMoonButtons[] = {"addMoon",    "editMoon",    "removeMoon",
                                    "addStation", "editStation", "removeStation"};

CPlanet NewBody(bool moon) {
    CPlanet body;
    body.type = "BARREN";
    body.isMoon = moon ? 1 : 0;
    return body;
}

// Returns -1 for an unknown type. setCurrentIndex(-1) then leaves the combo box with no selection.
int WorldTypePosition(const std::string& type) {
    for (int k = 0; k < static_cast<int>(std::size(kWorldTypes)); ++k)
        if (kWorldTypes[k] == type) return k;
    return -1;
}

}  // namespace

// m_construct is only true in edit mode, so adding a body never produces a construct.
PlanetoidMaker::PlanetoidMaker(CStarSystem& system, EditorMode mode, bool moon, int index,
                               EditorContext& context, QWidget* parent)
    : QDialog(parent),
      m_system(system),
      m_snapshot(system.bodies),
      m_mode(mode),
      m_construct(mode == EditorMode::Edit && index < kConstructSlots),
      m_index(index),
      m_context(context),
      m_form(kBodyFields) {
    // A new moon is inserted directly after its planet; for example, a planet at 3 gets its moon
    // at 4.
    if (mode == EditorMode::Add && moon) {
        m_index = index + 1;
        m_system.bodies.insert(m_system.bodies.begin() + m_index, NewBody(true));
    } else if (mode == EditorMode::Add) {
        m_system.bodies.push_back(NewBody(false));
        m_index = static_cast<int>(m_system.bodies.size()) - 1;
    }
    setObjectName("planetoidMaker");
    setWindowTitle(QStringLiteral("Planetoid Maker"));
    BuildLayout();
    const bool planet = !moon && !m_construct;
    // Only a plain planet shows the moon and station buttons. Moons and constructs get neither.
    for (const char* name : kMoonButtons) Button(name)->setVisible(planet);
    if (m_construct) {
        // A construct has no world to start from: no list, rather than an empty box.
        m_prototypes->clear();
        m_prototypes->hide();
        findChild<QLabel*>("worldPrototypesLabel")->hide();
    }
    Fill();
    m_form.Control("name")->setFocus();
}

void PlanetoidMaker::BuildLayout() {
    auto* top = new QHBoxLayout(this);
    auto* data = new QGroupBox(QStringLiteral("Planet Body Data"), this);
    auto* grid = new QGridLayout(data);
    top->addWidget(data);
    // Controls in creation order, which are later chained into the tab order.
    std::vector<QWidget*> order;
    int row = 0;
    const auto addRow = [&](const char* label, QWidget* control, const char* unit) {
        auto* labelWidget = new QLabel(QString::fromUtf8(label));
        auto* unitWidget = new QLabel(QString::fromUtf8(unit));
        grid->addWidget(labelWidget, row, 0);
        grid->addWidget(control, row, 1);
        grid->addWidget(unitWidget, row, 2);
        ++row;
        order.push_back(control);
        return std::pair{labelWidget, unitWidget};
    };
    addRow("Name :", m_form.Make("name"), "");
    // The label and unit texts are left blank here and set in Fill, because they depend on whether
    // the body is a construct.
    std::tie(m_radiusLabel, m_radiusUnit) = addRow("", m_form.Make("equatorialRadius"), "");
    m_radiusLabel->setObjectName("equatorialRadiusLabel");
    m_radiusUnit->setObjectName("equatorialRadiusUnit");
    m_type = MakeTextList("type", kWorldTypes);
    addRow("Type :", m_type, "");
    for (const auto& [id, unit] : kUnits) {
        const auto field = std::find_if(std::begin(kBodyFields), std::end(kBodyFields),
                                        [id = id](const BodyField& f) { return f.id == id; });
        addRow(field->label, m_form.Make(id), unit);
    }

    auto* middle = new QVBoxLayout;
    top->addLayout(middle);
    // 6 is the number of entries in kFlags and in m_flags.
    for (int k = 0; k < 6; ++k) {
        m_flags[k] = MakeCheckBox(kFlags[k].text, kFlags[k].name, this);
        middle->addWidget(m_flags[k]);
        order.push_back(m_flags[k]);
    }
    auto* hydrosphere = new QGroupBox(QStringLiteral("Hydrosphere"), this);
    auto* hydroGrid = new QGridLayout(hydrosphere);
    middle->addWidget(hydrosphere);
    auto* climate = new QGroupBox(QStringLiteral("Climate"), this);
    auto* climateGrid = new QGridLayout(climate);
    middle->addWidget(climate);
    const auto addSmall = [&](QGridLayout* g, int r, const char* id, const char* unit) {
        const auto field = std::find_if(std::begin(kBodyFields), std::end(kBodyFields),
                                        [id](const BodyField& f) { return f.id == id; });
        g->addWidget(new QLabel(QString::fromUtf8(field->label)), r, 0);
        QWidget* control = m_form.Make(id);
        control->setMinimumWidth(80);
        g->addWidget(control, r, 1);
        g->addWidget(new QLabel(QString::fromUtf8(unit)), r, 2);
        order.push_back(control);
    };
    addSmall(hydroGrid, 0, "standingWater", "(%)");
    addSmall(hydroGrid, 1, "waterVapor", "(%)");
    addSmall(climateGrid, 0, "climateMin", "(C)");
    addSmall(climateGrid, 1, "climateMax", "(C)");
    addSmall(climateGrid, 2, "climateAverage", "(C)");
    middle->addWidget(new QLabel(QStringLiteral("Planet Notes")));
    QWidget* notes = m_form.Make("notes");
    middle->addWidget(notes);
    order.push_back(notes);

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    auto* prototypesCaption = new QLabel(QStringLiteral("World Prototypes :"));
    prototypesCaption->setObjectName("worldPrototypesLabel");
    right->addWidget(prototypesCaption);
    m_prototypes = new QListWidget(this);
    prototypesCaption->setBuddy(m_prototypes);
    m_prototypes->setObjectName("worldPrototypes");
    for (std::string_view name : WorldPrototypeNames()) m_prototypes->addItem(ToQString(name));
    right->addWidget(m_prototypes);
    order.push_back(m_prototypes);
    const std::pair<const char*, const char*> buttons[] = {
        {"Add/Edit Atmosphere", "addAtmosphere"},
        {"Remove Atmosphere", "removeAtmosphere"},
        {"Add/Edit Biosphere", "addBiosphere"},
        {"Remove Biosphere", "removeBiosphere"},
        {"Add Moon", "addMoon"},
        {"Edit Moon", "editMoon"},
        {"Remove Moon", "removeMoon"},
        {"Add Station", "addStation"},
        {"Edit Station", "editStation"},
        {"Remove Station", "removeStation"},
    };
    for (const auto& [text, name] : buttons) {
        QPushButton* button = MakeButton(text, name, this);
        // This slot is connected before any action slot for the same button. Qt calls slots in
        // connection order, so the click sounds first.
        connect(button, &QPushButton::clicked, this, [this] { m_context.ui.Play(Sound::Click); });
        right->addWidget(button);
        m_buttons.push_back(button);
        order.push_back(button);
    }
    AddOkCancel(this, right);
    // Chains each control to the next one: order[0] → order[1] and so on.
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);

    connect(m_prototypes, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ApplyPrototype(m_prototypes->row(item)); });
    connect(Button("addAtmosphere"), &QPushButton::clicked, this, &PlanetoidMaker::EditAtmosphere);
    connect(Button("removeAtmosphere"), &QPushButton::clicked, this, [this] {
        // A density of 0 is how EditAtmosphere and UpdateButtons recognise a body without an
        // atmosphere.
        Body().atmosphere.density = 0;
        UpdateButtons();
    });
    connect(Button("addBiosphere"), &QPushButton::clicked, this, &PlanetoidMaker::EditBiosphere);
    connect(Button("removeBiosphere"), &QPushButton::clicked, this, [this] {
        Body().biosphere.Edit().present = 0;
        UpdateButtons();
    });
    connect(Button("addMoon"), &QPushButton::clicked, this, &PlanetoidMaker::AddMoon);
    connect(Button("editMoon"), &QPushButton::clicked, this, &PlanetoidMaker::EditMoon);
    connect(Button("removeMoon"), &QPushButton::clicked, this, &PlanetoidMaker::RemoveMoon);
    connect(Button("addStation"), &QPushButton::clicked, this, &PlanetoidMaker::AddStation);
    connect(Button("editStation"), &QPushButton::clicked, this, &PlanetoidMaker::EditStation);
    connect(Button("removeStation"), &QPushButton::clicked, this, &PlanetoidMaker::RemoveStation);
}

// Linear search by object name; returns nullptr when no button has that name.
QPushButton* PlanetoidMaker::Button(const char* objectName) const {
    for (QPushButton* button : m_buttons)
        if (button->objectName() == QLatin1String(objectName)) return button;
    return nullptr;
}

// Reloads every control from the stored body, which replaces anything typed since the last fill.
void PlanetoidMaker::Fill() {
    const CPlanet& body = Body();
    m_form.Fill(body);
    m_radiusLabel->setText(m_construct ? QStringLiteral("Circumference :")
                                       : QStringLiteral("Equatorial Radius :"));
    m_radiusUnit->setText(m_construct ? QStringLiteral("(10^8 Km)") : QStringLiteral("(Km)"));
    m_type->setCurrentIndex(WorldTypePosition(body.type));
    m_type->setEnabled(!m_construct);
    for (int k = 0; k < 6; ++k) m_flags[k]->setChecked(body.*kFlags[k].member == 1);
    // Rings and axial tilt stay visible for a construct but cannot be changed.
    m_flags[kRingsFlag]->setEnabled(!m_construct);
    m_flags[kAxialTiltFlag]->setEnabled(!m_construct);
    UpdateButtons();
}

void PlanetoidMaker::UpdateButtons() {
    const CPlanet& body = Body();
    Button("removeAtmosphere")->setEnabled(body.atmosphere.density != 0);
    Button("removeBiosphere")->setEnabled(body.biosphere->present == 1);
    // These use the same entry lists that ChooseBody checks, so a button is enabled exactly when
    // its chooser would have something to offer.
    const bool moons = !ChooserEntries(m_system, ChooserMode::MoonEdit, m_index).empty();
    const bool stations =
        !ChooserEntries(m_system, ChooserMode::OrbitalHabitatEdit, m_index).empty();
    Button("editMoon")->setEnabled(moons);
    Button("removeMoon")->setEnabled(moons);
    Button("editStation")->setEnabled(stations);
    Button("removeStation")->setEnabled(stations);
}

// The prototype writes straight into the stored body and the first star's data. Fill then shows
// the result in place of the typed values.
void PlanetoidMaker::ApplyPrototype(int position) {
    m_context.ui.Play(Sound::Click2);
    if (m_context.civDensity) *m_context.civDensity = 1;
    ApplyWorldPrototype(Body(), position, m_system.stars[0], m_context.random);
    Fill();
}

void PlanetoidMaker::EditAtmosphere() {
    // The atmosphere editor opens in edit mode only when a density is set.
    const EditorMode mode = Body().atmosphere.density != 0 ? EditorMode::Edit : EditorMode::Add;
    AtmosphereEditor editor(Body().atmosphere, mode, m_context.ui, this);
    editor.exec();
    UpdateButtons();
}

void PlanetoidMaker::EditBiosphere() {
    const EditorMode mode = Body().biosphere->present == 1 ? EditorMode::Edit : EditorMode::Add;
    BiologyDialog dialog(Body(), mode, m_context, this);
    dialog.exec();
    UpdateButtons();
}

// The nested maker inserts the moon after m_index, so this planet keeps its index. The nested
// maker's Cancel removes the new moon again.
void PlanetoidMaker::AddMoon() {
    PlanetoidMaker maker(m_system, EditorMode::Add, true, m_index, m_context, this);
    maker.exec();
    UpdateButtons();
}

std::optional<int> PlanetoidMaker::ChooseOfThisPlanet(ChooserMode mode) {
    // The chooser's root is this planet: it shows the name typed so far, which a new planet
    // has nowhere else yet. A name left as shown keeps its stored bytes; Cancel restores all.
    const std::string typed = m_form.Text("name");
    if (ToQString(typed) != ToQString(DisplayUtf8(Body().name))) Body().name = typed;
    return ChooseBody(m_system, mode, m_index, m_context.ui, this);
}

void PlanetoidMaker::EditMoon() {
    const auto moon = ChooseOfThisPlanet(ChooserMode::MoonEdit);
    if (!moon) return;
    PlanetoidMaker maker(m_system, EditorMode::Edit, true, *moon, m_context, this);
    maker.exec();
    UpdateButtons();
}

void PlanetoidMaker::RemoveMoon() {
    // The chooser removes the body itself. Its return value is not needed here beyond refreshing
    // the buttons.
    ChooseOfThisPlanet(ChooserMode::MoonRemoval);
    UpdateButtons();
}

void PlanetoidMaker::AddStation() {
    // The habitat is inserted after this planet, marked as a moon, so this planet's index does not
    // change.
    SpaceHabitat habitat(m_system, EditorMode::Add, HabitatPlace::Planet, m_index, m_context, this);
    habitat.exec();
    UpdateButtons();
}

void PlanetoidMaker::EditStation() {
    const auto station = ChooseOfThisPlanet(ChooserMode::OrbitalHabitatEdit);
    if (!station) return;
    // The chooser offers asteroid fields among the habitats; each opens in its own editor.
    EditBodyOfSystem(m_system, *station, m_context, this);
    UpdateButtons();
}

void PlanetoidMaker::RemoveStation() {
    ChooseOfThisPlanet(ChooserMode::OrbitalHabitatRemoval);
    UpdateButtons();
}

void PlanetoidMaker::accept() {
    CPlanet body = Body();
    // The stored body changes only after every field has passed. A rejected field leaves the
    // dialog open.
    if (!m_form.Store(PlanetoidFields(m_construct), body, m_context.ui)) return;
    // A construct's type is never written from the combo box, which is disabled for constructs
    // anyway.
    if (!m_construct && m_type->currentIndex() >= 0)
        body.type = std::string(kWorldTypes[m_type->currentIndex()]);
    for (int k = 0; k < 6; ++k) body.*kFlags[k].member = m_flags[k]->isChecked() ? 1 : 0;
    Body() = std::move(body);
    QDialog::accept();
}

// Restores only the body vector, as saved before any add-mode insert. This undoes bodies added,
// edited or removed here and in nested dialogs since.
void PlanetoidMaker::reject() {
    m_system.bodies = m_snapshot;
    QDialog::reject();
}

}  // namespace orvane
