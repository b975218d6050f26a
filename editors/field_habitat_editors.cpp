/*
 * Builds and runs the asteroid-field and space-habitat dialogs, each of which edits one body of a
 * star system that it holds by reference. Each dialog copies the whole system when it is
 * constructed. In add mode it then inserts a fresh body, so that copy never contains the new body.
 * Controls are created through form objects built from field tables and filled from the body after
 * the layout exists. OK writes into a copy of the body and assigns it back only after every field
 * passes, while Cancel assigns the saved system back. EditBodyOfSystem chooses between these
 * dialogs and the Planetoid Maker from a body's index and type.
 */
#include "editors/field_habitat_editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "editors/body_form_fields.h"
#include "editors/civilization_editor.h"
#include "editors/dialog_parts.h"
#include "editors/planetoid_maker.h"
#include "forms/body_edits.h"
#include "forms/field_tables.h"

namespace orvane {

namespace {

// Position fields of the system's first star. They are filled for every habitat but written back
// only when the habitat is an outstation's station.
const FormField<CStar> kCoordinateFields[] = {
    {"x", "x", &CStar::x, 1},
    {"y", "y", &CStar::y, 1},
    {"z", "z", &CStar::z, 1},
};

// Station owner fields mapped onto the body's civilization record: its name, populationPlanet and
// populationSystem, shown under station wording.
const FormField<CCivilization> kOwnerFields[] = {
    {"owners", "Owners :", &CCivilization::name},
    {"numberOfCrew", "Number of Crew :", &CCivilization::populationPlanet},
    {"totalPopulation", "Total Station Population :", &CCivilization::populationSystem},
};

// Rows of label, control and unit; a row's widgets can be hidden together.
class GridRows {
public:
    explicit GridRows(QGridLayout* grid) : m_grid(grid) {}

    // Places the label in column 0, the control in column 1 and the unit in column 2 of the next
    // free row. It returns all three widgets so a caller can hide the whole row. An empty unit
    // still gets its own empty label.
    std::vector<QWidget*> Add(const char* label, QWidget* control, const char* unit = "") {
        auto* labelWidget = AddLabel(label);
        auto* unitWidget = new QLabel(QString::fromUtf8(unit));
        m_grid->addWidget(control, m_row, 1);
        m_grid->addWidget(unitWidget, m_row, 2);
        ++m_row;
        return {labelWidget, control, unitWidget};
    }

    // A row without a unit whose control spans the field and unit columns, whatever width it
    // would ask for: several fields in one row then neither widen the dialog nor
    // stretch every other field of the column to their width.
    std::vector<QWidget*> AddAcross(const char* label, QWidget* control) {
        auto* labelWidget = AddLabel(label);
        // An Ignored horizontal policy makes the grid disregard the control's width hint. The
        // vertical policy is kept as it was.
        control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
        m_grid->addWidget(control, m_row, 1, 1, 2);
        ++m_row;
        return {labelWidget, control};
    }

private:
    QLabel* AddLabel(const char* label) {
        auto* labelWidget = new QLabel(QString::fromUtf8(label));
        m_grid->addWidget(labelWidget, m_row, 0);
        return labelWidget;
    }

