#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "editors/editor_context.h"
#include "generators/random_source.h"
#include "model/document.h"
#include "model/edit_commands.h"
#include "model/selection.h"
#include "model/star_map_file.h"
#include "model/ui.h"
#include "print/print_settings.h"
#include "view/view_state.h"

class QAction;
class QMenu;
class QSplitter;

namespace orvane {

class Autosave;
class CComView;
class CTeskView;
struct PrintJob;
class HelpWindow;
class Preferences;

// The main window: the information panel on the left, the 3D view on the right, the menu and
// the accelerator keys. Every command is a row of the command table that names its handler.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // `workingFolder` holds "setting.ini" and "special.ini"; they are read now and rewritten
    // after every change of a setting.
    CMainFrame(CTeskDoc& doc, Ui& ui, RandomSource& random, std::filesystem::path workingFolder,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTeskDoc& Document() { return m_doc; }
    ViewState& State();
    CTeskView* View() { return m_view; }
    CComView* InfoPanel() { return m_panel; }
    // The file the map was last read from or written to; empty for a new map.
    const std::filesystem::path& MapPath() const { return m_mapPath; }
    // The print settings of this run (kept in memory only).
    PrintSettings& Print() { return m_print; }
    // The menu action of a command number, or nullptr.
    QAction* MenuAction(CommandId id) const;

    // Reads a map as "&Open..." does, without its question and dialog: the map named on the
    // command line. Returns false when the file could not be read (a message said why).
    bool OpenMapFile(const std::filesystem::path& path);

    // Makes one change to the map as one undo step: applies it, marks the map modified, and
    // puts the view and the panel on what changed. Every change a user makes goes through here.
    // `editedBody` is the body an editor changed, {index before, index after}, for the view
    // to follow whatever the editor did to its name.
    void ApplyEdit(std::unique_ptr<EditCommand> command,
                   std::optional<std::pair<int, int>> editedBody = std::nullopt);
    const EditHistory& History() const { return m_history; }

    // Call after every change of the document or of its modified flag: the title's modified
    // mark and the recovery copy follow m_doc.IsModified() (an unmodified map needs none).
    void UpdateTitle();

    // Keeps a recovery copy of unsaved changes in `recoveryFolder`, as often as the autosave
    // setting says.
    void EnableAutosave(const std::filesystem::path& recoveryFolder);
    Autosave* AutosaveSession() { return m_autosave.get(); }
    // Offers each recovery copy that an earlier run left behind; true when one was recovered.
    bool OfferRecovery();
    // The recent-file list, most recent first.
    std::vector<std::filesystem::path> RecentFiles() const;

    // Command handlers, named by the command table.
    void OnFileNew(const Command&);
    void OnFileOpen(const Command&);
    void OnFileSave(const Command&);
    void OnGenerateStarmap(const Command&);
    void OnPrint(const Command&);
    void OnPrintPreview(const Command&);
    void OnPrintSettings(const Command&);
    void OnImportStars(const Command&);
    void OnRunScript(const Command&);
    void OnExportSystems(const Command&);
    void OnExportBodies(const Command&);
    void OnExportPoster(const Command&);
    void OnExit(const Command&);
    void OnUndo(const Command&);
    void OnRedo(const Command&);
    void OnCopySystem(const Command&);
    void OnPasteSystems(const Command&);
    void OnAddSystem(const Command&);
    void OnAddRandomSystem(const Command&);
    void OnAddOutstation(const Command&);
    void OnEditSelected(const Command&);
    void OnRemoveSelected(const Command&);
    void OnRemoveAllRoutes(const Command&);
    void OnRenameEntity(const Command&);
    void OnTerritoryColours(const Command&);
    void OnGuide(const Command&);
    void OnSearch(const Command&);
    void OnViewOperation(const Command&);
    void OnSwitch(const Command&);
    void OnTextSize(const Command&);
    void OnGasGiantScale(const Command&);
    void OnDefinedView(const Command&);
    void OnHelpContents(const Command&);
    void OnAbout(const Command&);
    void OnNextPane(const Command&);
    void OnPreviousPane(const Command&);
    void OnAutosaveSettings(const Command&);
    // A view switch kept with the preferences (see Preferences::ReadKeptSwitches).
    void OnKeptSwitch(const Command&);
    void OnZoomToFit(const Command&);
    void OnOpenRecent(std::size_t index);

    // The Undo and Redo menu items.
    std::string UndoMenuText() const;
    std::string RedoMenuText() const;
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What the view asks of the window.
    void ShowSystemInfo(int system);
    void ShowObjectInfo(int pickName);
    // The information panel's "Civilization" buttons: the selected body's civilization.
    void ShowCivilizationOf();
    void WriteSettingsFile(bool special);

    void BuildMenus();
    void BuildAccelerators();
    void Dispatch(const Command& command);
    // The check marks, texts and enabled states of `menu`'s items; of every item when null.
    void UpdateMenuState(QMenu* menu);
    void BuildRecentFileMenu();
    void UpdateRecentFileMenu();
    void NoteRecentFile(const std::filesystem::path& path);
    void Redraw();
    // Writes the map; false when the user cancelled or the write failed (a message said why).
    bool SaveWithDialog();
    bool ReadMap(const std::filesystem::path& path);
    // What a print or preview started now would print.
    PrintJob PrintJobNow();
    // "&Open..." and the recent files: asks about unsaved changes, then reads `path`, or the
    // file the user picks when none is given.
    void OpenWithQuestion(std::optional<std::filesystem::path> path);
    // The systems' or the bodies' table written where the user chooses.
    void ExportCsv(bool bodies);
    // The poster the Export Poster dialog sets up, written where the user chooses.
    void ExportPoster();
    // Reads a star catalogue the user chooses and adds its stars as one undo step.
    void ImportStars();
    // After the whole map changed: nothing selected, star map level, standard camera.
    void ResetViewForNewMap(bool recomputeBox);
    // Asks about unsaved changes before the window closes; false keeps it open.
    bool MayClose();
    // After an edit, an undo or a redo.
    void AfterEdit(const EditEffect& effect,
                   std::optional<std::pair<int, int>> editedBody = std::nullopt);
    // A new or opened map: no history, nothing modified.
    void StartHistory();
    // Opens the System Editor on a copy of the system (a new one when `index` is -1) and
    // returns the edited copy on OK.
    std::optional<CStarSystem> RunSystemEditor(int index, bool random);
    // What the editor dialogs need of the window.
    EditorContext EditorContextNow();
    // "&Edit Selected Object" on a body: a planet, moon, construct slot, field or habitat.
    void EditBody(const SelectedObject& selected);
    // "&Edit Selected Object" on an outstation: its station, edited as the whole system.
    void EditOutstation(int index);

    CTeskDoc& m_doc;
    EditHistory m_history;
    Ui& m_ui;
    RandomSource& m_random;
    std::filesystem::path m_folder;
    std::filesystem::path m_mapPath;
    QSplitter* m_splitter = nullptr;
    CComView* m_panel = nullptr;
    CTeskView* m_view = nullptr;
    HelpWindow* m_help = nullptr;
    std::vector<std::pair<QAction*, const Command*>> m_menuActions;
    bool m_settingsErrorShown = false;
    PrintSettings m_print;
    std::unique_ptr<Preferences> m_preferences;
    std::vector<QAction*> m_recentActions;
    QAction* m_recentSeparator = nullptr;
    std::unique_ptr<Autosave> m_autosave;
    bool m_autosaveErrorShown = false;
};

// The unsaved-changes question of "&New", "&Open..." and closing the window.
inline constexpr const char* kNewQuestion = "Start new starmap, discarding any unsaved changes?";
inline constexpr const char* kOpenQuestion = "Load new starmap, discarding any unsaved changes?";
inline constexpr const char* kGenerateQuestion =
    "Generate a new starmap, discarding any unsaved changes?";
inline constexpr const char* kNothingToEditMessage =
    "You must select a star, planet or moon for editing.";
inline constexpr const char* kNothingToCopyMessage = "You must select a system to copy.";
inline constexpr const char* kStarMapFilter = "star system file (*.str)|All Files (*.*)|*.*||";
inline constexpr const char* kCsvFilter = "CSV table (*.csv)|All Files (*.*)|*.*||";

}  // namespace orvane
