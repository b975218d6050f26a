// The handlers of the main window's commands. Every command that opens a dialog stops the
// view from drawing while it is open (the document may be half changed) and redraws after.

#include <QApplication>
#include <QSplitter>

#include "app/about_box.h"
#include "app/com_view.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/removal.h"
#include "app/starmap_generator_dialog.h"
#include "view/tesk_view.h"

namespace orvane {

namespace {

// How many of a load's problems the message lists.
constexpr std::size_t kProblemsShown = 5;

FileDialogOptions StarMapDialog(const char* title, const std::filesystem::path& current,
                                bool save) {
    FileDialogOptions options;
    options.title = title;
    options.filter = kStarMapFilter;
    options.defaultExtension = "str";
    options.initialName = "*.str";
    if (!current.empty()) options.folder = current.parent_path();
    options.overwritePrompt = save;
    return options;
}

std::string ProblemsMessage(const std::filesystem::path& path, const FileResult& result) {
    std::string text = path.filename().string() + " was read, but " +
                       std::to_string(result.problems.size()) +
                       (result.problems.size() == 1 ? " line was" : " lines were") +
                       " not as expected; what could be read was loaded:";
    for (std::size_t i = 0; i < result.problems.size() && i < kProblemsShown; ++i) {
        const FileProblem& p = result.problems[i];
        text += "\nline " + std::to_string(p.line) + ": " + p.reason;
    }
    if (result.problems.size() > kProblemsShown) text += "\n...";
    return text;
}

// Restores m_bReady when a dialog command ends, whichever way it ends.
class NotReadyWhileOpen {
public:
    explicit NotReadyWhileOpen(ViewState& state) : m_state(state) { m_state.m_bReady = 0; }
    ~NotReadyWhileOpen() { m_state.m_bReady = 1; }

private:
    ViewState& m_state;
};

}  // namespace

void CMainFrame::ResetViewForNewMap(bool recomputeBox) {
    ViewState& state = State();
    state.ResetAfterLoad(m_doc);
    state.m_MapReturnCamera = kStandardCamera;
    state.m_nCurrentSystem = -1;
    if (!recomputeBox) state.m_MapBox = MapBox{};
    m_panel->ClearInfo();
}

void CMainFrame::OnFileNew(const Command&) {
    if (m_doc.IsModified() && !m_ui.AskYesNo(kNewQuestion)) return;
    ViewState& state = State();
    state.m_bReady = 1;
    m_ui.Play(Sound::Click);
    m_doc.Clear();
    m_doc.SetModifiedFlag(false);
    ResetViewForNewMap(false);
    m_mapPath.clear();
    Redraw();
}

void CMainFrame::OnFileOpen(const Command&) {
    NotReadyWhileOpen notReady(State());
    if (m_doc.IsModified() && !m_ui.AskYesNo(kOpenQuestion)) return;
    m_ui.Play(Sound::Click);
    const auto path = m_ui.OpenFileName(StarMapDialog("Open", m_mapPath, false));
    if (path) ReadMap(*path);
    Redraw();
}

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
        result = ReadStarMap(m_doc, path);
    }
    if (!result.ok) {
        m_ui.Message(result.error);
        return false;
    }
    m_doc.SetModifiedFlag(false);
    m_mapPath = path;
    ResetViewForNewMap(true);
    if (!result.problems.empty()) m_ui.Message(ProblemsMessage(path, result));
    return true;
}

void CMainFrame::OnFileSave(const Command&) {
    NotReadyWhileOpen notReady(State());
    SaveWithDialog();
}

bool CMainFrame::SaveWithDialog() {
    m_ui.Play(Sound::Save);
    const auto path = m_ui.SaveFileName(StarMapDialog("Save As", m_mapPath, true));
    if (!path) return false;
    FileResult result;
    {
        Ui::BusyCursor busy(m_ui);
        result = WriteStarMap(m_doc, *path);
    }
    if (!result.ok) {
        m_ui.Message(result.error);
        return false;
    }
    m_doc.SetModifiedFlag(false);
    m_mapPath = *path;
    return true;
}

void CMainFrame::OnGenerateStarmap(const Command&) {
    {
        NotReadyWhileOpen notReady(State());
        m_ui.Play(Sound::Click);
        StarmapGeneratorDialog dialog(m_doc, m_ui, m_random, State().m_nCivDensity, this);
        if (dialog.exec() == QDialog::Accepted) {
            // The old map's selection and level name systems that are gone.
            ResetViewForNewMap(true);
            m_mapPath.clear();
        }
    }
    Redraw();
}

void CMainFrame::OnExit(const Command&) { close(); }

void CMainFrame::OnRemoveSelected(const Command&) {
    {
        NotReadyWhileOpen notReady(State());
        m_ui.Play(Sound::Click);
        const auto question = RemovalQuestion(m_doc, State());
        if (!question) {
            m_ui.Message(kNothingToRemoveMessage);
            return;
        }
        if (!m_ui.AskYesNo(*question)) return;
        RemoveSelection(m_doc, State());
        m_panel->ClearInfo();
    }
    Redraw();
}

void CMainFrame::OnRemoveAllRoutes(const Command&) {
    m_ui.Play(Sound::Click);
    if (!m_ui.AskYesNo("Delete all routes?")) return;
    m_doc.SetModifiedFlag();
    m_doc.routes.clear();
    Redraw();
}

void CMainFrame::OnViewOperation(const Command& command) {
    // The view's own listener follows what the operation asks for (the orbit timer, the
    // settings file, the panel).
    (State().*(command.viewOperation))();
    Redraw();
}

void CMainFrame::OnSwitch(const Command& command) { m_view->ToggleSwitch(command.flag); }

void CMainFrame::OnTextSize(const Command&) { m_view->TextSize(); }

void CMainFrame::OnGasGiantScale(const Command&) { m_view->GasGiantScale(); }

void CMainFrame::OnDefinedView(const Command&) { m_view->DefinedView(); }

void CMainFrame::OnHelpContents(const Command&) {
    if (!m_help) m_help = new HelpWindow(this);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void CMainFrame::OnAbout(const Command&) {
    {
        NotReadyWhileOpen notReady(State());
        AboutBox about(this);
        about.exec();
    }
    Redraw();
}

void CMainFrame::OnNextPane(const Command&) {
    (m_view->hasFocus() ? static_cast<QWidget*>(m_panel) : m_view)->setFocus();
}

void CMainFrame::OnPreviousPane(const Command& command) { OnNextPane(command); }

}  // namespace orvane
