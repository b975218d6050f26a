// The handlers of the main window's commands. Every command that opens a dialog stops the
// view from drawing while it is open (the document may be half changed) and redraws after.

#include <QApplication>
#include <QClipboard>
#include <QSplitter>
#include <algorithm>

#include "app/about_box.h"
#include "app/help_window.h"
#include "app/info_panel.h"
#include "app/main_frame.h"
#include "app/progress_window.h"
#include "app/removal.h"
#include "app/rename_entity_dialog.h"
#include "app/starmap_generator_dialog.h"
#include "app/system_clipboard.h"
#include "app/territories_dialog.h"
#include "editors/edit_body.h"
#include "editors/read_only_views.h"
#include "editors/space_habitat.h"
#include "editors/system_editor.h"
#include "forms/body_edits.h"
#include "generators/sol_prototype.h"
#include "generators/system_generator.h"
#include "guide/guide_dialog.h"
#include "guide/search_box.h"
#include "view/map_view.h"

namespace orvane {

namespace {

// How many of a load's problems the message lists.
constexpr std::size_t kProblemsShown = 5;

// Builds the options for the star map file dialogs. The name always starts as "*.str" and the
// folder is left unset until a map has a path. For example, saving with current "/maps/home.str"
// gives folder "/maps" and name "home.str", while opening the same map keeps "*.str" in "/maps".
// Only a save dialog asks before overwriting a file.
FileDialogOptions StarMapDialog(const char* title, const std::filesystem::path& current,
                                bool save) {
    FileDialogOptions options;
    options.title = title;
    options.filter = kStarMapFilter;
    options.defaultExtension = "str";
    options.initialName = "*.str";
    if (!current.empty()) {
        options.folder = current.parent_path();
        // Saving under another name starts from the map's own.
        if (save) options.initialName = current.filename().string();
    }
    options.overwritePrompt = save;
    return options;
}

// The heading counts every problem, but at most kProblemsShown are listed, and "..." marks any
// beyond them. For example, seven problems give "7 lines were" and five listed lines followed by
// "...". One problem gives "1 line was".
std::string ProblemsMessage(const std::filesystem::path& path, const FileResult& result) {
    std::string text = path.filename().string() + " was read, but " +
                       std::to_string(result.problems.size()) +
                       (result.problems.size() == 1 ? " line was" : " lines were") +
                       " not as expected; what could be read was loaded:";
    for (std::size_t i = 0; i < result.problems.size() && i < kProblemsShown; ++i) {
        const FileProblem& p = result.problems[i];
        // A line number of zero or less means the problem has no line, so only its reason is
        // written.
        text += p.line > 0 ? "\nline " + std::to_string(p.line) + ": " + p.reason : "\n" + p.reason;
    }
    if (result.problems.size() > kProblemsShown) text += "\n...";
    return text;
}

}  // namespace

// Puts the view in its starting state after the whole document has been replaced: the standard
// camera, no current system (-1) and an empty info panel. With recomputeBox false the map box
// becomes an empty MapBox. Otherwise the box ResetAfterLoad left is kept. OnFileNew passes false
// and ReadMap passes true.
void CMainFrame::ResetViewForNewMap(bool recomputeBox) {
    ViewState& state = State();
    state.ResetAfterLoad(m_doc);
    state.m_MapReturnCamera = kStandardCamera;
    state.m_nCurrentSystem = -1;
    if (!recomputeBox) state.m_MapBox = MapBox{};
    m_panel->ClearInfo();
    // A map opens with all of it in view.
    m_view->ZoomToFit();
}

// The question sits in its own scope so the DialogOpen guard ends before the document is cleared.
// Declining returns before anything changes, without a redraw. Unlike Generate Starmap, a new map
// empties the undo history, so it cannot be undone.
void CMainFrame::OnFileNew(const Command&) {
    {
        DialogOpen open(State());
        if (m_doc.IsModified() && !m_ui.AskYesNo(kNewQuestion)) return;
    }
    m_ui.Play(Sound::Click);
    m_doc.Clear();
    StartHistory();
    ResetViewForNewMap(false);
    m_mapPath.clear();
    Redraw();
}

void CMainFrame::OnFileOpen(const Command&) { OpenWithQuestion(std::nullopt); }

// A given path (a recent file) skips the file dialog, and nullopt asks for one. If that dialog is
// cancelled, nothing is read but the view is still redrawn. The DialogOpen guard covers the
// question, the dialog and the read.
void CMainFrame::OpenWithQuestion(std::optional<std::filesystem::path> path) {
    DialogOpen open(State());
    if (m_doc.IsModified() && !m_ui.AskYesNo(kOpenQuestion)) return;
    m_ui.Play(Sound::Click);
    if (!path) path = m_ui.OpenFileName(StarMapDialog("Open", m_mapPath, false));
    if (path) ReadMap(*path);
    Redraw();
}

// Reads without asking about unsaved changes and without a DialogOpen guard. The title is updated
// and the view redrawn whether or not the read succeeded. The result is ReadMap's.
bool CMainFrame::OpenMapFile(const std::filesystem::path& path) {
    const bool ok = ReadMap(path);
    UpdateTitle();
    Redraw();
    return ok;
}

bool CMainFrame::ReadMap(const std::filesystem::path& path) {
    FileResult result;
    {
        Ui::BusyCursor busy(m_ui);
        ProgressWindow progress("Opening the star map...", "fileProgress", this);
        result = ReadStarMap(m_doc, path, [&](std::uint64_t done, std::uint64_t total) {
            return progress.Report(done, total);
        });
    }
    // A cancelled read fails silently. On any failure the history, the map path and the
    // recent-file list are left alone.
    if (!result.ok) {
        if (!result.cancelled) m_ui.Message(result.error);
        return false;
    }
    StartHistory();
    m_mapPath = path;
    NoteRecentFile(path);
    ResetViewForNewMap(true);
    // Problems do not make the read fail. The map is already loaded and reset when they are
    // reported.
    if (!result.problems.empty()) m_ui.Message(ProblemsMessage(path, result));
    return true;
}

void CMainFrame::OnFileSave(const Command&) {
    DialogOpen open(State());
    SaveWithDialog();
}

// Always asks for a file name, so Save behaves as Save As. It returns false if the dialog is
// cancelled or the write fails, and then the path and the modified state stay as they were.
bool CMainFrame::SaveWithDialog() {
    m_ui.Play(Sound::Save);
    const auto path = m_ui.SaveFileName(StarMapDialog("Save As", m_mapPath, true));
    if (!path) return false;
    FileResult result;
    {
        Ui::BusyCursor busy(m_ui);
        ProgressWindow progress("Saving the star map...", "fileProgress", this);
        result = WriteStarMap(m_doc, *path, [&](std::uint64_t done, std::uint64_t total) {
            return progress.Report(done, total);
        });
    }
    if (!result.ok) {
        if (!result.cancelled) m_ui.Message(result.error);
        return false;
    }
    // Marking the history clean here is what lets AfterEdit clear the modified flag when undo or
    // redo later returns to this point.
    m_history.SetClean();
    m_doc.SetModifiedFlag(false);
    m_mapPath = *path;
    NoteRecentFile(*path);
    return true;
}

// The question, the generator dialog and the edit all run under one DialogOpen guard. The
// generated map is pushed onto the history, so Undo brings the previous map back. Clearing the
// path means the next save asks for a new name.
void CMainFrame::OnGenerateStarmap(const Command&) {
    {
        DialogOpen open(State());
        if (m_doc.IsModified() && !m_ui.AskYesNo(kGenerateQuestion)) return;
        m_ui.Play(Sound::Click);
        StarmapGeneratorDialog dialog(m_ui, m_random, State().m_nCivDensity, this);
        if (dialog.exec() == QDialog::Accepted) {
            // The new map replaces the old one, routes included, as one edit.
            ApplyEdit(std::make_unique<MapChange>("Generate Starmap", dialog.TakeSystems(),
                                                  std::vector<CRoute>{}));
            m_mapPath.clear();
            m_view->ZoomToFit();
        }
    }
    Redraw();
}

void CMainFrame::OnExit(const Command&) { close(); }

// m_history.Push receives m_doc and the command, and returns the effect that AfterEdit passes on
// to the view state. editedBody is only given by EditBody, as the body's index before and after
// its system's bodies are sorted.
void CMainFrame::ApplyEdit(std::unique_ptr<EditCommand> command,
                           std::optional<std::pair<int, int>> editedBody) {
    AfterEdit(m_history.Push(m_doc, std::move(command)), editedBody);
}

// The modified flag is derived from the history rather than set, so undoing back to the last save
// makes the map unmodified again. Every edit, undo and redo ends here with the title updated and
// the view redrawn.
void CMainFrame::AfterEdit(const EditEffect& effect,
                           std::optional<std::pair<int, int>> editedBody) {
    m_doc.SetModifiedFlag(!m_history.IsClean());
    State().FollowEdit(m_doc, effect, editedBody);
    UpdateTitle();
    Redraw();
}

// Used when a map replaces the document outright (new or read). Nothing before that point can be
// undone, and the map counts as unmodified.
void CMainFrame::StartHistory() {
    m_history.Clear();
    m_doc.SetModifiedFlag(false);
}

// For example, UndoText "Edit Moon" gives "&Undo Edit Moon\tCtrl+Z", and an empty text gives
// "&Undo\tCtrl+Z". The tab puts the shortcut in the menu's shortcut column.
std::string CMainFrame::UndoMenuText() const {
    const std::string what = m_history.UndoText();
    return (what.empty() ? "&Undo" : "&Undo " + what) + "\tCtrl+Z";
}

std::string CMainFrame::RedoMenuText() const {
    const std::string what = m_history.RedoText();
    return (what.empty() ? "&Redo" : "&Redo " + what) + "\tCtrl+Y";
}

// With nothing to undo the command does nothing, not even a redraw.
void CMainFrame::OnUndo(const Command&) {
    if (m_history.CanUndo()) AfterEdit(m_history.Undo(m_doc));
}

void CMainFrame::OnRedo(const Command&) {
    if (m_history.CanRedo()) AfterEdit(m_history.Redo(m_doc));
}

// Only selected.system is used, so a selected body or companion copies its whole system.
void CMainFrame::OnCopySystem(const Command&) {
    const SelectedObject selected = Resolve(m_doc, State().GetSelection());
    if (!selected) {
        m_ui.Message(kNothingToCopyMessage);
        return;
    }
    const std::string text = SystemClipboardText(m_doc.systems[selected.system]);
    QApplication::clipboard()->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// The clipboard text goes to the parser as UTF-8 bytes. Any parse error is shown, and no edit is
// made.
void CMainFrame::OnPasteSystems(const Command&) {
    const QByteArray text = QApplication::clipboard()->text().toUtf8();
    PastedSystems pasted = ParsePastedSystems({text.constData(), std::size_t(text.size())});
    if (!pasted.error.empty()) {
        m_ui.Message(pasted.error);
        return;
    }
    // The undo step reads "Paste System" for one system and "Paste Systems" for any other count.
    const char* what = pasted.systems.size() == 1 ? "Paste System" : "Paste Systems";
    ApplyEdit(std::make_unique<AddSystems>(what, std::move(pasted.systems)));
}

// Works on a copy: the system at index, or a new one when index is negative. With random set, the
// copy is filled by the generator inside a default CoordinateBox before the editor opens. m_doc is
// untouched here, and the edited copy is returned only if the editor is accepted.
std::optional<CStarSystem> CMainFrame::RunSystemEditor(int index, bool random) {
    CStarSystem system = index >= 0 ? m_doc.systems[index] : CStarSystem::MakeNew();
    if (random) {
        GenerationContext ctx{m_random, State().m_nCivDensity};
        GenerateRandomSystem(ctx, system, CoordinateBox{});
    }
    EditorContext context = EditorContextNow();
    SystemEditor editor(system, context, this);
    if (editor.exec() != QDialog::Accepted) return std::nullopt;
    return system;
}

void CMainFrame::OnAddSystem(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        if (auto system = RunSystemEditor(-1, false))
            ApplyEdit(SystemChange::Add("Add System", std::move(*system)));
    }
    Redraw();
}

void CMainFrame::OnAddRandomSystem(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        // The density is written into the shared view state, not just used for this system. It
        // stays 1 afterwards, and EditorContextNow hands later editors a pointer to it.
        State().m_nCivDensity = 1;
        if (auto system = RunSystemEditor(-1, true))
            ApplyEdit(SystemChange::Add("Add Random System", std::move(*system)));
    }
    Redraw();
}

