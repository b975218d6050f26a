#pragma once

// "Rename Entity": one controlling entity of the map, picked from a list, and the name to give
// it in every system that belongs to it. A name that another entity has already joins the
// two; the line under the name says so before OK. The dialog only collects; the caller makes
// the change as one step.

#include <QDialog>
#include <string>
#include <string_view>
#include <vector>

#include "model/entities.h"
#include "model/ui.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace orvane {

inline constexpr const char* kNoEntitiesMessage =
    "No system of this map names a controlling entity, so there is none to rename.";
inline constexpr const char* kBlankEntityNameMessage = "The new name must not be blank.";

// What renaming `entities[chosen]` to `newName` does, as the line under the name says it.
std::string RenameEntityNote(const std::vector<MapEntity>& entities, int chosen,
                             std::string_view newName);

class RenameEntityDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the entity named `current` when the map has it, else on the first.
    RenameEntityDialog(std::vector<MapEntity> entities, std::string_view current, Ui& ui,
                       QWidget* parent = nullptr);

    // Refuses a blank name with a message and stays open.
    void accept() override;
    // After OK: the entity to rename, as the map names it, and its new name, trimmed.
    const std::string& Entity() const;
    std::string NewName() const;

private:
    void OnEntityChosen(int position);
    void UpdateNote();

    std::vector<MapEntity> m_entities;
    Ui& m_ui;
    QComboBox* m_entity = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_note = nullptr;
};

}  // namespace orvane
