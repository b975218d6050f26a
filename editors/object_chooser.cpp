/*
 * Builds the chooser tree for one ChooserMode from the list that ChooserEntries returns. Each item
 * stores its body index as item data, and the root stores -1. OK reads the index from the current
 * item. In a removal mode OK first confirms, then removes the body before closing. ChooseBody asks
 * for the same entry list first, so an empty chooser is never opened.
 */
#include "editors/object_chooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editors/dialog_parts.h"
#include "editors/field_form.h"
#include "model/text_encoding.h"

namespace orvane {

namespace {

constexpr int kBodyRole = Qt::UserRole;

// The body index is stored under Qt::UserRole so that accept can read it back from whichever item
// is current.
QTreeWidgetItem* MakeItem(const std::string& name, int body) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, ToQString(DisplayUtf8(name)));
    item->setData(0, kBodyRole, body);
    return item;
}

}  // namespace

ObjectChooser::ObjectChooser(CStarSystem& system, ChooserMode mode, int planet, Ui& ui,
                             QWidget* parent)
    : QDialog(parent), m_system(system), m_mode(mode), m_ui(ui) {
    setObjectName("objectChooser");
    setWindowTitle(QStringLiteral("Search Box"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(ToQString(ChooserCaption(mode)), this);
    caption->setObjectName("caption");
    layout->addWidget(caption);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName("tree");
    m_tree->setHeaderHidden(true);
    layout->addWidget(m_tree);

    QTreeWidgetItem* root = MakeItem(ChooserRootText(system, mode, planet), -1);
    m_tree->addTopLevelItem(root);
    QTreeWidgetItem* parentItem = root;
    const std::vector<ChooserEntry> entries = ChooserEntries(system, mode, planet);
    for (const ChooserEntry& entry : entries) {
        QTreeWidgetItem* item = MakeItem(system.bodies[entry.body].name, entry.body);
        // A moon goes under the most recent top-level entry. An entry marked as under a planet
        // that arrives before any top-level entry goes under the root. For example, entries 2, 3
        // (under), 4 (under), 5 give root → 2 → {3, 4} and root → 5.
        if (entry.underPlanet && parentItem != root) {
            parentItem->addChild(item);
        } else {
            root->addChild(item);
            parentItem = item;
        }
    }
    m_tree->expandAll();
    m_tree->setCurrentItem(root);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &ObjectChooser::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ObjectChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ObjectChooser::reject);
    layout->addWidget(buttons);
    // The size allows for one line per entry plus the root line.
    OpenLargeEnoughFor(this, m_tree, static_cast<int>(entries.size()) + 1);
    m_tree->setFocus();
}

void ObjectChooser::accept() {
    m_ui.Play(Sound::Click);
    const QTreeWidgetItem* item = m_tree->currentItem();
    // No current item, or the root, yields -1. That shows the mode's message and keeps the dialog
    // open.
    const int body = item ? item->data(0, kBodyRole).toInt() : -1;
    if (body < 0) {
        m_ui.Message(std::string(RootChosenMessage(m_mode)));
        return;
    }
    if (IsRemovalMode(m_mode)) {
        // Answering no leaves the dialog open and the system unchanged.
        if (!m_ui.AskYesNo("Delete " + m_system.bodies[body].name + "? ",
                           RemovedAlongText(m_system, body)))
            return;
        RemoveBodyWithMoons(m_system, body);
    }
    m_chosen = body;
    QDialog::accept();
}

std::optional<int> ChooseBody(CStarSystem& system, ChooserMode mode, int planet, Ui& ui,
                              QWidget* parent) {
    if (ChooserEntries(system, mode, planet).empty()) {
        ui.Message(std::string(NothingToChooseMessage(mode)));
        return std::nullopt;
    }
    ObjectChooser chooser(system, mode, planet, ui, parent);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.ChosenBody();
}

}  // namespace orvane
