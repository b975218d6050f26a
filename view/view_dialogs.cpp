#include "view/view_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cstdlib>

namespace orvane {

namespace {

QLineEdit* AddField(QFormLayout* form, const char* label, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(QString::fromLatin1(label), edit);
    return edit;
}

QDialogButtonBox* AddButtons(QDialog* dialog, QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

DefineViewDialog::DefineViewDialog(const DefinedBox& box, Ui& ui, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_box(box) {
    setWindowTitle(QStringLiteral("Define View"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_pSmallestX = AddField(form, "Smallest x :", "smallestX", Fixed(box.smallestX, 1));
    m_pLargestX = AddField(form, "Largest x :", "largestX", Fixed(box.largestX, 1));
    m_pSmallestY = AddField(form, "Smallest y :", "smallestY", Fixed(box.smallestY, 1));
    m_pLargestY = AddField(form, "Largest y :", "largestY", Fixed(box.largestY, 1));
    AddButtons(this, layout);
}

void DefineViewDialog::accept() {
    // The message of the last failing field is the one shown.
    const char* error = nullptr;
    for (QLineEdit* field : {m_pSmallestX, m_pLargestX, m_pSmallestY, m_pLargestY}) {
        switch (CheckDecimalText(field->text().toStdString(), true)) {
            case DecimalCheck::Valid:
                break;
            case DecimalCheck::BadCharacter:
                error = kDecimalOnlyMessage;
                break;
            case DecimalCheck::TooManyPoints:
                error = kTooManyPointsMessage;
                break;
        }
    }
    if (error) {
        m_ui.Message(error);
        return;
    }
    auto value = [](QLineEdit* e) { return static_cast<float>(std::atof(e->text().toLatin1())); };
    m_box = {value(m_pLargestX), value(m_pLargestY), value(m_pSmallestX), value(m_pSmallestY)};
    QDialog::accept();
}

TextSizeDialog::TextSizeDialog(float textSize, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Text Size"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_pSize = AddField(form, "Text size :", "textSize", Fixed(10.0 * textSize, 0));
    m_pSize->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pSize));
    AddButtons(this, layout);
}

int TextSizeDialog::Value() const { return std::atoi(m_pSize->text().toLatin1()); }

GasGiantScaleDialog::GasGiantScaleDialog(float scale, Ui& ui, QWidget* parent)
    : QDialog(parent), m_ui(ui) {
    setWindowTitle(QStringLiteral("Gas Giant Size"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_pPercentage =
        AddField(form, "Percentage of actual size :", "percentage", Fixed(100.0 * scale, 0));
    AddButtons(this, layout);
}

void GasGiantScaleDialog::accept() {
    switch (CheckDecimalText(m_pPercentage->text().toStdString(), false)) {
        case DecimalCheck::Valid:
            break;
        case DecimalCheck::BadCharacter:
            m_ui.Message(kPositiveDecimalOnlyMessage);
            return;
        case DecimalCheck::TooManyPoints:
            m_ui.Message(kTooManyPointsMessage);
            return;
    }
    m_fPercentage = static_cast<float>(std::atof(m_pPercentage->text().toLatin1()));
    QDialog::accept();
}

bool RunDefinedView(ViewState& state, Ui& ui, QWidget* parent) {
    state.BeginDialog();
    DefineViewDialog dialog(state.m_DefinedBox, ui, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    state.DefinedView(ok ? std::optional<DefinedBox>(dialog.Box()) : std::nullopt);
    return ok;
}

bool RunTextSize(ViewState& state, QWidget* parent) {
    state.BeginDialog();
    TextSizeDialog dialog(state.m_settings.m_fTextSize, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    state.TextSize(ok ? std::optional<int>(dialog.Value()) : std::nullopt);
    return ok;
}

bool RunGasGiantScale(ViewState& state, Ui& ui, QWidget* parent) {
    state.BeginDialog();
    GasGiantScaleDialog dialog(state.m_settings.m_fGasGiantScale, ui, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    state.GasGiantScale(ok ? std::optional<float>(dialog.Percentage()) : std::nullopt);
    return ok;
}

}  // namespace orvane
