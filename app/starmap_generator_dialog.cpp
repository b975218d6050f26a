/*
 * Runs the Starmap Generator dialog: radio buttons for population density, and line edits for the
 * star counts, the coordinate box and the number of powers, all filled from a default
 * StarmapFieldTexts. Generate copies the edits back into a StarmapFieldTexts and has
 * CheckStarmapFields check them. It then runs GenerateStarmap under a busy cursor and a progress
 * window. Only a finished run stores the systems and accepts the dialog. A field error, a
 * cancellation or a memory failure leaves the dialog open and the held systems unchanged.
 */
#include "app/starmap_generator_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <new>
#include <optional>

#include "app/progress_window.h"
#include "generators/starmap_generator.h"
#include "generators/world_generator.h"

namespace orvane {

namespace {

struct PopulationChoice {
    const char* text;
    const char* objectName;
    int density;
};
// Each density constant is also its radio button's id in the group, so checkedId reads the density
// back.
constexpr PopulationChoice kPopulation[] = {
    {"Crowded", "populationCrowded", kCivCrowded}, {"Dense", "populationDense", kCivDense},
    {"Medium", "populationMedium", kCivMedium},    {"Low", "populationLow", kCivLow},
    {"None", "populationNone", kCivNone},
};

struct BoxField {
    const char* label;
    const char* objectName;
};
// Kept in the same order as m_box and the boxDefaults and boxTexts arrays, which are all indexed
// together.
constexpr BoxField kBoxFields[6] = {
    {"Smallest coordinate on X-Axis :", "minX"}, {"Largest coordinate on X-Axis :", "maxX"},
    {"Smallest coodinate on Y-Axis :", "minY"},  {"Largest coordinate on Y-Axis :", "maxY"},
    {"Smallest coodinate on Z-Axis :", "minZ"},  {"Largest coordinate on Z-Axis :", "maxZ"},
};

QLineEdit* MakeEdit(const std::string& text, const char* objectName, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(objectName);
    return edit;
}

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

constexpr const char* kNotEnoughMemoryMessage =
    "There is not enough memory for this many systems. The map is left as it was.";

}  // namespace

StarmapGeneratorDialog::StarmapGeneratorDialog(Ui& ui, RandomSource& random, int& civDensity,
                                               QWidget* parent)
    : QDialog(parent), m_ui(ui), m_random(random), m_civDensity(civDensity) {
    setObjectName("starmapGeneratorDialog");
    setWindowTitle("Starmap Generator");
    auto* layout = new QVBoxLayout(this);

    auto* populationBox = new QGroupBox("Population :", this);
    auto* populationLayout = new QVBoxLayout(populationBox);
    m_population = new QButtonGroup(this);
    for (const PopulationChoice& choice : kPopulation) {
        auto* radio = new QRadioButton(choice.text, populationBox);
        radio->setObjectName(choice.objectName);
        radio->setChecked(choice.density == kCivLow);
        // The group is exclusive and Low starts checked, so one button is always checked.
        m_population->addButton(radio, choice.density);
        populationLayout->addWidget(radio);
    }
    layout->addWidget(populationBox);

    const StarmapFieldTexts defaults;
    auto* form = new QFormLayout;
    m_minStars = MakeEdit(defaults.minStars, "minStars", this);
    m_maxStars = MakeEdit(defaults.maxStars, "maxStars", this);
    form->addRow("Minimum Number of Stars", m_minStars);
    form->addRow("Maximum Number of Stars", m_maxStars);
    // Pointers in kBoxFields order, so the loop below pairs each default with its label and object
    // name.
    const std::string* boxDefaults[6] = {&defaults.minX, &defaults.maxX, &defaults.minY,
                                         &defaults.maxY, &defaults.minZ, &defaults.maxZ};
    for (int i = 0; i < 6; ++i) {
        m_box[i] = MakeEdit(*boxDefaults[i], kBoxFields[i].objectName, this);
        form->addRow(kBoxFields[i].label, m_box[i]);
    }
    m_powers = MakeEdit(defaults.powers, "powers", this);
    m_powers->setToolTip("Powers grown from capitals over the map; 0 leaves every system free.");
    form->addRow("Number of Powers :", m_powers);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* generate = buttons->addButton("Generate", QDialogButtonBox::AcceptRole);
    generate->setObjectName("generateButton");
    generate->setDefault(true);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancelButton");
    connect(generate, &QPushButton::clicked, this, &StarmapGeneratorDialog::Generate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void StarmapGeneratorDialog::Generate() {
    m_ui.Play(Sound::Click);
    // Stored before the check below, so the choice is kept even when the fields are refused.
    m_civDensity = m_population->checkedId();

    StarmapFieldTexts texts;
    texts.minStars = Text(m_minStars);
    texts.maxStars = Text(m_maxStars);
    std::string* boxTexts[6] = {&texts.minX, &texts.maxX, &texts.minY,
                                &texts.maxY, &texts.minZ, &texts.maxZ};
    for (int i = 0; i < 6; ++i) *boxTexts[i] = Text(m_box[i]);
    texts.powers = Text(m_powers);

    // Every field is checked before anything is generated; on failure, check.code picks the
    // message.
    const StarmapFieldCheck check = CheckStarmapFields(texts);
    if (!check.Ok()) {
        m_ui.Message(std::string(StarmapErrorMessage(check.code)));
        return;
    }
    std::optional<std::vector<CStarSystem>> systems;
    {
        Ui::BusyCursor busy(m_ui);
        ProgressWindow progress("Generating the star map...", "starmapProgress", this);
        // Progress goes to the window as a made count and a total count, and the window's answer
        // goes back to the generator.
        const auto report = [&](int made, int total) { return progress.Report(made, total); };
        GenerationContext ctx{m_random, m_civDensity};
        try {
            systems = GenerateStarmap(check.parameters, ctx, report);
        } catch (const std::bad_alloc&) {
            m_ui.Message(kNotEnoughMemoryMessage);
            return;
        }
    }
    if (!systems) return;  // cancelled: the map stays as it was
    // Moved out of the optional, so TakeSystems hands over the only copy.
    m_systems = std::move(*systems);
    accept();
}

}  // namespace orvane
