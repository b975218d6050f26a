/*
 * Holds two dialogs for parts of a planet. The atmosphere editor shows density radio buttons, five
 * yes/no flags and eight gas percentages. The biology dialog shows eight lifeform flags, a
 * wildlife danger list, three race names, notes and civilization buttons. Each flag table is read
 * in step with an array of pointers to the matching int members. Each dialog fills its controls
 * from a copy of the record and, on OK, writes into another copy that replaces the caller's record
 * only after every field passes. Flags are stored as 1 or 0.
 */
#include "editors/atmosphere_biology.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editors/civilization_editor.h"
#include "editors/dialog_parts.h"
#include "forms/field_tables.h"
#include "forms/list_texts.h"

namespace orvane {

namespace {

using GasField = FormField<CAtmosphere>;
// Each gas's form id, label and member. The constructor walks this table to build the rows, so the
// table's order is their order on screen.
const GasField kGasFields[] = {
    {"carbonDioxide", "Carbon Dioxide :", &CAtmosphere::carbonDioxide, 2},
    {"nitrogen", "Nitrogen :", &CAtmosphere::nitrogen, 2},
    {"oxygen", "Oxygen :", &CAtmosphere::oxygen, 2},
    {"hydrogen", "Hydrogen :", &CAtmosphere::hydrogen, 2},
    {"helium", "Helium :", &CAtmosphere::helium, 2},
    {"chlorine", "Chlorine :", &CAtmosphere::chlorine, 2},
    {"ammonia", "Ammonia :", &CAtmosphere::ammonia, 2},
    {"methane", "Methane", &CAtmosphere::methane, 2},
};

// A check box's caption and its object name.
struct Flag {
    const char* text;
    const char* name;
};

// Entry k belongs with element k of AtmosphereFlags, so both lists must keep the same order.
constexpr Flag kAtmosphereFlags[] = {
    {"Toxic Trace Metals", "toxicTraceMetals"},
    {"Contaminants", "contaminants"},
    {"Ozone in Stratosphere", "ozone"},
    {"Violent Winds", "violentWinds"},
    {"Permanent Cloud Cover", "permanentCloudCover"},
};

// Pointers into `a`, so loops can read or write the flags by index. They are valid only while `a`
// exists.
std::array<int*, 5> AtmosphereFlags(CAtmosphere& a) {
    return {&a.toxicTraceMetals, &a.contaminants, &a.ozone, &a.violentWinds,
            &a.permanentCloudCover};
}

using BiologyField = FormField<CBiosphere>;
const BiologyField kBiologyFields[] = {
    {"race1", "First Intelligent Race :", &CBiosphere::race1},
    {"race2", "Second Intelligent Race :", &CBiosphere::race2},
    {"race3", "Third Intelligent Race :", &CBiosphere::race3},
    {"biologyNotes", "Biology Notes :", &CBiosphere::biologyNotes, 0, true},
};

// Entry k belongs with element k of BiologyFlags, so both lists must keep the same order.
constexpr Flag kBiologyFlags[] = {
    {"Biotoxins", "biotoxins"},
    {"Single Celled Organisms", "singleCelled"},
    {"Simple Invertebrates", "simpleInvertebrates"},
    {"Advanced Invertebrates", "advancedInvertebrates"},
    {"Simple Plants", "simplePlants"},
    {"Advanced Plants", "advancedPlants"},
    {"Simple Vertebrates (fish, amphibians)", "simpleVertebrates"},
    {"Advanced Vertebrates (reptiles, birds, mammals)", "advancedVertebrates"},
};

std::array<int*, 8> BiologyFlags(CBiosphere& b) {
    return {&b.biotoxins,    &b.singleCelled,   &b.simpleInvertebrates, &b.advancedInvertebrates,
            &b.simplePlants, &b.advancedPlants, &b.simpleVertebrates,   &b.advancedVertebrates};
}

}  // namespace

// AtmosphereEditor

AtmosphereEditor::AtmosphereEditor(CAtmosphere& atmosphere, EditorMode mode, Ui& ui,
                                   QWidget* parent)
    : QDialog(parent), m_atmosphere(atmosphere), m_ui(ui), m_form(kGasFields) {
    setObjectName("atmosphereEditor");
    setWindowTitle(QStringLiteral("Atmosphere Editor"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);
    auto* density = new QGroupBox(QStringLiteral("Density"), this);
    auto* densityLayout = new QVBoxLayout(density);
    // Radio button k stands for the stored density k + 1: Thin 1, Normal 2, Dense 3.
    const char* densityTexts[3][2] = {{"Thin", "thin"}, {"Normal", "normal"}, {"Dense", "dense"}};
    for (int k = 0; k < 3; ++k) {
        m_density[k] = new QRadioButton(QString::fromLatin1(densityTexts[k][0]), density);
        m_density[k]->setObjectName(QString::fromLatin1(densityTexts[k][1]));
        densityLayout->addWidget(m_density[k]);
    }
    left->addWidget(density);
    for (int k = 0; k < 5; ++k) {
        m_flags[k] = MakeCheckBox(kAtmosphereFlags[k].text, kAtmosphereFlags[k].name, this);
        left->addWidget(m_flags[k]);
    }
    auto* right = new QVBoxLayout;
    layout->addLayout(right);
    auto* gases = new QFormLayout;
    right->addLayout(gases);
    for (const GasField& gas : kGasFields) {
        QWidget* control = m_form.Make(gas.id);
        auto* row = new QHBoxLayout;
        row->addWidget(control);
        row->addWidget(new QLabel(QStringLiteral("(%)")));
        gases->addRow(QString::fromUtf8(gas.label), row);
    }
    AddOkCancel(this, right);

    CAtmosphere shown = m_atmosphere;
    // A new atmosphere opens with Normal ticked.
    if (mode == EditorMode::Add) shown.density = 2;
    m_form.Fill(shown);
    for (int k = 0; k < 3; ++k) m_density[k]->setChecked(shown.density == k + 1);
    const auto flags = AtmosphereFlags(shown);
    for (int k = 0; k < 5; ++k) m_flags[k]->setChecked(*flags[k] == 1);
    // Focus goes to the ticked button, or to Thin when the stored density is outside 1 to 3 and
    // none is ticked.
    QRadioButton* ticked = m_density[0];
    for (QRadioButton* button : m_density)
        if (button->isChecked()) ticked = button;
    ticked->setFocus();
}

void AtmosphereEditor::accept() {
    CAtmosphere stored = m_atmosphere;
    // When Store rejects a field, the dialog stays open and the caller's atmosphere is untouched.
    if (!m_form.Store(AtmosphereFields(), stored, m_ui)) return;
    // With none ticked the density stays what it was.
    for (int k = 0; k < 3; ++k)
        if (m_density[k]->isChecked()) stored.density = k + 1;
    // A density still 0 at this point is saved as Normal: an atmosphere stored with 0 and left
    // with no button ticked comes back as 2.
    if (stored.density == 0) stored.density = 2;
    const auto flags = AtmosphereFlags(stored);
    for (int k = 0; k < 5; ++k) *flags[k] = m_flags[k]->isChecked() ? 1 : 0;
    m_atmosphere = stored;
    QDialog::accept();
}

// BiologyDialog

BiologyDialog::BiologyDialog(CPlanet& body, EditorMode mode, EditorContext& context,
                             QWidget* parent)
    : QDialog(parent),
      m_body(body),
      m_context(context),
      m_openedCivilization(body.civilization),
      m_form(kBiologyFields) {
    setObjectName("biologyDialog");
    setWindowTitle(QStringLiteral("Biology"));
    auto* layout = new QVBoxLayout(this);
    auto* lifeforms = new QGroupBox(QStringLiteral("Lifeforms"), this);
    auto* flagsLayout = new QVBoxLayout(lifeforms);
    for (int k = 0; k < 8; ++k) {
        m_flags[k] = MakeCheckBox(kBiologyFlags[k].text, kBiologyFlags[k].name, lifeforms);
        flagsLayout->addWidget(m_flags[k]);
    }
    layout->addWidget(lifeforms);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_danger = MakeTextList("wildlifeDanger", WildlifeDangerTexts());
    form->addRow(QStringLiteral("Wildlife Danger Rating :"), m_danger);
    m_form.AddRows(form, {"race1", "race2", "race3", "biologyNotes"});
    layout->addWidget(new CivilizationButtons([this]() -> CPlanet& { return m_body; }, m_context));
    AddOkCancel(this, layout);

    // The body's biosphere is read through *, so it must already hold a value when the dialog
    // opens.
    CBiosphere shown = *m_body.biosphere;
    // A new biosphere is shown as present.
    if (mode == EditorMode::Add) shown.present = 1;
    m_form.Fill(shown);
    const auto flags = BiologyFlags(shown);
    for (int k = 0; k < 8; ++k) m_flags[k]->setChecked(*flags[k] == 1);
    m_danger->setCurrentIndex(ListPosition(m_danger, shown.wildlifeDanger));
    m_flags[0]->setFocus();
}

void BiologyDialog::accept() {
    CBiosphere stored = *m_body.biosphere;
    if (!m_form.Store(BiologyFields(), stored, m_context.ui)) return;
    // currentIndex is -1 when no row is chosen; the stored danger is then kept.
    if (m_danger->currentIndex() >= 0) stored.wildlifeDanger = m_danger->currentIndex();
    const auto flags = BiologyFlags(stored);
    for (int k = 0; k < 8; ++k) *flags[k] = m_flags[k]->isChecked() ? 1 : 0;
    // Every OK marks the biosphere as present, whatever it was before.
    stored.present = 1;
    m_body.biosphere = std::move(stored);
    QDialog::accept();
}

// Only the civilization needs restoring here, because the biology fields are written only by
// accept.
void BiologyDialog::reject() {
    m_body.civilization = m_openedCivilization;
    QDialog::reject();
}

}  // namespace orvane
