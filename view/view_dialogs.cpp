/*
 * Builds each of the view's dialogs as a form of line edits named by field id, with OK and Cancel
 * buttons. On OK, the Define View and Gas Giant Size dialogs read their fields back by those names
 * and check them by the editors' field rules; Text Size relies on a digits-only validator instead.
 * Each Run function shows its dialog modally and hands the result, or nothing when cancelled, to
 * the matching ViewState operation.
 */
#include "view/view_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "forms/field_rules.h"
#include "forms/field_tables.h"

namespace orvane {

namespace {

// The object name is the field's id, the name FieldTexts later looks the edit up by; the form's
// row takes the edit as a child.
QLineEdit* AddField(QFormLayout* form, const char* label, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(QString::fromLatin1(label), edit);
    return edit;
}

// OK calls the dialog's accept, which two of the dialogs override to check their fields before
// closing.
QDialogButtonBox* AddButtons(QDialog* dialog, QVBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// The texts of a dialog's fields, found by the ids their edit controls are named after.
FieldTextSource FieldTexts(const QDialog* dialog) {
    // The function keeps the dialog pointer, so it is only valid while the dialog lives; an id
    // with no edit of that name reads as an empty text.
    return [dialog](std::string_view id) {
        const auto* edit = dialog->findChild<QLineEdit*>(
            QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size())));
        return edit ? edit->text().toStdString() : std::string();
    };
}

// Fixed-point text with a set number of decimals: Fixed(3.14159, 1) gives "3.1".
QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

DefineViewDialog::DefineViewDialog(const DefinedBox& box, Ui& ui, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_box(box) {
    setWindowTitle(QStringLiteral("Define View"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    AddField(form, "Smallest x :", "smallestX", Fixed(box.smallestX, 1));
    AddField(form, "Largest x :", "largestX", Fixed(box.largestX, 1));
    AddField(form, "Smallest y :", "smallestY", Fixed(box.smallestY, 1));
    AddField(form, "Largest y :", "largestY", Fixed(box.largestY, 1));
    AddButtons(this, layout);
}

void DefineViewDialog::accept() {
    const FieldCheckResult checked = CheckFields(DefineViewFields(), FieldTexts(this));
    // When ReportFieldError returns true it has shown the problem through the Ui, and the dialog
    // stays open for the field to be corrected.
    if (ReportFieldError(checked.error, [this](const std::string& m) { m_ui.Message(m); })) return;
    auto value = [&](const char* id) { return static_cast<float>(checked.Value(id)); };
    // The values go in by position, largest x, largest y, smallest x and then smallest y, so their
    // order must match DefinedBox's member order.
    m_box = {value("largestX"), value("largestY"), value("smallestX"), value("smallestY")};
    QDialog::accept();
}

TextSizeDialog::TextSizeDialog(float textSize, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Text Size"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // The field shows ten times the scale, rounded to a whole number: a scale of 1.5 reads "15",
    // and ViewState::TextSize multiplies the accepted count by 0.1 again.
    m_pSize = AddField(form, "Text size :", "textSize", Fixed(10.0 * textSize, 0));
    m_pSize->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pSize));
    AddButtons(this, layout);
}

// The text is never checked against field rules; ConvertCount turns the validated digits into the
// count.
int TextSizeDialog::Value() const { return ConvertCount(m_pSize->text().toStdString()); }

GasGiantScaleDialog::GasGiantScaleDialog(float scale, Ui& ui, QWidget* parent)
    : QDialog(parent), m_ui(ui) {
    setWindowTitle(QStringLiteral("Gas Giant Size"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // The scale is shown as a percentage: 0.5 reads "50", and ViewState::GasGiantScale divides the
    // accepted value by 100.
    AddField(form, "Percentage of actual size :", "percentage", Fixed(100.0 * scale, 0));
    AddButtons(this, layout);
}

void GasGiantScaleDialog::accept() {
    const FieldCheckResult checked = CheckFields(GasGiantSizeFields(), FieldTexts(this));
    if (ReportFieldError(checked.error, [this](const std::string& m) { m_ui.Message(m); })) return;
    m_fPercentage = static_cast<float>(checked.Value("percentage"));
    QDialog::accept();
}

bool RunDefinedView(ViewState& state, Ui& ui, QWidget* parent) {
    // The DialogOpen object lasts until the function returns, so it spans the whole modal run of
    // the dialog.
    DialogOpen open(state);
    state.Play(Sound::Click);
    DefineViewDialog dialog(state.m_DefinedBox, ui, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The state is called on cancel too, with nothing, so it leaves the box and camera as they
    // are.
    state.DefinedView(ok ? std::optional<DefinedBox>(dialog.Box()) : std::nullopt);
    return ok;
}

bool RunTextSize(ViewState& state, QWidget* parent) {
    DialogOpen open(state);
    state.Play(Sound::Click);
    TextSizeDialog dialog(state.m_settings.m_fTextSize, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // TextSize notifies the listener of changed settings even when the dialog was cancelled.
    state.TextSize(ok ? std::optional<int>(dialog.Value()) : std::nullopt);
    return ok;
}

bool RunGasGiantScale(ViewState& state, Ui& ui, QWidget* parent) {
    DialogOpen open(state);
    state.Play(Sound::Click);
    GasGiantScaleDialog dialog(state.m_settings.m_fGasGiantScale, ui, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // GasGiantScale reports a special change whether or not the dialog was confirmed.
    state.GasGiantScale(ok ? std::optional<float>(dialog.Percentage()) : std::nullopt);
    return ok;
}

}  // namespace orvane
