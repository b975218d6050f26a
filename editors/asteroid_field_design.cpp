/*
 * Shows the Asteroid Field Design dialog for one body of a system the caller owns. It lays out the
 * orbit, mass and density rows, two check boxes, the hydrosphere and climate groups, the notes and
 * the civilization buttons, then fills them from the body. OK stores the form into a copy of the
 * body and writes it back only when every field is accepted. Cancel copies back a snapshot of the
 * whole system taken before any change, which removes a field added in add mode.
 */
#include "editors/asteroid_field_design.h"

#include <QCheckBox>
#include <QGroupBox>

#include "editors/body_dialog_columns.h"
#include "editors/body_form_fields.h"
#include "editors/civilization_editor.h"
#include "editors/dialog_parts.h"
#include "forms/body_edits.h"
#include "forms/field_tables.h"

namespace orvane {

// m_snapshot is initialised before the constructor body runs, so it holds the system as it was
// before the add-mode push_back below.
AsteroidFieldDesign::AsteroidFieldDesign(CStarSystem& system, EditorMode mode, int index,
                                         EditorContext& context, QWidget* parent)
    : QDialog(parent),
      m_system(system),
      m_snapshot(system),
      m_index(index),
      m_context(context),
      m_form(kBodyFields) {
    if (mode == EditorMode::Add) {
        // The new field is the last body; its index replaces whatever `index` held.
        m_system.bodies.push_back(NewAsteroidField());
        m_index = static_cast<int>(m_system.bodies.size()) - 1;
    }
    setObjectName("asteroidFieldDesign");
    setWindowTitle(QStringLiteral("Asteroid Field Design"));
    const Columns columns = MakeColumns(this);
    GridRows rows(columns.grid);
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
    // The buttons reach the body through Body() on each call, which looks it up by m_index in the
    // system's bodies.
    right->addWidget(new CivilizationButtons([this]() -> CPlanet& { return Body(); }, context));
    AddOkCancel(this, right);

    const CPlanet& body = Body();
    m_form.Fill(body);
    // Only the stored value 1 shows as ticked; any other value shows as unticked.
    m_radiation->setChecked(body.highRadiation == 1);
    m_twice->setChecked(body.meteorStorms == 1);
    m_form.Control("name")->setFocus();
}

void AsteroidFieldDesign::accept() {
    m_context.ui.Play(Sound::Click);
    CPlanet body = Body();
    // When Store rejects a field, accept returns early: the dialog stays open and the body is
    // unchanged.
    if (!m_form.Store(AsteroidFieldFields(), body, m_context.ui)) return;
    body.highRadiation = m_radiation->isChecked() ? 1 : 0;
    body.meteorStorms = m_twice->isChecked() ? 1 : 0;
    // The edited copy replaces the body only once every field has passed.
    Body() = std::move(body);
    QDialog::accept();
}

void AsteroidFieldDesign::reject() {
    // Also takes back what the civilization buttons changed.
    m_system = m_snapshot;
    QDialog::reject();
}

}  // namespace orvane
