#pragma once

// The view's three small dialogs. Each collects and checks its fields (the decimal ones by the
// editors' field rules, their edit controls named after the rules' ids); the change itself is
// the ViewState operation the caller makes with the result.

#include <QDialog>
#include <optional>

#include "model/ui.h"
#include "view/view_state.h"

class QLineEdit;

namespace orvane {

// "Define View": smallest and largest x and y of the rectangle to fit.
class DefineViewDialog : public QDialog {
    Q_OBJECT
public:
    DefineViewDialog(const DefinedBox& box, Ui& ui, QWidget* parent = nullptr);
    DefinedBox Box() const { return m_box; }
    void accept() override;

private:
    Ui& m_ui;
    DefinedBox m_box;
};

// "Text Size": ten times the label scale, digits only.
class TextSizeDialog : public QDialog {
    Q_OBJECT
public:
    TextSizeDialog(float textSize, QWidget* parent = nullptr);
    int Value() const;

private:
    QLineEdit* m_pSize;
};

// "Gas Giant Size": the percentage of their actual size that gas giants are drawn at.
class GasGiantScaleDialog : public QDialog {
    Q_OBJECT
public:
    GasGiantScaleDialog(float scale, Ui& ui, QWidget* parent = nullptr);
    float Percentage() const { return m_fPercentage; }
    void accept() override;

private:
    Ui& m_ui;
    float m_fPercentage = 0;
};

// Opens a dialog, applies its result to the state and says whether it was confirmed.
bool RunDefinedView(ViewState& state, Ui& ui, QWidget* parent);
bool RunTextSize(ViewState& state, QWidget* parent);
bool RunGasGiantScale(ViewState& state, Ui& ui, QWidget* parent);

}  // namespace orvane
