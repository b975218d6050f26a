/*
 * Provides the two print settings dialogs. PrintSettingsDialog picks one of five print modes
 * through radio buttons whose button ids are the PrintMode values, and writes the chosen mode only
 * when OK is pressed. Its Advanced button, enabled only for the two star map modes, opens
 * AdvancedPrinterSettingsDialog on the current settings and takes back everything except the mode.
 * The advanced dialog sets filter widgets from the settings, and its accept validates the
 * coordinate box first. Only then does it write the box and every filter back in one step, and a
 * rejected box keeps the dialog open.
 */
#include "print/print_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/field_tables.h"
#include "print/print_blocks.h"

namespace orvane {

namespace {

// Entry i is the object name of mode i's radio button, in the same order as kPrintModeTexts and
// the PrintMode values.
constexpr const char* kModeNames[] = {"simpleStarmap", "completeStarmap", "selectedObject",
                                      "currentSystem", "graphics"};

// Only the two star map listings use the advanced filters; the other modes leave the Advanced
// button disabled.
bool HasFilters(int mode) {
    return mode == static_cast<int>(PrintMode::SimpleStarmap) ||
           mode == static_cast<int>(PrintMode::CompleteStarmap);
}

// OK and Cancel are wired to accept and reject, so each dialog's own accept override runs on OK.
QDialogButtonBox* AddButtons(QDialog* dialog, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// Boxes fill the grid row by row; for example, index 9 with 7 columns lands at row 1, column 2.
QCheckBox* AddCheck(QGridLayout* grid, int index, int columns, const QString& text,
                    const QString& name, bool checked) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    grid->addWidget(box, index / columns, index % columns);
    return box;
}

}  // namespace

PrintSettingsDialog::PrintSettingsDialog(PrintSettings& settings, Ui& ui, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_ui(ui) {
    setObjectName("printSettingsDialog");
    setWindowTitle("Print Settings");
    auto* layout = new QVBoxLayout(this);
    m_modes = new QButtonGroup(this);
    const int current = static_cast<int>(settings.m_nPrintMode);
    // Each radio's button id equals its mode number, which lets accept cast checkedId straight
    // back to a PrintMode.
    for (int mode = 0; mode < 5; ++mode) {
        auto* radio = new QRadioButton(kPrintModeTexts[mode], this);
        radio->setObjectName(kModeNames[mode]);
        radio->setChecked(mode == current);
        m_modes->addButton(radio, mode);
        layout->addWidget(radio);
    }
    m_advanced = new QPushButton("Advanced", this);
    m_advanced->setObjectName("advancedButton");
    // With auto-default turned off, pressing Enter triggers OK instead of opening the advanced
    // dialog.
    m_advanced->setAutoDefault(false);
    m_advanced->setEnabled(HasFilters(current));
    layout->addWidget(m_advanced);
    connect(m_modes, &QButtonGroup::idClicked, this, &PrintSettingsDialog::ModeChosen);
    connect(m_advanced, &QPushButton::clicked, this, &PrintSettingsDialog::OpenAdvanced);
    AddButtons(this, layout);
}

// Re-enables the Advanced button whenever a clicked mode uses filters, following the selection
// before it is committed.
void PrintSettingsDialog::ModeChosen(int mode) { m_advanced->setEnabled(HasFilters(mode)); }

// The filters are taken only when the advanced dialog is accepted. The stored mode is kept, so
// only this dialog's accept decides the mode.
void PrintSettingsDialog::OpenAdvanced() {
    AdvancedPrinterSettingsDialog advanced(m_settings, m_ui, this);
    if (advanced.exec() != QDialog::Accepted) return;
    const PrintMode mode = m_settings.m_nPrintMode;
    m_settings = advanced.Settings();
    m_settings.m_nPrintMode = mode;
}

// The radio selection becomes the print mode only here; cancelling leaves the mode unchanged.
void PrintSettingsDialog::accept() {
    m_settings.m_nPrintMode = static_cast<PrintMode>(m_modes->checkedId());
    QDialog::accept();
}

AdvancedPrinterSettingsDialog::AdvancedPrinterSettingsDialog(const PrintSettings& settings, Ui& ui,
                                                             QWidget* parent)
    : QDialog(parent), m_settings(settings), m_ui(ui) {
    setObjectName("advancedPrinterSettingsDialog");
    setWindowTitle("Advanced Printer Settings");
    auto* layout = new QVBoxLayout(this);

    auto* boxGroup = new QGroupBox("Coordinate Box", this);
    auto* boxLayout = new QVBoxLayout(boxGroup);
    m_boxOnly = new QCheckBox("Print Only Stars Inside Coordinate Box", boxGroup);
    m_boxOnly->setObjectName("boxOnly");
    m_boxOnly->setChecked(settings.m_bPrintBoxOnly);
    boxLayout->addWidget(m_boxOnly);
    auto* form = new QFormLayout;
    const PrintBox& b = settings.box;
    // Value i and label i belong to box field i. Each edit is named after its field's id so that
    // accept can find it again.
    const float values[6] = {b.minX, b.maxX, b.minY, b.maxY, b.minZ, b.maxZ};
    constexpr const char* kLabels[6] = {"Smallest X :", "Largest X :",  "Smallest Y :",
                                        "Largest Y :",  "Smallest Z :", "Largest Z :"};
    const auto fields = PrintBoxFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto* edit = new QLineEdit(QString::fromStdString(Fixed(values[i], 1)), boxGroup);
        edit->setObjectName(
            QString::fromLatin1(fields[i].id.data(), static_cast<qsizetype>(fields[i].id.size())));
        form->addRow(kLabels[i], edit);
    }
    boxLayout->addLayout(form);
    layout->addWidget(boxGroup);

    auto* classGroup = new QGroupBox("Spectral Classes", this);
    auto* classGrid = new QGridLayout(classGroup);
    // Checked means included, so each box shows the inverse of its exclusion flag. Classes sit
    // seven to a row.
    for (int i = 0; i < kPrintClassCount; ++i)
        m_classes[i] = AddCheck(classGrid, i, 7, QString(QChar(kPrintClasses[i])),
                                QStringLiteral("class%1").arg(QChar(kPrintClasses[i])),
                                !settings.classExcluded[i]);
    layout->addWidget(classGroup);

    auto* typeGroup = new QGroupBox("Stellar Types", this);
    auto* typeGrid = new QGridLayout(typeGroup);
    for (int i = 0; i < kPrintTypeCount; ++i) {
        // The outstation exclusion slot is labelled "Outstations", while the other slots use their
        // stellar type names. Types sit four to a row.
        const QString text =
            i == kOutstationExclusion
                ? QStringLiteral("Outstations")
                : QString::fromLatin1(kStellarTypeNames[i].data(),
                                      static_cast<qsizetype>(kStellarTypeNames[i].size()));
        m_types[i] = AddCheck(typeGrid, i, 4, text, QStringLiteral("type%1").arg(i),
                              !settings.typeExcluded[i]);
    }
    layout->addWidget(typeGroup);

    m_companions = new QCheckBox("Include Companion Stars", this);
    m_companions->setObjectName("includeCompanions");
    // The box is phrased as including companions, so it is the inverse of m_bNoCompanions.
    m_companions->setChecked(!settings.m_bNoCompanions);
    layout->addWidget(m_companions);
    m_dysonOnly = new QCheckBox("Print Only Systems with Dyson Spheres or Ringworlds", this);
    m_dysonOnly->setObjectName("dysonOnly");
    m_dysonOnly->setChecked(settings.m_bDysonOnly);
    layout->addWidget(m_dysonOnly);
    AddButtons(this, layout);
}

void AdvancedPrinterSettingsDialog::accept() {
    // The box texts are collected by object name; an edit that cannot be found contributes an
    // empty string.
    const PrintBoxCheck check = CheckPrintBox([this](std::string_view id) {
        const auto* edit = findChild<QLineEdit*>(
            QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size())));
        return edit ? edit->text().toStdString() : std::string();
    });
    // When the box is rejected, its message is shown and the dialog stays open with nothing
    // stored.
    if (!check.box) {
        m_ui.Message(check.message);
        return;
    }
    // The box and every filter are written only after the box passes, so a rejected entry never
    // leaves the settings half updated.
    m_settings.box = *check.box;
    m_settings.m_bPrintBoxOnly = m_boxOnly->isChecked();
    for (int i = 0; i < kPrintClassCount; ++i)
        m_settings.classExcluded[i] = !m_classes[i]->isChecked();
    for (int i = 0; i < kPrintTypeCount; ++i) m_settings.typeExcluded[i] = !m_types[i]->isChecked();
    m_settings.m_bNoCompanions = !m_companions->isChecked();
    m_settings.m_bDysonOnly = m_dysonOnly->isChecked();
    QDialog::accept();
}

}  // namespace orvane
