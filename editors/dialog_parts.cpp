#include "editors/dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>

#include "editors/field_form.h"

namespace orvane {

QDialogButtonBox* AddOkCancel(QDialog* dialog, QLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

QCheckBox* MakeCheckBox(const char* text, std::string_view name, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(ToQString(name));
    return box;
}

QPushButton* MakeButton(const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QComboBox* MakeTextList(std::string_view name, std::span<const std::string_view> texts) {
    auto* list = new QComboBox;
    list->setObjectName(ToQString(name));
    for (std::string_view text : texts) list->addItem(ToQString(text));
    return list;
}

int ListPosition(const QComboBox* list, int position) {
    return position >= 0 && position < list->count() ? position : -1;
}

}  // namespace orvane
