/*
 * Builds the main window from a splitter holding the information panel and the 3D view, then wires
 * the view's signals to the panel and to the settings files. Menu items and accelerator keys come
 * from the command table; each triggers Dispatch, which calls the row's member-function handler
 * and then refreshes check marks, texts and enabled states. The display settings live in the
 * view's state, so State() and everything that reads settings need m_view, which the constructor
 * creates before reading the settings files. Closing the window asks about unsaved changes through
 * the Ui.
 */
#include "app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>

#include "app/autosave.h"
#include "app/help_window.h"
#include "app/info_panel.h"
#include "app/preferences.h"
#include "model/settings_files.h"
#include "view/map_view.h"

namespace orvane {

namespace {

// Starting width of the information panel in pixels; the view gets 800 beside it.
constexpr int kInfoPanelWidth = 275;

}  // namespace

CMainFrame::CMainFrame(CTeskDoc& doc, Ui& ui, RandomSource& random,
                       std::filesystem::path workingFolder, QWidget* parent)
    : QMainWindow(parent),
      m_doc(doc),
      m_ui(ui),
      m_random(random),
      m_folder(std::move(workingFolder)),
      m_preferences(std::make_unique<Preferences>(m_folder)) {
    setObjectName("mainFrame");
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName("splitter");
    m_panel = new CComView(m_splitter);
    m_view = new CTeskView(m_splitter);
    m_view->SetDocument(&m_doc);
    m_view->SetUi(&m_ui);
    m_view->SetTextureFolder(m_folder);
    m_view->setObjectName("teskView");
    m_view->setMinimumSize(130, 50);
    m_splitter->addWidget(m_panel);
    m_splitter->addWidget(m_view);
    // Stretch factor 0 leaves the panel's width alone when the window is resized, so the view
    // takes all of the change.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kInfoPanelWidth, 800});
    setCentralWidget(m_splitter);

    ViewState& state = State();
    // An unreadable settings file only costs a message; the window still starts, on the default
    // settings.
    const FileResult read = ReadSettings(m_folder, state.m_settings);
    if (!read.ok) m_ui.Message(read.error + "\nThe default settings are used.");
    m_preferences->ReadKeptSwitches(state.m_settings);
    // The Ui reads the Sound FX switch through this lambda each time it needs it, so later changes
    // to the setting apply without setting it again.
    m_ui.SetSoundSwitch([this] { return State().m_settings.m_bSoundFX; });
    connect(m_view, &CTeskView::systemShown, this, &CMainFrame::ShowSystemInfo);
    connect(m_view, &CTeskView::objectShown, this, &CMainFrame::ShowObjectInfo);
    connect(m_view, &CTeskView::infoCleared, m_panel, &CComView::ClearInfo);
    connect(m_panel, &CComView::civilizationRequested, this, &CMainFrame::ShowCivilizationOf);
    connect(m_view, &CTeskView::settingsChanged, this, [this] { WriteSettingsFile(false); });
    connect(m_view, &CTeskView::specialChanged, this, [this] { WriteSettingsFile(true); });
    // Shown until the picture no longer leaves anything out. The status bar is made only when
    // there is something to say, so that an ordinary map keeps the whole window for the view.
    connect(m_view, &CTeskView::pictureNoteChanged, this, [this](const QString& note) {
        // statusBar() makes a status bar on its first call, so clearing looks one up with
        // findChild and does nothing when none was ever made.
        if (!note.isEmpty())
            statusBar()->showMessage(note);
        else if (auto* bar = findChild<QStatusBar*>())
            bar->clearMessage();
    });

    BuildMenus();
    BuildRecentFileMenu();
    BuildAccelerators();
    UpdateTitle();
    resize(1100, 760);
    m_view->setFocus();
}

CMainFrame::~CMainFrame() {
    // The Ui outlives the window; without the view there is no Sound FX switch to read.
    m_ui.SetSoundSwitch([] { return false; });
}

ViewState& CMainFrame::State() { return m_view->State(); }

void CMainFrame::BuildMenus() {
    for (const Menu& menu : MenuTable()) {
        QMenu* qmenu = menuBar()->addMenu(QString::fromUtf8(menu.title));
        QMenu* submenu = nullptr;
        for (const Command& item : menu.items) {
            if (item.IsSeparator()) {
                qmenu->addSeparator();
                continue;
            }
            QMenu* into = qmenu;
            if (item.submenu) {
                // Consecutive items naming the same submenu share one QMenu; a name different from
                // the last submenu's starts a new one, so a name that comes back after another
                // gets a second submenu.
                if (!submenu || submenu->title() != QString::fromUtf8(item.submenu)) {
                    submenu = qmenu->addMenu(QString::fromUtf8(item.submenu));
                    connect(submenu, &QMenu::aboutToShow, this,
                            [this, submenu] { UpdateMenuState(submenu); });
                }
                into = submenu;
            }
            QAction* action = into->addAction(QString::fromUtf8(item.text));
            action->setObjectName(QStringLiteral("command%1").arg(static_cast<int>(item.id)));
            action->setCheckable(item.flag != nullptr);
            // The lambda holds a reference to the table row, and m_menuActions pairs the action
            // with the same row for UpdateMenuState and MenuAction.
            connect(action, &QAction::triggered, this, [this, &item] { Dispatch(item); });
            m_menuActions.emplace_back(action, &item);
        }
        // The states are set once when the menu is built and again each time it is about to open.
        UpdateMenuState(qmenu);
        connect(qmenu, &QMenu::aboutToShow, this, [this, qmenu] { UpdateMenuState(qmenu); });
    }
}

void CMainFrame::BuildAccelerators() {
    for (const Accelerator& accelerator : AcceleratorTable()) {
        // Accelerators are separate actions owned by the window, not the menu items, so MenuAction
        // never returns them.
        auto* action = new QAction(this);
        action->setObjectName(
            QStringLiteral("key%1").arg(static_cast<int>(accelerator.command.id)));
        action->setShortcut(accelerator.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Tab and the arrows must reach the window's commands, not move the keyboard focus.
        action->setAutoRepeat(true);
        const Command* command = &accelerator.command;
        connect(action, &QAction::triggered, this, [this, command] { Dispatch(*command); });
        addAction(action);
    }
}

QAction* CMainFrame::MenuAction(CommandId id) const {
    for (const auto& [action, command] : m_menuActions)
        if (command->id == id) return action;
    return nullptr;
}

void CMainFrame::Dispatch(const Command& command) {
    // A row with no handler does nothing here, not even the menu refresh.
    if (!command.handler) return;
    (this->*command.handler)(command);
    // Undo and Redo follow every command, also for the keys that run them with no menu open.
    UpdateMenuState(nullptr);
    UpdateTitle();
}

void CMainFrame::UpdateMenuState(QMenu* menu) {
    const DisplaySettings& settings = State().m_settings;
    for (const auto& [action, command] : m_menuActions) {
        if (menu && !menu->actions().contains(action)) continue;
        // checkedWhenOff inverts the mark: a true flag with checkedWhenOff false is checked, while
        // with checkedWhenOff true it shows unchecked and a false flag shows checked.
        if (command->flag)
            action->setChecked((settings.*(command->flag)) != command->checkedWhenOff);
        if (command->dynamicText)
            action->setText(QString::fromStdString((this->*(command->dynamicText))()));
        // Commands without a handler (entering and leaving levels among them) stay greyed.
        action->setEnabled(command->handler != nullptr &&
                           (!command->isEnabled || (this->*(command->isEnabled))()));
    }
}

void CMainFrame::Redraw() { m_view->update(); }

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open, as after a cancelled question or a failed save.
    if (MayClose())
        event->accept();
    else
        event->ignore();
}

bool CMainFrame::MayClose() {
    // An unmodified map closes without a question; after Save, the window closes only if
    // SaveWithDialog succeeded.
    if (!m_doc.IsModified()) return true;
    const std::string name = m_mapPath.empty() ? "the new star map" : m_mapPath.filename().string();
    switch (m_ui.AskSaveChanges("Save changes to " + name + " before closing?")) {
        case SaveChoice::Save:
            return SaveWithDialog();
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            break;
    }
    return false;
}

// What the view asks of the window.

void CMainFrame::ShowSystemInfo(int system) {
    // A system index outside the document is ignored, leaving the panel as it was.
    if (system >= 0 && system < static_cast<int>(m_doc.systems.size()))
        m_panel->ShowStarInfo(m_doc.systems[system], 0);
}

void CMainFrame::ShowObjectInfo(int pickName) {
    const CStarSystem& system = State().CurrentSystem(m_doc);
    const SelectedObject object = ResolvePick(system, pickName);
    // A pick that resolves to any other kind leaves the panel unchanged.
    if (object.kind == ObjectKind::System)
        m_panel->ShowStarInfo(system, 0);
    else if (object.kind == ObjectKind::Companion)
        m_panel->ShowStarInfo(system, object.index);
    else if (object.IsBody())
        m_panel->ShowBodyInfo(system, object.index);
}

void CMainFrame::WriteSettingsFile(bool special) {
    const DisplaySettings& settings = State().m_settings;
    const FileResult written =
        special ? WriteSpecial(m_folder, settings) : WriteSettings(m_folder, settings);
    // One message per run is enough: the settings still work, they are only not kept.
    if (!written.ok && !m_settingsErrorShown) {
        m_settingsErrorShown = true;
        m_ui.Message(written.error);
    }
}

}  // namespace orvane
