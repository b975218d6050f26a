// What makes the main window a desktop application: its title, the recent-file list at the
// foot of the File menu, autosave and the recovery of maps an earlier run did not save.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "app/autosave.h"
#include "app/main_frame.h"
#include "app/preferences.h"
#include "view/map_view.h"

namespace orvane {

namespace {

// The menu text of a recent file: its number as the accelerator, then the path, with the home
// folder shortened to "~" and '&' doubled so that it is not taken for an accelerator.
QString RecentFileText(std::size_t index, const std::filesystem::path& path) {
    QString shown = QFile::decodeName(path.c_str());
    const QString home = QDir::homePath();
    if (home.size() > 1 && shown.startsWith(home + u'/'))
        shown = QStringLiteral("~") + shown.mid(home.size());
    shown.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

}  // namespace

// The file name once, with Qt's modified mark; the platform adds the program's name. A new
// map is called "Tesk".
void CMainFrame::UpdateTitle() {
    if (m_mapPath.empty()) {
        setWindowFilePath(QString());
        setWindowTitle(QStringLiteral("Tesk[*]"));
    } else {
        setWindowTitle(QString());
        setWindowFilePath(QFile::decodeName(m_mapPath.c_str()));
    }
    setWindowModified(m_doc.IsModified());
    if (m_autosave && !m_doc.IsModified()) m_autosave->Discard();
}

void CMainFrame::BuildRecentFileMenu() {
    QAction* exit = MenuAction(CommandId::Exit);
    auto* file = qobject_cast<QMenu*>(exit->parent());
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        auto* action = new QAction(file);
        action->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        connect(action, &QAction::triggered, this, [this, i] {
            OnOpenRecent(i);
            UpdateTitle();
        });
        file->insertAction(exit, action);
        m_recentActions.push_back(action);
    }
    m_recentSeparator = file->insertSeparator(exit);
    UpdateRecentFileMenu();
}

void CMainFrame::UpdateRecentFileMenu() {
    const std::vector<std::filesystem::path> list = RecentFiles();
    for (std::size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        action->setVisible(i < list.size());
        if (i < list.size()) {
            action->setText(RecentFileText(i, list[i]));
            action->setData(QFile::decodeName(list[i].c_str()));
        }
    }
    m_recentSeparator->setVisible(!list.empty());
}

std::vector<std::filesystem::path> CMainFrame::RecentFiles() const {
    return m_preferences->RecentFiles();
}

void CMainFrame::NoteRecentFile(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> list = RecentFiles();
    AddRecentFile(list, std::filesystem::absolute(path));
    m_preferences->SetRecentFiles(list);
    UpdateRecentFileMenu();
}

void CMainFrame::OnOpenRecent(std::size_t index) {
    std::vector<std::filesystem::path> list = RecentFiles();
    if (index >= list.size()) return;
    const std::filesystem::path path = list[index];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        m_ui.Message("The file " + path.string() +
                     " cannot be found. It is removed from the list of recent files.");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        m_preferences->SetRecentFiles(list);
        UpdateRecentFileMenu();
        return;
    }
    OpenWithQuestion(path);
}

void CMainFrame::EnableAutosave(const std::filesystem::path& recoveryFolder) {
    m_autosave = std::make_unique<Autosave>(m_doc, m_mapPath, recoveryFolder,
                                            [this](const std::string& error) {
                                                // Once a run: the next tick would say it again.
                                                if (m_autosaveErrorShown) return;
                                                m_autosaveErrorShown = true;
                                                m_ui.Message(error);
                                            });
    m_autosave->SetInterval(m_preferences->AutosaveSeconds());
}

void CMainFrame::OnAutosaveSettings(const Command&) {
    DialogOpen open(State());
    m_ui.Play(Sound::Click);
    AutosaveDialog dialog(m_preferences->AutosaveSeconds(), this);
    if (dialog.exec() == QDialog::Accepted) {
        m_preferences->SetAutosaveSeconds(dialog.Seconds());
        if (m_autosave) m_autosave->SetInterval(dialog.Seconds());
    }
}

void CMainFrame::OnKeptSwitch(const Command& command) {
    bool& on = State().m_settings.*command.flag;
    on = !on;
    m_preferences->KeepSwitch(command.flag, on);
    m_view->update();
}

bool CMainFrame::OfferRecovery() {
    if (!m_autosave) return false;
    for (Autosave::Orphan& orphan : m_autosave->FindOrphans()) {
        const std::string name =
            orphan.original.empty() ? "a new star map" : orphan.original.filename().string();
        const std::string question = "Orvane was not closed properly. Changes to " + name +
                                     " were saved for recovery. Recover them?";
        if (!m_ui.AskChoice(question, "Recover", "Discard")) {
            m_autosave->Remove(orphan);
            continue;
        }
        const FileResult read = ReadStarMap(m_doc, orphan.map);
        if (!read.ok) {
            m_ui.Message(read.error);
            continue;
        }
        m_autosave->Adopt(orphan);
        // Unsaved until saved: no undo or redo can make the recovered map clean.
        m_history.Clear(false);
        m_doc.SetModifiedFlag(true);
        m_mapPath = orphan.original;
        ResetViewForNewMap(true);
        UpdateTitle();
        m_view->update();
        return true;
    }
    return false;
}

}  // namespace orvane
