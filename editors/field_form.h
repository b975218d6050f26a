#pragma once

// The labelled edit controls of an editor dialog, made from a table that says for each field
// where its value lives in the record and how it is shown. The form fills the controls from
// the record, checks them with the dialog's field rules (in the rules' order, one message for
// the last failure) and writes them back only when every check passes.
//
// A field whose text the user left as it was shown keeps the record's value: numbers are shown
// rounded, and texts from older maps are shown decoded, so writing the shown text back would
// change data the user never touched.

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "forms/field_rules.h"
#include "model/text_encoding.h"
#include "model/ui.h"

namespace orvane {

template <class Record>
struct FormField {
    std::string_view id;  // the id of the field's rule and the control's objectName
    const char* label;
    std::variant<std::string Record::*, float Record::*, double Record::*> member;
    int decimals = 0;        // numbers are shown with this many decimals
    bool multiLine = false;  // texts only; line breaks are stored as spaces
};

QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);
// Multi-line texts are kept on one line of the file.
std::string JoinLines(std::string text);

template <class Record>
class FieldForm {
public:
    explicit FieldForm(std::span<const FormField<Record>> fields) : m_fields(fields) {}

    // Makes the control of field `id`, for the caller to lay out. Controls made one after
    // another follow each other in the tab order.
    QWidget* Make(std::string_view id) {
        const FormField<Record>& field = Field(id);
        QWidget* control = field.multiLine ? static_cast<QWidget*>(new QPlainTextEdit)
                                           : static_cast<QWidget*>(new QLineEdit);
        control->setObjectName(ToQString(field.id));
        if (field.multiLine) static_cast<QPlainTextEdit*>(control)->setTabChangesFocus(true);
        m_controls[field.id] = control;
        return control;
    }

    // Makes the controls of the fields `ids` as labelled rows of `form`, in that order.
    void AddRows(QFormLayout* form, std::initializer_list<std::string_view> ids) {
        for (std::string_view id : ids) form->addRow(QString::fromUtf8(Field(id).label), Make(id));
    }

    QWidget* Control(std::string_view id) const {
        const auto it = m_controls.find(id);
        return it == m_controls.end() ? nullptr : it->second;
    }

    void Fill(const Record& record) {
        for (const FormField<Record>& field : m_fields) {
            if (!Control(field.id)) continue;
            const QString text = std::visit(
                [&](auto member) { return Shown(record.*member, field.decimals); }, field.member);
            SetText(field.id, text);
            m_shown[field.id] = text;
        }
    }

    // The control's text as UTF-8; empty for an id without a control.
    std::string Text(std::string_view id) const {
        QWidget* control = Control(id);
        if (!control) return {};
        if (auto* edit = qobject_cast<QLineEdit*>(control)) return ToUtf8(edit->text());
        return ToUtf8(static_cast<QPlainTextEdit*>(control)->toPlainText());
    }

    // Checks every rule in order; on a failure shows its message and leaves `record` as it
    // was. Returns whether the fields were stored.
    bool Store(std::span<const FieldRule> rules, Record& record, Ui& ui) const {
        const FieldCheckResult checked =
            CheckFields(rules, [this](std::string_view id) { return Text(id); });
        if (ReportFieldError(checked.error, [&ui](const std::string& m) { ui.Message(m); }))
            return false;
        StoreChecked(checked, record);
        return true;
    }

    // Writes the edited fields that `checked` passed, for a dialog whose fields live in more
    // than one record and are checked together first. Fields the check left out are not
    // written.
    void StoreChecked(const FieldCheckResult& checked, Record& record) const {
        for (const FormField<Record>& field : m_fields) {
            if (!Control(field.id) || !Edited(field.id)) continue;
            const FieldResult* result = checked.Find(field.id);
            if (!result || !result->passed) continue;
            std::visit([&](auto member) { Write(record.*member, checked, field); }, field.member);
        }
    }

private:
    const FormField<Record>& Field(std::string_view id) const {
        const auto it = std::find_if(m_fields.begin(), m_fields.end(),
                                     [id](const FormField<Record>& f) { return f.id == id; });
        Q_ASSERT(it != m_fields.end());
        return *it;
    }

    static QString Shown(const std::string& text, int) { return ToQString(DisplayUtf8(text)); }
    static QString Shown(double value, int decimals) {
        return QString::number(value, 'f', decimals);
    }

    void Write(std::string& text, const FieldCheckResult&, const FormField<Record>& field) const {
        text = field.multiLine ? JoinLines(Text(field.id)) : Text(field.id);
    }
    template <class Number>
    void Write(Number& value, const FieldCheckResult& checked,
               const FormField<Record>& field) const {
        value = static_cast<Number>(checked.Value(field.id));
    }

    bool Edited(std::string_view id) const {
        const auto it = m_shown.find(id);
        if (it == m_shown.end()) return true;
        QWidget* control = Control(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text() != it->second;
        return static_cast<QPlainTextEdit*>(control)->toPlainText() != it->second;
    }

    void SetText(std::string_view id, const QString& text) {
        QWidget* control = Control(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(text);
            // A number longer than the field reads from its first digits, not its last.
            edit->setCursorPosition(0);
        } else
            static_cast<QPlainTextEdit*>(control)->setPlainText(text);
    }

    std::span<const FormField<Record>> m_fields;
    std::map<std::string_view, QWidget*> m_controls;
    std::map<std::string_view, QString> m_shown;  // what Fill showed
};

}  // namespace orvane
