/*
 * Edits one habitat body inside a system the caller owns, and for an outstation also the
 * coordinates and stellar type of the system's first star. In add mode the constructor inserts a
 * new habitat body, and it takes a full copy of the system before that, so reject can restore
 * everything at once. Three field forms cover the body, the first star's coordinates and the
 * body's civilization. accept checks the fields of all three through one lookup before it writes a
 * copy of the body back through Body().
 */
#include "editors/space_habitat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <algorithm>
#include <iterator>

#include "editors/body_dialog_columns.h"
#include "editors/body_form_fields.h"
#include "editors/civilization_editor.h"
#include "editors/dialog_parts.h"
#include "forms/body_edits.h"
#include "forms/field_tables.h"

namespace orvane {

namespace {

// The first star's coordinates; the row is shown, and the values stored, only for an outstation.
const FormField<CStar> kCoordinateFields[] = {
    {"x", "x", &CStar::x, 1},
    {"y", "y", &CStar::y, 1},
    {"z", "z", &CStar::z, 1},
};

// Station captions over civilization fields: the owners are the civilization's name, the crew its
// planet population and the total its system population.
const FormField<CCivilization> kOwnerFields[] = {
    {"owners", "Owners :", &CCivilization::name},
    {"numberOfCrew", "Number of Crew :", &CCivilization::populationPlanet},
    {"totalPopulation", "Total Station Population :", &CCivilization::populationSystem},
};

}  // namespace

// For an outstation m_index is 0 whatever `index` the caller passes, since its station is always
// body 0.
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
    // The snapshot was copied before this insert, so Cancel also removes the new habitat. A
    // habitat around planet i goes at i + 1 and is marked as a moon: index 4 puts it at position 5
    // and moves every later body up one place.
    if (mode == EditorMode::Add && place == HabitatPlace::Planet) {
        m_index = index + 1;
        CPlanet habitat = NewHabitat();
        habitat.isMoon = 1;
        m_system.bodies.insert(m_system.bodies.begin() + m_index, std::move(habitat));
    } else if (mode == EditorMode::Add && place == HabitatPlace::Star) {
        // Around the star the habitat is appended, so its index is the new last position.
        m_system.bodies.push_back(NewHabitat());
        m_index = static_cast<int>(m_system.bodies.size()) - 1;
    }
    setObjectName("spaceHabitat");
    setWindowTitle(QStringLiteral("Space Habitat"));
    BuildLayout();

    const CPlanet& body = Body();
    m_form.Fill(body);
    // The coordinates are filled from star 0 for every place, but their row stays hidden unless
    // the habitat is an outstation's station.
    m_coordinates.Fill(m_system.stars[0]);
    // Read through `*`, so the body must hold a civilization when the dialog opens.
    m_owners.Fill(*body.civilization);
    m_type->setCurrentIndex(HabitatShapeIndex(body.type));
    m_radiation->setChecked(body.highRadiation == 1);
    m_storms->setChecked(body.meteorStorms == 1);
    m_form.Control("name")->setFocus();
}

void SpaceHabitat::BuildLayout() {
    const Columns columns = MakeColumns(this);
    GridRows rows(columns.grid);
    rows.Add("Name :", m_form.Make("name"));
    auto* coordinates = new QWidget;
    auto* xyz = new QHBoxLayout(coordinates);
    xyz->setContentsMargins(0, 0, 0, 0);
    for (const char* id : {"x", "y", "z"}) xyz->addWidget(m_coordinates.Make(id));
    // AddAcross returns the row's widgets; they are hidden for every habitat but an outstation's
    // station, while the orbit rows below are hidden only for that station.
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
        // Orbit captions come from kBodyFields by id, and find_if's result is dereferenced, so
        // every id in `orbit` must be present in that table.
        const char* label = std::find_if(std::begin(kBodyFields), std::end(kBodyFields),
                                         [id = id](const BodyField& f) { return f.id == id; })
                                ->label;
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
            // The lookup tries the coordinate form, then the owners form, then the body form, so
            // an id that an earlier form owns is read from that form.
            if (m_coordinates.Control(id)) return m_coordinates.Text(id);
            if (m_owners.Control(id)) return m_owners.Text(id);
            return m_form.Text(id);
        });
    if (ReportFieldError(checked.error, [this](const std::string& m) { m_context.ui.Message(m); }))
        return;
    CPlanet body = Body();
    m_form.StoreChecked(checked, body);
    const int shape = m_type->currentIndex();
    // Position -1 (nothing chosen) keeps the stored type; any other position stores that shape's
    // text.
    if (shape >= 0) body.type = std::string(kHabitatShapes[shape]);
    body.highRadiation = m_radiation->isChecked() ? 1 : 0;
    body.meteorStorms = m_storms->isChecked() ? 1 : 0;
    // Only the three values: whether the station counts as civilized is not the owners' say.
    CCivilization owners = *body.civilization;
    m_owners.StoreChecked(checked, owners);
    body.civilization = owners;
    if (Outstation()) {
        CStar& star = m_system.stars[0];
        m_coordinates.StoreChecked(checked, star);
        // For an outstation the shape also sets star 0's stellar type: position k stores
        // kOutstationBase + k.
        if (shape >= 0) star.stellarType = kOutstationBase + shape;
    }
    // The body is written only after every check has passed, so a rejected field leaves the system
    // as it was.
    Body() = std::move(body);
    QDialog::accept();
}

void SpaceHabitat::reject() {
    // Restores every body and star, which undoes an added habitat along with any other change made
    // while the dialog was open.
    m_system = m_snapshot;
    QDialog::reject();
}

}  // namespace orvane