    QGridLayout* m_grid;
    // Next free grid row; each Add or AddAcross call uses exactly one row.
    int m_row = 0;
};

QLabel* NotesLabel(const char* text) { return new QLabel(QString::fromUtf8(text)); }

// The two columns of the field and habitat dialogs: rows of fields, then check boxes, on the
// left; groups on the right.
struct Columns {
    QVBoxLayout* left;
    QGridLayout* grid;
    QVBoxLayout* right;
};

// The top layout is installed on the dialog itself. The grid is added to the left column first, so
// its rows stay above the check boxes that AddCheckBoxes appends later.
Columns MakeColumns(QDialog* dialog) {
    auto* top = new QHBoxLayout(dialog);
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    auto* grid = new QGridLayout;
    left->addLayout(grid);
    auto* right = new QVBoxLayout;
    top->addLayout(right);
    return {left, grid, right};
}

// The left column's check boxes; the spare height goes below them, so that the rows are evenly
// spaced and the rows a variant hides leave no gap.
void AddCheckBoxes(QVBoxLayout* left, std::initializer_list<QCheckBox*> boxes) {
    for (QCheckBox* box : boxes) left->addWidget(box);
    left->addStretch(1);
}

}  // namespace

// AsteroidFieldDesign

AsteroidFieldDesign::AsteroidFieldDesign(CStarSystem& system, EditorMode mode, int index,
                                         EditorContext& context, QWidget* parent)
    : QDialog(parent),
      m_system(system),
      m_snapshot(system),
      m_index(index),
      m_context(context),
      m_form(kBodyFields) {
    // The snapshot was already taken in the initializer list, so it lacks this appended field and
    // Cancel removes it again. For example, with 7 bodies the new field becomes index 7.
    if (mode == EditorMode::Add) {
        m_system.bodies.push_back(NewAsteroidField());
        m_index = static_cast<int>(m_system.bodies.size()) - 1;
    }
    setObjectName("asteroidFieldDesign");
    setWindowTitle(QStringLiteral("Asteroid Field Design"));
    const Columns columns = MakeColumns(this);
    GridRows rows(columns.grid);
    // Each id passed to Make must name an entry of kBodyFields, the table m_form was built from.
    rows.Add("Name :", m_form.Make("name"));
    rows.Add("Inner Orbit :", m_form.Make("innerOrbit"), "(AUs)");
    rows.Add("Outer Orbit :", m_form.Make("outerOrbit"), "(AUs)");
    rows.Add("Orbit Inclination :", m_form.Make("orbitInclination"), "(Degrees)");
    rows.Add("Mass :", m_form.Make("mass"), "(10^24 Kg)");
    rows.Add("Mean Density :", m_form.Make("meanDensity"), "(Kg / m^3)");
    m_radiation = MakeCheckBox("High Radiation Levels", "highRadiation", this);
    m_twice = MakeCheckBox("Twice as many asteroids", "meteorStorms", this);
    AddCheckBoxes(columns.left, {m_radiation, m_twice});

    QVBoxLayout* right = columns.right;
    auto* hydrosphere = new QGroupBox(QStringLiteral("Hydrosphere"), this);
    GridRows water(new QGridLayout(hydrosphere));
    water.Add("Standing Water :", m_form.Make("standingWater"), "(%)");
    water.Add("Water Vapor :", m_form.Make("waterVapor"), "(%)");
    right->addWidget(hydrosphere);
    auto* climate = new QGroupBox(QStringLiteral("Climate"), this);
    GridRows temperatures(new QGridLayout(climate));
    temperatures.Add("Min :", m_form.Make("climateMin"), "(C)");
    temperatures.Add("Max :", m_form.Make("climateMax"), "(C)");
    temperatures.Add("Average :", m_form.Make("climateAverage"), "(C)");
    right->addWidget(climate);
    right->addWidget(NotesLabel("Planet Notes"));
    right->addWidget(m_form.Make("notes"));
    // The buttons get a getter rather than a reference, so every use reads the body at m_index at
    // that moment. Their changes go straight into the system, which is why reject restores the
    // snapshot.
    right->addWidget(new CivilizationButtons([this]() -> CPlanet& { return Body(); }, context));
    AddOkCancel(this, right);

    // Filling comes after all the Make calls because it needs the controls to exist. A flag shows
    // as checked only when it equals exactly 1.
    const CPlanet& body = Body();
    m_form.Fill(body);
    m_radiation->setChecked(body.highRadiation == 1);
    m_twice->setChecked(body.meteorStorms == 1);
    m_form.Control("name")->setFocus();
}

void AsteroidFieldDesign::accept() {
    m_context.ui.Play(Sound::Click);
    // The edit happens on a copy. When Store rejects a field, accept returns, so the dialog stays
    // open and the stored body is untouched.
    CPlanet body = Body();
    if (!m_form.Store(AsteroidFieldFields(), body, m_context.ui)) return;
    body.highRadiation = m_radiation->isChecked() ? 1 : 0;
    body.meteorStorms = m_twice->isChecked() ? 1 : 0;
    // The body is written only once every field has been stored and both flags set.
    Body() = std::move(body);
    QDialog::accept();
}

// Assigning the whole system, rather than just the body, also drops a field appended in add mode.
void AsteroidFieldDesign::reject() {
    // Also takes back what the civilization buttons changed.
    m_system = m_snapshot;
    QDialog::reject();
}

// SpaceHabitat

SpaceHabitat::SpaceHabitat(CStarSystem& system, EditorMode mode, HabitatPlace place, int index,
                           EditorContext& context, QWidget* parent)
    : QDialog(parent),
      m_system(system),
      m_snapshot(system),
      m_place(place),
      m_index(place == HabitatPlace::Outstation ? 0 : index),
      m_context(context),
      m_form(kBodyFields),
      m_coordinates(kCoordinateFields),
      m_owners(kOwnerFields) {
    // A planet's habitat goes directly after the planet and is marked as a moon. For example, with
    // a planet at 3 the habitat lands at 4 and the old bodies from 4 onward shift up by one. When
    // adding an outstation, nothing is inserted and body 0 is used.
    if (mode == EditorMode::Add && place == HabitatPlace::Planet) {
        m_index = index + 1;
        CPlanet habitat = NewHabitat();
        habitat.isMoon = 1;
        m_system.bodies.insert(m_system.bodies.begin() + m_index, std::move(habitat));
    } else if (mode == EditorMode::Add && place == HabitatPlace::Star) {
        m_system.bodies.push_back(NewHabitat());
        m_index = static_cast<int>(m_system.bodies.size()) - 1;
    }
    setObjectName("spaceHabitat");
    setWindowTitle(QStringLiteral("Space Habitat"));
    BuildLayout();

    const CPlanet& body = Body();
    m_form.Fill(body);
    // The coordinates always come from stars[0], even when their row is hidden.
    m_coordinates.Fill(m_system.stars[0]);
    m_owners.Fill(*body.civilization);
    // HabitatShapeIndex converts the stored type string into the combo box position.
    m_type->setCurrentIndex(HabitatShapeIndex(body.type));
    m_radiation->setChecked(body.highRadiation == 1);
    m_storms->setChecked(body.meteorStorms == 1);
    m_form.Control("name")->setFocus();
}

void SpaceHabitat::BuildLayout() {
    const Columns columns = MakeColumns(this);
    GridRows rows(columns.grid);
    rows.Add("Name :", m_form.Make("name"));
    // The three coordinate controls share one margin-free widget so they can occupy a single row.
    auto* coordinates = new QWidget;
    auto* xyz = new QHBoxLayout(coordinates);
    xyz->setContentsMargins(0, 0, 0, 0);
    for (const char* id : {"x", "y", "z"}) xyz->addWidget(m_coordinates.Make(id));
    // The label and controls are hidden unless the habitat is an outstation's station.
    for (QWidget* widget : rows.AddAcross("Coordinates :", coordinates))
        if (!Outstation()) widget->hide();
    m_type = MakeTextList("type", kHabitatShapes);
    rows.Add("Type :", m_type);
    const std::pair<const char*, const char*> orbit[] = {
        {"orbitRadius", "(AUs)"},          {"orbitStartAngle", "(Degrees)"},
        {"orbitInclination", "(Degrees)"}, {"orbitSpeed", "(Km / s)"},
        {"orbitEccentricity", ""},
    };
    for (const auto& [id, unit] : orbit) {
        // Each label is taken from the kBodyFields entry with the same id, so the wording follows
        // the field table.
        const char* label = std::find_if(std::begin(kBodyFields), std::end(kBodyFields),
                                         [id = id](const BodyField& f) { return f.id == id; })
                                ->label;
        // For an outstation the orbit rows are hidden, which removes their label, control and unit
        // together.
        for (QWidget* widget : rows.Add(label, m_form.Make(id), unit))
            if (Outstation()) widget->hide();
    }
    rows.Add("Day and Night :", m_form.Make("dayLength"), "(Hours)");
    rows.Add("Mass :", m_form.Make("mass"), "(10^24 Kg)");
    rows.Add("Mean Density :", m_form.Make("meanDensity"), "(Kg / m^3)");
    rows.Add("Gravity :", m_form.Make("surfaceGravity"), "(m / s^2)");
    m_radiation = MakeCheckBox("High Radiation Levels", "highRadiation", this);
    m_storms = MakeCheckBox("Meteor Storms", "meteorStorms", this);
    AddCheckBoxes(columns.left, {m_radiation, m_storms});

    QVBoxLayout* right = columns.right;
    auto* inhabitants = new QGroupBox(QStringLiteral("Inhabitants"), this);
    GridRows people(new QGridLayout(inhabitants));
    // The Inhabitants group is built in table order using the table's own labels, so its rows
    // match kOwnerFields.
    for (const FormField<CCivilization>& field : kOwnerFields)
        people.Add(field.label, m_owners.Make(field.id));
    right->addWidget(inhabitants);
    auto* climate = new QGroupBox(QStringLiteral("Climate"), this);
    GridRows temperature(new QGridLayout(climate));
    temperature.Add("Average :", m_form.Make("climateAverage"), "(C)");
    right->addWidget(climate);
    right->addWidget(NotesLabel("Space Habitat Notes"));
    right->addWidget(m_form.Make("notes"));
    AddOkCancel(this, right);
}

void SpaceHabitat::accept() {
    m_context.ui.Play(Sound::Click);
    // The fields live in three records; all are checked before any is written.
    const FieldCheckResult checked =
        CheckFields(SpaceHabitatFields(Outstation()), [this](std::string_view id) {
            // An id is looked up in the coordinate form first, then in the owner form. Anything
            // else is read from the body form.
            if (m_coordinates.Control(id)) return m_coordinates.Text(id);
            if (m_owners.Control(id)) return m_owners.Text(id);
            return m_form.Text(id);
        });
    // When an error is reported through the ui message, accept returns before any record is
    // changed, and the dialog stays open.
    if (ReportFieldError(checked.error, [this](const std::string& m) { m_context.ui.Message(m); }))
        return;
    CPlanet body = Body();
    m_form.StoreChecked(checked, body);
    const int shape = m_type->currentIndex();
    // A position of -1 means nothing is selected in the combo box, and the stored type is kept.
    if (shape >= 0) body.type = std::string(kHabitatShapes[shape]);
    body.highRadiation = m_radiation->isChecked() ? 1 : 0;
    body.meteorStorms = m_storms->isChecked() ? 1 : 0;
    // Only the three values: whether the station counts as civilized is not the owners' say.
    CCivilization owners = *body.civilization;
    m_owners.StoreChecked(checked, owners);
    // The edited copy replaces the body's civilization, which carries only the three owner values
    // over.
    body.civilization = owners;
    if (Outstation()) {
        CStar& star = m_system.stars[0];
        m_coordinates.StoreChecked(checked, star);
        // The star type is offset by the shape position; for example, shape 2 gives
        // kOutstationBase + 2.
        if (shape >= 0) star.stellarType = kOutstationBase + shape;
    }
    Body() = std::move(body);
    QDialog::accept();
}

// Restores the whole system, which also undoes the coordinate and star-type writes made by an
// earlier accept.
void SpaceHabitat::reject() {
    m_system = m_snapshot;
    QDialog::reject();
}

std::optional<int> EditBodyOfSystem(CStarSystem& system, int index, EditorContext& context,
                                    QWidget* parent) {
    // This reference is only read before a dialog opens, because each dialog may insert bodies
    // into the vector.
    const CPlanet& body = system.bodies[index];
    const bool moon = body.IsMoon();
    // Indexes below kConstructSlots always fall through to the Planetoid Maker, whatever their
    // type.
    if (index >= kConstructSlots && body.type == kAsteroidsType) {
        AsteroidFieldDesign design(system, EditorMode::Edit, index, context, parent);
        if (design.exec() != QDialog::Accepted) return std::nullopt;
        return design.BodyIndex();
    }
    if (index >= kConstructSlots && IsHabitatShape(body.type)) {
        // A habitat marked as a moon is edited as one that orbits a planet; otherwise it is edited
        // as one that orbits the star.
        const HabitatPlace place = moon ? HabitatPlace::Planet : HabitatPlace::Star;
        SpaceHabitat habitat(system, EditorMode::Edit, place, index, context, parent);
        if (habitat.exec() != QDialog::Accepted) return std::nullopt;
        return habitat.BodyIndex();
    }
    PlanetoidMaker maker(system, EditorMode::Edit, moon, index, context, parent);
    if (maker.exec() != QDialog::Accepted) return std::nullopt;
    return maker.BodyIndex();
}

}  // namespace orvane
