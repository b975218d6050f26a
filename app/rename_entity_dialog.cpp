/*
 * Builds the Rename Entity dialog and the line under its name field. The combo lists the map's
 * entities and the line edit holds the new name. Every change to either one runs RenameEntityNote
 * over the same entity list to say what OK would do. The constructor picks the starting entity and
 * fills the name before it connects the signals, so it writes the first note itself. accept only
 * refuses a blank name; the caller reads Entity and NewName after OK.
 */
#include "app/rename_entity_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/dialog_parts.h"
#include "editors/field_form.h"
#include "model/text_encoding.h"

namespace orvane {

namespace {

// A count with its noun: 1 gives "1 system", while 0 and 3 give "0 systems" and "3 systems".
std::string Systems(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " system" : " systems");
}

// The name as the user sees it, between curly double quotes.
std::string Quoted(std::string_view name) { return "\u201C" + DisplayUtf8(name) + "\u201D"; }

}  // namespace

std::string RenameEntityNote(const std::vector<MapEntity>& entities, int chosen,
                             std::string_view newName) {
    const MapEntity& entity = entities[chosen];
    // Trimmed first, so the checks below see the name just as NewName would return it.
    newName = TrimmedEntityName(newName);
    if (newName.empty()) return "Type the new name of " + Quoted(entity.name) + ".";
    if (SameEntity(newName, entity.name))
        return "The " + Systems(entity.systems.size()) + " of " + Quoted(entity.name) +
               " keep their entity, written " + Quoted(newName) + ".";
    // The chosen entity's own name failed the test above, so a match here is another entity, whose
    // systems would join the chosen one's.
    const auto other = std::find_if(entities.begin(), entities.end(), [&](const MapEntity& e) {
        return SameEntity(e.name, newName);
    });
    if (other != entities.end())
        return Quoted(other->name) + " is an entity already: its " +
               Systems(other->systems.size()) + " and the " + Systems(entity.systems.size()) +
               " of " + Quoted(entity.name) + " become one entity.";
    return "The " + Systems(entity.systems.size()) + " of " + Quoted(entity.name) +
           " will belong to " + Quoted(newName) + ".";
}

RenameEntityDialog::RenameEntityDialog(std::vector<MapEntity> entities, std::string_view current,
                                       Ui& ui, QWidget* parent)
    : QDialog(parent), m_entities(std::move(entities)), m_ui(ui) {
    setObjectName("renameEntityDialog");
    setWindowTitle(QStringLiteral("Rename Entity"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_entity = new QComboBox;
    m_entity->setObjectName("entity");
    AddEntityItems(m_entity, m_entities);
    form->addRow(QStringLiteral("Entity :"), m_entity);
    m_name = new QLineEdit;
    m_name->setObjectName("newName");
    form->addRow(QStringLiteral("New Name :"), m_name);
    m_note = new QLabel;
    m_note->setObjectName("note");
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    AddOkCancel(this, layout);

    const auto it = std::find_if(m_entities.begin(), m_entities.end(),
                                 [&](const MapEntity& e) { return SameEntity(e.name, current); });
    // A `current` that no entity matches falls back to row 0.
    const int position = it == m_entities.end() ? 0 : static_cast<int>(it - m_entities.begin());
    m_entity->setCurrentIndex(position);
    // The index was set before the signal was connected, so the name and the note are filled here
    // by hand.
    OnEntityChosen(position);
    connect(m_entity, &QComboBox::currentIndexChanged, this, &RenameEntityDialog::OnEntityChosen);
    connect(m_name, &QLineEdit::textChanged, this, &RenameEntityDialog::UpdateNote);
    KeepWrappedTextsWhole(this);
}

const std::string& RenameEntityDialog::Entity() const {
    return m_entities[m_entity->currentIndex()].name;
}

std::string RenameEntityDialog::NewName() const {
    return std::string(TrimmedEntityName(ToUtf8(m_name->text())));
}

void RenameEntityDialog::OnEntityChosen(int position) {
    // The name to edit starts as the entity's own.
    m_name->setText(ToQString(DisplayUtf8(m_entities[position].name)));
    // Selected so that typing replaces the whole name.
    m_name->selectAll();
    UpdateNote();
}

void RenameEntityDialog::UpdateNote() {
    m_note->setText(
        ToQString(RenameEntityNote(m_entities, m_entity->currentIndex(), ToUtf8(m_name->text()))));
}

void RenameEntityDialog::accept() {
    m_ui.Play(Sound::Click);
    if (NewName().empty()) {
        m_ui.Message(kBlankEntityNameMessage);
        return;
    }
    QDialog::accept();
}

}  // namespace orvane