// The new outstation is added only if the habitat dialog, opened in Add mode, is accepted.
void CMainFrame::OnAddOutstation(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        CStarSystem system = NewOutstation();
        EditorContext context = EditorContextNow();
        SpaceHabitat habitat(system, EditorMode::Add, HabitatPlace::Outstation, 0, context, this);
        if (habitat.exec() == QDialog::Accepted)
            ApplyEdit(SystemChange::Add("Add Outstation", std::move(system)));
    }
    Redraw();
}

// The outstation test comes before the kind test, so every part of an outstation is edited through
// EditOutstation. A system is placed again by name because its name can change. A companion's
// system stays where it is. Anything else is a body.
void CMainFrame::OnEditSelected(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        const SelectedObject selected = Resolve(m_doc, State().GetSelection());
        if (!selected) {
            m_ui.Message(kNothingToEditMessage);
        } else if (m_doc.systems[selected.system].IsOutstation()) {
            // Its station, selected as a body or as the system, is edited as the outstation.
            EditOutstation(selected.system);
        } else if (selected.kind == ObjectKind::System) {
            if (auto system = RunSystemEditor(selected.system, false))
                ApplyEdit(SystemChange::Replace("Edit System", selected.system, std::move(*system),
                                                SystemChange::Placement::ByName));
        } else if (selected.kind == ObjectKind::Companion) {
            CStarSystem system = m_doc.systems[selected.system];
            EditorContext context = EditorContextNow();
            StarCompanionMaker maker(system, selected.index, context, this);
            if (maker.exec() == QDialog::Accepted)
                ApplyEdit(SystemChange::Replace("Edit Star", selected.system, std::move(system),
                                                SystemChange::Placement::InPlace));
        } else {
            EditBody(selected);
        }
    }
    Redraw();
}

