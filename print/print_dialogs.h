#pragma once

// "Print Settings" (which of the five reports) and "Advanced Printer Settings" (the filters of
// the two star map listings).

#include <QDialog>

#include "model/ui.h"
#include "print/print_settings.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace orvane {

// Opens "Advanced Printer Settings" from "Advanced"; the filters it confirms are stored in
// `settings` at once, the mode only on OK.
class PrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    PrintSettingsDialog(PrintSettings& settings, Ui& ui, QWidget* parent = nullptr);
    void accept() override;

private:
    void ModeChosen(int mode);
    void OpenAdvanced();

    PrintSettings& m_settings;
    Ui& m_ui;
    QButtonGroup* m_modes;
    QPushButton* m_advanced;
};

class AdvancedPrinterSettingsDialog : public QDialog {
    Q_OBJECT
public:
    AdvancedPrinterSettingsDialog(const PrintSettings& settings, Ui& ui, QWidget* parent = nullptr);
    // The filters as confirmed; the mode is left as it was.
    const PrintSettings& Settings() const { return m_settings; }
    void accept() override;

private:
    PrintSettings m_settings;
    Ui& m_ui;
    QCheckBox* m_boxOnly;
    QCheckBox* m_classes[kPrintClassCount];
    QCheckBox* m_types[kPrintTypeCount];
    QCheckBox* m_companions;
    QCheckBox* m_dysonOnly;
};

}  // namespace orvane
