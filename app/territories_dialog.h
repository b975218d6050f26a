#pragma once

// "Territories": each controlling entity of the map with the colour its territory is drawn in
// and its count of systems, and the reach of every territory in light years. "Colour..." gives
// an entity a colour of the user's, "Default Colour" gives it back the palette's; an empty
// reach takes the map's typical one. The dialog only collects; the caller makes the change as
// one step.

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "model/document.h"
#include "model/territories.h"
#include "model/ui.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace orvane {

inline constexpr const char* kNoTerritoriesMessage =
    "No system of this map names a controlling entity, so it has no territories.";
inline constexpr const char* kReachBadMessage = "Error in reach field. Use only decimal values.";
inline constexpr const char* kReachPointsMessage = "Error in reach field. Too many '.' were used.";
// The message of a reach beyond kMinTerritoryReach..kMaxTerritoryReach.
std::string ReachRangeMessage();

class TerritoriesDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the document's settings.
    TerritoriesDialog(const CTeskDoc& doc, Ui& ui, QWidget* parent = nullptr);

    // Asks for an entity's new colour, given the one it is drawn in now; nothing when the user
    // cancels. The platform's colour dialog unless replaced.
    std::function<std::optional<Rgb>(Rgb current)> chooseColour;

    // Refuses a reach that is not a decimal within the bounds with a message and stays open.
    void accept() override;
    // After OK: the settings made.
    const TerritorySettings& Settings() const { return m_settings; }

private:
    // Fills the list with the territories as the map would draw them with m_settings.
    void ShowTerritories();
    void UpdateButtons();
    // The entity of the selected row, or nullptr.
    const Territory* Selected() const;
    void ChooseColour();
    void DefaultColour();
    // The reach the field holds (0 for the map's typical one), or nothing with the message that
    // refuses it in `error`.
    std::optional<double> TypedReach(std::string& error) const;
    // The colours of the list follow the reach once the palette is spent (bordering
    // territories then share none), so a finished, valid reach shows them again.
    void ReachEdited();

    const CTeskDoc& m_doc;
    Ui& m_ui;
    TerritorySettings m_settings;
    TerritoryMap m_shown;
    QString m_reachShown;  // the reach's text as the dialog opened
    QTreeWidget* m_list = nullptr;
    QPushButton* m_colour = nullptr;
    QPushButton* m_default = nullptr;
    QLineEdit* m_reach = nullptr;
};

}  // namespace orvane