// Built fresh for each editor. The civilization density and the system list are passed as pointers
// into the live state and document, not as copies of them.
EditorContext CMainFrame::EditorContextNow() {
    return {m_ui, m_random, m_folder, &State().m_nCivDensity, &m_doc.systems};
}

// Edits a copy of the system. After the edit, SortBodiesFollowing reorders the bodies and returns
// where the edited body ended up. The undo step is named from the kind at that new index, with
// "Edit Planet" for any kind not listed. For example, body 2 moving to index 4 passes {2, 4}, so
// the view can follow the body.
void CMainFrame::EditBody(const SelectedObject& selected) {
    CStarSystem system = m_doc.systems[selected.system];
    EditorContext context = EditorContextNow();
    const auto edited = EditBodyOfSystem(system, selected.index, context, this);
    if (!edited) return;
    const int placed = SortBodiesFollowing(system, *edited);
    const char* what = "Edit Planet";
    switch (BodyKindOf(system, placed)) {
        case ObjectKind::ConstructSlot:
            what = "Edit Giant Construct";
            break;
        case ObjectKind::AsteroidField:
            what = "Edit Asteroid Field";
            break;
        case ObjectKind::Habitat:
            what = "Edit Space Habitat";
            break;
        case ObjectKind::Moon:
            what = "Edit Moon";
            break;
        default:
            break;
    }
    ApplyEdit(SystemChange::Replace(what, selected.system, std::move(system),
                                    SystemChange::Placement::InPlace),
              std::pair{selected.index, placed});
}

