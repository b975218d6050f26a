/*
 * Builds two modal, read-only dialogs, one from a body record and one from a civilization record.
 * Each value becomes a selectable, word-wrapped QLabel named after its field id, so the Value
 * methods can find it with findChild. The helpers in the anonymous namespace turn numbers and
 * stored text into QStrings and lay out caption/value pairs on two-column grids; flags appear as
 * labels that are greyed out when unset. ShowPlanetData and ShowCivilization build the dialog on
 * the stack and run it with exec, so they return only once it is closed.
 */
#include "editors/read_only_views.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>

#include "editors/dialog_parts.h"
#include "editors/field_form.h"
#include "forms/civilization_fields.h"
#include "forms/list_texts.h"
#include "model/text_encoding.h"

namespace orvane {

namespace {

// Formats one double with a printf-style format such as "%f" or "%.2f" into a fixed stack buffer;
// snprintf writes no more than the buffer's size. The result is read as Latin-1.
QString Number(const char* format, double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

// Stored text bytes pass through DisplayUtf8 and then ToQString before they reach a label.
QString Text(const std::string& bytes) { return ToQString(DisplayUtf8(bytes)); }

// Values wrap in a column of about this many characters: the long texts of a civilization
// read as paragraphs instead of being cut at the dialog's edge.
constexpr int kValueColumnChars = 40;

// A label and its value on the next row of a two-column grid (which, unlike a form layout,
// gives a wrapped value the height it needs).
QLabel* AddValue(QGridLayout* grid, const char* label, const char* id, const QString& value) {
    // Each AddValue call puts exactly two widgets in the grid, so half the count is the next free
    // row: after three values the grid holds six items and the fourth value goes on row 3. This
    // holds only while the grid contains nothing but AddValue's pairs.
    const int row = grid->count() / 2;
    auto* caption = new QLabel(QString::fromUtf8(label));
    grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* shown = new QLabel(value);
    shown->setObjectName(QString::fromLatin1(id));
    // Selectable so a value can be copied out of the dialog; the label stays read-only.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setWordWrap(true);
    // Sets the value column's floor at kValueColumnChars average characters of the label's own
    // font: for a font averaging 7 pixels that is 40 × 7 = 280 pixels.
    shown->setMinimumWidth(shown->fontMetrics().averageCharWidth() * kValueColumnChars);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(shown, row, 1);
    // Only the value column stretches, so extra dialog width widens the values and not the
    // captions.
    grid->setColumnStretch(1, 1);
    return shown;
}

// A feature is a plain label, not a checkbox: an unset flag is shown greyed out rather than
// hidden, so every feature stays listed.
QLabel* AddFeature(QLayout* layout, const char* text, const char* id, bool enabled) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setObjectName(QString::fromLatin1(id));
    label->setEnabled(enabled);
    layout->addWidget(label);
    return label;
}

// Appends a lone OK button wired to accept; KeepWrappedTextsWhole is called last, once every label
// of the dialog exists.
void AddOk(QDialog* dialog, QLayout* layout) {
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    QObject::connect(ok, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(ok);
    KeepWrappedTextsWhole(dialog);
}

}  // namespace

PlanetDataDialog::PlanetDataDialog(const CPlanet& b, bool constructSlot, QWidget* parent)
    : QDialog(parent) {
    setObjectName("planetData");
    setWindowTitle(QStringLiteral("Data"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    auto* body = new QGridLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(body);
    left->addStretch();  // the rows keep their height when the right column is taller
    columns->addLayout(left);
    AddValue(body, "Name :", "name", Text(b.name));
    // A construct slot shows the same equatorialRadius value under a circumference caption and
    // unit; the number itself is not converted.
    AddValue(body, constructSlot ? "Circumference (10^8 Km) :" : "Equatorial Radius (Km) :",
             "equatorialRadius", Number("%f", b.equatorialRadius));
    AddValue(body, "Type :", "type", Text(b.type));
    AddValue(body, "Orbit Radius (AUs) :", "orbitRadius", Number("%f", b.orbitRadius));
    AddValue(body, "Orbit Start Angle (Degrees) :", "orbitStartAngle",
             Number("%f", b.orbitStartAngle));
    AddValue(body, "Orbit Inclination (Degrees) :", "orbitInclination",
             Number("%f", b.orbitInclination));
    AddValue(body, "Orbit Speed (Km / s) :", "orbitSpeed", Number("%f", b.orbitSpeed));
    AddValue(body, "Orbit Eccentricity :", "orbitEccentricity", Number("%f", b.orbitEccentricity));
    AddValue(body, "Day and Night (Hours) :", "dayLength", Number("%f", b.dayLength));
    AddValue(body, "Mass (10^24 Kg) :", "mass", Number("%f", b.mass));
    AddValue(body, "Mean Density (Kg / m^3) :", "meanDensity", Number("%f", b.meanDensity));
    AddValue(body, "Surface Gravity (m / s^2) :", "surfaceGravity", Number("%f", b.surfaceGravity));
    AddValue(body, "Escape Velociy (Km / s) :", "escapeVelocity", Number("%f", b.escapeVelocity));

    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    auto* features = new QVBoxLayout;
    right->addLayout(features);
    // Only a stored value of exactly 1 counts as set; 0 or any other value greys the feature out.
    AddFeature(features, "High Volcanic Activity", "highVolcanicActivity",
               b.highVolcanicActivity == 1);
    AddFeature(features, "High Radiation Levels", "highRadiation", b.highRadiation == 1);
    AddFeature(features, "High Tectonic Activity", "highTectonicActivity",
               b.highTectonicActivity == 1);
    AddFeature(features, "Meteor Storms", "meteorStorms", b.meteorStorms == 1);
    // For a construct slot, Rings and No-Axial Tilt are always greyed out, whatever the record
    // holds.
    AddFeature(features, "Rings", "rings", !constructSlot && b.rings == 1);
    AddFeature(features, "No-Axial Tilt", "noAxialTilt", !constructSlot && b.noAxialTilt == 1);

    auto* hydrosphere = new QGroupBox(QStringLiteral("Hydrosphere"), this);
    auto* hydroForm = new QGridLayout(hydrosphere);
    // Percentages and temperatures show two decimals, while the orbit and physical values above
    // use the six that %f gives.
    AddValue(hydroForm, "Standing Water (%) :", "standingWater", Number("%.2f", b.standingWater));
    AddValue(hydroForm, "Water Vapor (%) :", "waterVapor", Number("%.2f", b.waterVapor));
    right->addWidget(hydrosphere);
    auto* climate = new QGroupBox(QStringLiteral("Climate"), this);
    auto* climateForm = new QGridLayout(climate);
    AddValue(climateForm, "Min (C) :", "climateMin", Number("%.2f", b.climateMin));
    AddValue(climateForm, "Max (C) :", "climateMax", Number("%.2f", b.climateMax));
    AddValue(climateForm, "Average (C) :", "climateAverage", Number("%.2f", b.climateAverage));
    right->addWidget(climate);

    const CAtmosphere& a = b.atmosphere;
    auto* atmosphere = new QGroupBox(QStringLiteral("Atmosphere"), this);
    atmosphere->setObjectName("atmosphere");
    auto* atmosphereLayout = new QVBoxLayout(atmosphere);
    constexpr const char* kDensities[] = {"", "Thin Atmosphere", "Normal Atmosphere",
                                          "Dense Atmosphere"};
    // Density 1 to 3 picks its name from the table; any other value, including 0, shows an empty
    // label, so an out-of-range density never indexes the table.
    auto* density = new QLabel(
        a.density >= 1 && a.density <= 3 ? QString::fromLatin1(kDensities[a.density]) : QString());
    density->setObjectName("density");
    atmosphereLayout->addWidget(density);
    auto* gases = new QGridLayout;
    atmosphereLayout->addLayout(gases);
    AddValue(gases, "Carbon Dioxide (%) :", "carbonDioxide", Number("%.2f", a.carbonDioxide));
    AddValue(gases, "Nitrogen (%) :", "nitrogen", Number("%.2f", a.nitrogen));
    AddValue(gases, "Oxygen (%) :", "oxygen", Number("%.2f", a.oxygen));
    AddFeature(atmosphereLayout, "Toxic Trace Metals", "toxicTraceMetals", a.toxicTraceMetals == 1);
    AddFeature(atmosphereLayout, "Contaminants", "contaminants", a.contaminants == 1);
    AddFeature(atmosphereLayout, "Ozone in Stratosphere", "ozone", a.ozone == 1);
    AddFeature(atmosphereLayout, "Violent Winds", "violentWinds", a.violentWinds == 1);
    AddFeature(atmosphereLayout, "Permanent Cloud Cover", "permanentCloudCover",
               a.permanentCloudCover == 1);
    // Density 0 disables the whole group, which greys its gases and features too; their values are
    // still shown.
    atmosphere->setEnabled(a.density != 0);
    right->addWidget(atmosphere);
    AddOk(this, layout);
}

// Looks the label up by the id given to AddValue or AddFeature, which is its objectName; returns
// nullptr for an id no label carries.
QLabel* PlanetDataDialog::Value(const char* id) const {
    return findChild<QLabel*>(QString::fromLatin1(id));
}

CivilizationDialog::CivilizationDialog(const CCivilization& c, QWidget* parent) : QDialog(parent) {
    setObjectName("civilizationView");
    setWindowTitle(QStringLiteral("Civilization"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    AddValue(form, "Civilization name :", "name", Text(c.name));
    AddValue(form, "Civlization founder race :", "founderRace", Text(c.founderRace));
    AddValue(form, "Population on Planet :", "populationPlanet",
             Number("%.0f", c.populationPlanet));
    AddValue(form, "Population in System :", "populationSystem",
             Number("%.0f", c.populationSystem));
    AddValue(form, "Appearance :", "appearance", Text(c.appearance));
    AddValue(form, "Racial Origin :", "racialOrigin", Text(c.racialOrigin));
    AddValue(form, "Civilization Age (years) :", "age", Number("%.0f", c.age));
    AddValue(form, "Life Span (years) :", "lifeSpan", Number("%.0f", c.lifeSpan));
    // One row per entry of CivilizationListFields, in that order: each reads its member through
    // the stored pointer-to-member and shows the text CivilizationListText makes of it.
    for (const CivilizationListField& list : CivilizationListFields()) {
        const std::string id(list.id);
        QLabel* value = AddValue(form, std::string(list.label).c_str(), id.c_str(),
                                 ToQString(CivilizationListText(list.list, c.*list.member)));
        if (IsSpacePadded(list.list)) {
            // Its columns hold only on one line.
            UseFixedPitch(value);
            value->setWordWrap(false);
            // With wrap turned off, the size hint is the label's one-line width, so the column is
            // never narrower than the longest line.
            value->setMinimumWidth(value->sizeHint().width());
        }
    }
    AddValue(form, "Short History :", "shortHistory", Text(c.shortHistory));
    AddValue(form, "Notes :", "notes", Text(c.notes));
    AddValue(form, "Space travel speed (1=speed of light) :", "spaceTravelSpeed",
             Number("%.4f", c.spaceTravelSpeed));
    AddOk(this, layout);
}

QLabel* CivilizationDialog::Value(const char* id) const {
    return findChild<QLabel*>(QString::fromLatin1(id));
}

// An index outside the body list opens nothing; bodies at positions below kConstructSlots are
// shown as construct slots.
void ShowPlanetData(const CStarSystem& system, int index, QWidget* parent) {
    if (index < 0 || index >= static_cast<int>(system.bodies.size())) return;
    PlanetDataDialog dialog(system.bodies[index], index < kConstructSlots, parent);
    // Blocks until the dialog is closed; the dialog is destroyed when this function returns.
    dialog.exec();
}

void ShowCivilization(const CCivilization& civ, QWidget* parent) {
    CivilizationDialog dialog(civ, parent);
    dialog.exec();
}

}  // namespace orvane
