/*
 * Builds the pieces the editor dialogs share: an OK/Cancel box wired to accept and reject, named
 * check boxes, buttons and drop-downs, and entity lists. Two helpers size a dialog: one once, from
 * the rows of a tree; the other on every show and resize, from the height its layout needs at its
 * width.
 */
#include "editors/dialog_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>

#include "editors/field_form.h"
#include "model/text_encoding.h"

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

void OpenLargeEnoughFor(QDialog* dialog, QTreeView* tree, int rows) {
    const QAbstractItemView* view = tree;  // QTreeView hides the width hint it overrides
    // The larger of the first row's hint and a font line, so a tree with no rows still gets a row
    // height.
    const int rowHeight = std::max(view->sizeHintForRow(0), tree->fontMetrics().height());
    const int frame = 2 * tree->frameWidth();
    const int treeHeight = rows * rowHeight + frame;
    const int treeWidth =
        view->sizeHintForColumn(0) + frame + tree->verticalScrollBar()->sizeHint().width();
    const QSize hint = dialog->sizeHint();
    // The dialog's hint less the tree's hint leaves what the rest of the dialog needs; the wanted
    // tree size is added back to it.
    const QSize around = hint - tree->sizeHint();  // the caption, the field and the buttons
    const QRect free = dialog->screen()->availableGeometry();
    // The window's frame and title bar come on top of the size asked for.
    const QSize room(free.width() * 9 / 10, free.height() * 9 / 10);
    const int width = std::min(around.width() + treeWidth, room.width());
    const int height = std::min(around.height() + treeHeight, room.height());
    dialog->resize(std::max(width, hint.width()), std::max(height, hint.height()));
}

namespace {

class WrappedTextsKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Checked on every resize too, so narrowing the dialog also makes it taller.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            auto* dialog = static_cast<QWidget*>(watched);
            const QLayout* layout = dialog->layout();
            const int free = dialog->screen()->availableGeometry().height();
            const int needed = std::min(layout->totalHeightForWidth(dialog->width()), free);
            // Only grows the dialog; the Resize event this causes finds the height enough and
            // stops there.
            if (needed > dialog->height()) dialog->resize(dialog->width(), needed);
        }
        // Returns false so the dialog still handles the event itself.
        return false;
    }
};

}  // namespace

void KeepWrappedTextsWhole(QDialog* dialog) {
    // The filter is the dialog's child, so it is deleted with the dialog.
    dialog->installEventFilter(new WrappedTextsKeeper(dialog));
}

void UseFixedPitch(QWidget* widget) {
    widget->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

QComboBox* MakeTextList(std::string_view name, std::span<const std::string_view> texts) {
    auto* list = new QComboBox;
    list->setObjectName(ToQString(name));
    for (std::string_view text : texts) list->addItem(ToQString(text));
    return list;
}

void AddEntityItems(QComboBox* list, const std::vector<MapEntity>& entities) {
    for (const MapEntity& entity : entities) list->addItem(ToQString(DisplayUtf8(entity.name)));
}

QComboBox* MakeEntityFilter(const std::vector<MapEntity>& entities) {
    auto* list = new QComboBox;
    list->setObjectName("entity");
    list->addItem(QStringLiteral("Any Entity"));
    AddEntityItems(list, entities);
    // With no entities only "Any Entity" remains, so the list is disabled.
    list->setEnabled(!entities.empty());
    return list;
}

int ListPosition(const QComboBox* list, int position) {
    // Example: with 3 items, 2 stays 2, while 3 or -5 gives -1.
    return position >= 0 && position < list->count() ? position : -1;
}

}  // namespace orvane