void CMainFrame::EditOutstation(int index) {
    CStarSystem system = m_doc.systems[index];
    EditorContext context = EditorContextNow();
    SpaceHabitat habitat(system, EditorMode::Edit, HabitatPlace::Outstation, 0, context, this);
    // If the dialog is declined, the document is not changed.
    if (habitat.exec() != QDialog::Accepted) return;
    // Its name orders the systems, so it is placed again as an edited system is.
    ApplyEdit(SystemChange::Replace("Edit Outstation", index, std::move(system),
                                    SystemChange::Placement::ByName));
}

// Shows a civilization only when the selection resolves to a body. For any other selection, the
// view is just redrawn.
void CMainFrame::ShowCivilizationOf() {
    {
        DialogOpen open(State());
        const SelectedObject selected = Resolve(m_doc, State().GetSelection());
        if (selected.IsBody())
            ShowCivilization(*m_doc.systems[selected.system].bodies[selected.index].civilization,
                             this);
    }
    Redraw();
}

// An empty question means the selection holds nothing removable. That branch and a declined
// confirmation both return before the redraw.
void CMainFrame::OnRemoveSelected(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        const Selection selection = State().GetSelection();
        const auto question = RemovalQuestion(m_doc, selection);
        if (!question) {
            m_ui.Message(kNothingToRemoveMessage);
            return;
        }
        if (!m_ui.AskYesNo(*question, RemovalDetail(m_doc, selection))) return;
        ApplyEdit(RemovalCommand(m_doc, selection));
    }
    Redraw();
}

// The guard closes before the edit is applied. ApplyEdit redraws through AfterEdit, and replacing
// the routes with an empty list can be undone.
void CMainFrame::OnRemoveAllRoutes(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        if (!m_ui.AskYesNo("Delete all routes?")) return;
    }
    ApplyEdit(std::make_unique<RoutesChange>("Remove All Routes", std::vector<CRoute>{}));
}

// The rename command is built inside the guard from the systems as they are then, and applied only
// after the guard has closed. With no system selected, the dialog gets an empty current entity.
void CMainFrame::OnRenameEntity(const Command&) {
    std::unique_ptr<EntityRename> rename;
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        std::vector<MapEntity> entities = MapEntities(m_doc.systems);
        if (entities.empty()) {
            m_ui.Message(kNoEntitiesMessage);
            return;
        }
        // The dialog opens on the selected system's entity.
        const int selected = Resolve(m_doc, State().GetSelection()).system;
        const std::string_view current =
            selected >= 0 ? EntityOf(m_doc.systems[selected]) : std::string_view();
        RenameEntityDialog dialog(std::move(entities), current, m_ui, this);
        if (dialog.exec() != QDialog::Accepted) return;
        rename = std::make_unique<EntityRename>("Rename Entity", m_doc.systems, dialog.Entity(),
                                                dialog.NewName());
    }
    // A name written exactly as before changes nothing and is no step to undo.
    if (rename->Systems() > 0) ApplyEdit(std::move(rename));
}

// Territory colours can only be set when at least one system has an entity.
void CMainFrame::OnTerritoryColours(const Command&) {
    TerritorySettings chosen;
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        if (std::all_of(m_doc.systems.begin(), m_doc.systems.end(),
                        [](const CStarSystem& system) { return EntityOf(system).empty(); })) {
            m_ui.Message(kNoTerritoriesMessage);
            return;
        }
        TerritoriesDialog dialog(m_doc, m_ui, this);
        if (dialog.exec() != QDialog::Accepted) return;
        chosen = dialog.Settings();
    }
    // Settings left as they were are no step to undo.
    if (chosen != m_doc.territories)
        ApplyEdit(std::make_unique<TerritoriesChange>("Territory Colours", std::move(chosen)));
}

// The guide starts from the selected system, if there is one. Routes it applies become undoable
// edits while it is still open. Planet data and civilizations are shown as children of the guide,
// so they sit above it.
void CMainFrame::OnGuide(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        ViewState& state = State();
        const int start = Resolve(m_doc, state.GetSelection()).system;
        GuideDialog guide(m_doc, m_ui, start, state.m_settings.m_bRouteLength, this);
        guide.applyRoutes = [this](std::vector<CRoute> routes, const std::string& text) {
            ApplyEdit(std::make_unique<RoutesChange>(text, std::move(routes)));
        };
        guide.showPlanetData = [this, &guide](int system, int body) {
            ShowPlanetData(m_doc.systems[system], body, &guide);
        };
        guide.showCivilization = [this, &guide](int system, int body) {
            ShowCivilization(*m_doc.systems[system].bodies[body].civilization, &guide);
        };
        guide.exec();
        // The settings file is written only when the guide changed the route length setting.
        if (guide.RouteLength() != state.m_settings.m_bRouteLength) {
            state.m_settings.m_bRouteLength = guide.RouteLength();
            WriteSettingsFile(true);
        }
        // Moving to the chosen destination waits until the guide has closed.
        if (guide.GotoChosen())
            state.GotoDestination(m_doc, guide.Destination(), guide.DestinationItem());
    }
    Redraw();
}

void CMainFrame::OnSearch(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        if (m_doc.systems.empty()) {
            m_ui.Message(kNoSystemsToSearchMessage);
        } else {
            SearchBox search(m_doc, m_ui, this);
            if (search.exec() == QDialog::Accepted)
                State().GotoDestination(m_doc, search.ChosenSystem(), search.ChosenCode());
        }
    }
    Redraw();
}

void CMainFrame::OnViewOperation(const Command& command) {
    // The view's own listener follows what the operation asks for (the orbit timer, the
    // settings file, the panel).
    m_view->Do(command.viewOperation);
}

void CMainFrame::OnSwitch(const Command& command) { m_view->ToggleSwitch(command.flag); }

void CMainFrame::OnTextSize(const Command&) { m_view->TextSize(); }

void CMainFrame::OnGasGiantScale(const Command&) { m_view->GasGiantScale(); }

void CMainFrame::OnDefinedView(const Command&) { m_view->DefinedView(); }

void CMainFrame::OnZoomToFit(const Command&) { m_view->ZoomToFit(); }

// Creates the help window the first time and reuses it after that. Showing, raising and activating
// it brings it to the front even when it is already open.
void CMainFrame::OnHelpContents(const Command&) {
    if (!m_help) m_help = new HelpWindow(this);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void CMainFrame::OnAbout(const Command&) {
    {
        DialogOpen open(State());
        AboutBox about(this);
        about.exec();
    }
    Redraw();
}

// Focus goes from the view to the panel, and from anywhere else to the view.
void CMainFrame::OnNextPane(const Command&) {
    (m_view->hasFocus() ? static_cast<QWidget*>(m_panel) : m_view)->setFocus();
}

// With only two panes, the previous pane is the next one.
void CMainFrame::OnPreviousPane(const Command& command) { OnNextPane(command); }

}  // namespace orvane
