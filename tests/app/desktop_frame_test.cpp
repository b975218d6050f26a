// The main window as a desktop application: its title, the recent-file list, autosave and the
// recovery of a map whose program was killed. The real window runs under a display (Xvfb).

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "app/autosave.h"
#include "app/main_frame.h"
#include "app/preferences.h"
#include "model/edit_commands.h"
#include "model/settings_files.h"
#include "model/star_map_file.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;
using test::Slurp;

CTeskDoc SmallMap(const char* name) {
    CTeskDoc doc;
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].starName = std::string(name) + " A";
    doc.systems.push_back(s);
    CRoute r;
    r.name = std::string(name) + " - Far";
    r.toX = 4;
    r.color = 2;
    doc.routes.push_back(r);
    return doc;
}

// A working folder with settings and a recovery folder, and the main window on them.
class DesktopFrameTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        test::EnsureApplication("xcb");
        DisplaySettings settings;
        settings.m_bAnimation = false;
        ASSERT_TRUE(WriteSettings(m_dir, settings).ok);
        ASSERT_TRUE(WriteSpecial(m_dir, settings).ok);
        recovery = m_dir / "recovery";
    }
    void TearDown() override {
        frame.reset();
        TempFolderTest::TearDown();
    }

    void Start(bool autosave = false) {
        frame = std::make_unique<CMainFrame>(doc, ui, random, m_dir);
        if (autosave) frame->EnableAutosave(recovery);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    fs::path WriteMap(const std::string& name) {
        const fs::path path = m_dir / name;
        EXPECT_TRUE(WriteStarMap(SmallMap(name.c_str()), path).ok);
        return path;
    }
    void Open(const fs::path& path) {
        ui.fileAnswers.push_back(path);
        frame->MenuAction(CommandId::FileOpen)->trigger();
    }
    QAction* Recent(int number) {
        return frame->findChild<QAction*>(QStringLiteral("recentFile%1").arg(number));
    }
    std::vector<QString> VisibleRecentTexts() {
        std::vector<QString> texts;
        for (int n = 1; n <= kRecentFileCount; ++n)
            if (Recent(n) && Recent(n)->isVisible()) texts.push_back(Recent(n)->text());
        return texts;
    }
    // The window title the platform shows, before it adds the program's name.
    QString ShownTitle() { return frame->windowHandle()->title(); }

    CTeskDoc doc;
    ScriptedUi ui;
    SeededRandomSource random{5};
    std::unique_ptr<CMainFrame> frame;
    fs::path recovery;
};

TEST_F(DesktopFrameTest, TheTitleNamesTheFileOnceAndMarksUnsavedChanges) {
    Start();
    EXPECT_EQ(frame->windowTitle(), "Tesk[*]");
    EXPECT_EQ(ShownTitle(), "Tesk");
    doc.SetModifiedFlag();
    frame->UpdateTitle();
    EXPECT_EQ(ShownTitle(), "Tesk*");

    ui.yesNoAnswers = {true};
    Open(WriteMap("alpha.str"));
    EXPECT_EQ(frame->windowFilePath().toStdString(), (m_dir / "alpha.str").string());
    EXPECT_EQ(ShownTitle(), "alpha.str");
    ui.yesNoAnswers = {true};
    frame->MenuAction(CommandId::RemoveAllRoutes)->trigger();
    EXPECT_EQ(ShownTitle(), "alpha.str*");

    ui.fileAnswers = {m_dir / "beta.str"};
    frame->MenuAction(CommandId::FileSave)->trigger();
    EXPECT_EQ(ShownTitle(), "beta.str");
    EXPECT_FALSE(frame->isWindowModified());
}

TEST_F(DesktopFrameTest, RecentFilesKeepTheFourLatestNewestFirstAcrossRuns) {
    Start();
    EXPECT_TRUE(VisibleRecentTexts().empty());
    for (const char* name : {"a.str", "b.str", "c.str", "d.str", "e.str"}) Open(WriteMap(name));
    Open(m_dir / "c.str");  // opened again: moves to the top, not listed twice
    ui.fileAnswers = {m_dir / "saved&new.str"};
    frame->MenuAction(CommandId::FileSave)->trigger();  // a saved map joins the list too

    const auto expected = std::vector<fs::path>{m_dir / "saved&new.str", m_dir / "c.str",
                                                m_dir / "e.str", m_dir / "d.str"};
    EXPECT_EQ(frame->RecentFiles(), expected);
    const std::vector<QString> texts = VisibleRecentTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_TRUE(texts[0].startsWith("&1 ") && texts[0].endsWith("saved&&new.str"))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[3].startsWith("&4 ") && texts[3].endsWith("d.str")) << texts[3].toStdString();

    // At the foot of the File menu, just above "E&xit".
    QMenu* file = qobject_cast<QMenu*>(Recent(1)->parent());
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->actions();
    const qsizetype exit = items.indexOf(frame->MenuAction(CommandId::Exit));
    EXPECT_EQ(items.indexOf(Recent(4)), exit - 2);  // the separator between

    frame.reset();
    Start();
    EXPECT_EQ(frame->RecentFiles(), expected);
    EXPECT_EQ(VisibleRecentTexts(), texts);

    // Choosing one opens it, after the usual question when the map has changes.
    doc.SetModifiedFlag();
    ui.yesNoAnswers = {true};
    Recent(3)->trigger();
    EXPECT_EQ(frame->MapPath(), m_dir / "e.str");
    EXPECT_EQ(doc.systems.at(0).DisplayName(), "e.str");
    EXPECT_EQ(ui.questions.back(), "Load new starmap, discarding any unsaved changes?");
    EXPECT_EQ(frame->RecentFiles().front(), m_dir / "e.str");
}

TEST_F(DesktopFrameTest, AMissingRecentFileIsReportedAndRemoved) {
    Start();
    Open(WriteMap("kept.str"));
    Open(WriteMap("gone.str"));
    fs::remove(m_dir / "gone.str");
    doc.SetModifiedFlag();
    Recent(1)->trigger();  // no question: nothing would be loaded
    EXPECT_EQ(ui.LastMessage(),
              "The file " + (m_dir / "gone.str").string() +
                  " cannot be found. It is removed from the list of recent files.");
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->RecentFiles(), std::vector<fs::path>{m_dir / "kept.str"});
    EXPECT_EQ(VisibleRecentTexts().size(), 1u);
    EXPECT_FALSE(Recent(2)->isVisible());
}

TEST_F(DesktopFrameTest, TheAutosaveDialogKeepsItsIntervalInTheSettings) {
    Start(true);
    EXPECT_EQ(frame->AutosaveSession()->Interval(), kDefaultAutosaveSeconds);
    for (int minutes : {5, 0}) {
        QTimer::singleShot(0, [minutes] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            auto* spin = modal->findChild<QSpinBox*>("autosaveMinutes");
            ASSERT_NE(spin, nullptr);
            spin->setValue(minutes);
            qobject_cast<QDialog*>(modal)->accept();
        });
        frame->MenuAction(CommandId::Autosave)->trigger();
        EXPECT_EQ(frame->AutosaveSession()->Interval(), minutes * 60);
        EXPECT_EQ(Preferences(m_dir).AutosaveSeconds(), minutes * 60);
    }
}

// "De&clutter Labels" and "&Territories" are on at first, and what the user chose is kept in
// orvane.conf, not in setting.ini, whose lines are fixed, for the next start.
TEST_F(DesktopFrameTest, KeptSwitchesAreKeptWithThePreferences) {
    struct Kept {
        CommandId id;
        const char* text;
        bool DisplaySettings::*flag;
    };
    for (const Kept& kept : {Kept{CommandId::DeclutterLabels, "De&clutter Labels",
                                  &DisplaySettings::m_bDeclutterLabels},
                             Kept{CommandId::Territories, "&Territories",
                                  &DisplaySettings::m_bTerritories}}) {
        SCOPED_TRACE(kept.text);
        const auto keptOn = [&] {
            DisplaySettings read;
            read.*kept.flag = !(read.*kept.flag);
            Preferences(m_dir).ReadKeptSwitches(read);
            return read.*kept.flag;
        };
        Start();
        QAction* action = frame->MenuAction(kept.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), kept.text);
        EXPECT_TRUE(frame->State().m_settings.*kept.flag);
        const std::string settings = Slurp(m_dir / "setting.ini");
        action->trigger();
        EXPECT_FALSE(frame->State().m_settings.*kept.flag);
        EXPECT_FALSE(keptOn());
        EXPECT_EQ(Slurp(m_dir / "setting.ini"), settings);

        frame.reset();
        Start();
        EXPECT_FALSE(frame->State().m_settings.*kept.flag) << "after a new start";
        frame->MenuAction(kept.id)->trigger();
        EXPECT_TRUE(keptOn());
        frame.reset();
    }
}

// With a one-second interval: changes are written to the recovery folder, never to the map.
class AutosaveFrameTest : public DesktopFrameTest {
protected:
    void SetUp() override {
        DesktopFrameTest::SetUp();
        Preferences(m_dir).SetAutosaveSeconds(1);
        Start(true);
        map = WriteMap("own.str");
        mapBytes = Slurp(map);
        Open(map);
    }
    // Changes the map through a menu command and waits for its recovery copy.
    void ChangeAndWait() {
        ui.yesNoAnswers.push_back(true);
        frame->MenuAction(CommandId::RemoveAllRoutes)->trigger();
        ASSERT_TRUE(doc.IsModified());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return fs::exists(frame->AutosaveSession()->MapFile()); }, 10000))
            << "no recovery copy after 10 s";
    }

    fs::path map;
    std::string mapBytes;
};

TEST_F(AutosaveFrameTest, OnlyAChangedMapIsWrittenAndNeverOverTheUsersFile) {
    QTest::qWait(1500);
    EXPECT_FALSE(fs::exists(frame->AutosaveSession()->MapFile()));
    ChangeAndWait();
    EXPECT_EQ(frame->AutosaveSession()->MapFile().parent_path(), recovery);
    EXPECT_EQ(Slurp(map), mapBytes);
    EXPECT_TRUE(fs::exists(RoutesPathFor(map)));
}

// A dialog may hold the map half changed: the copy waits until it closes.
TEST_F(AutosaveFrameTest, NoCopyIsWrittenWhileADialogIsOpen) {
    ui.yesNoAnswers = {true};
    frame->MenuAction(CommandId::RemoveAllRoutes)->trigger();
    const fs::path copy = frame->AutosaveSession()->MapFile();
    bool writtenWhileOpen = true;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTest::qWait(2500);
        writtenWhileOpen = fs::exists(copy);
        qobject_cast<QDialog*>(modal)->reject();
    });
    frame->MenuAction(CommandId::Autosave)->trigger();
    EXPECT_FALSE(writtenWhileOpen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(copy); }, 10000))
        << "no recovery copy 10 s after the dialog closed: " << copy;
}

// Every way the changes stop being unsaved removes the recovery copy.
TEST_F(AutosaveFrameTest, SaveNewOpenAndACleanExitRemoveTheRecoveryCopy) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"save",
         [this] {
             ui.fileAnswers = {m_dir / "saved.str"};
             frame->MenuAction(CommandId::FileSave)->trigger();
         }},
        {"new",
         [this] {
             ui.yesNoAnswers = {true};
             frame->MenuAction(CommandId::FileNew)->trigger();
         }},
        {"open",
         [this] {
             ui.yesNoAnswers = {true};
             Open(map);
         }},
        {"clean exit",
         [this] {
             ui.saveAnswers = {SaveChoice::Discard};
             frame->close();
             frame.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!frame) Start(true);
        ChangeAndWait();
        const fs::path copy = frame->AutosaveSession()->MapFile();
        c.act();
        EXPECT_FALSE(fs::exists(copy));
        EXPECT_FALSE(fs::exists(RoutesPathFor(copy)));
    }
}

TEST_F(AutosaveFrameTest, ASecondProgramLeavesTheFirstOnesCopyAlone) {
    ChangeAndWait();
    const fs::path copy = frame->AutosaveSession()->MapFile();
    CTeskDoc otherDoc;
    ScriptedUi otherUi;  // any question would fail the test
    CMainFrame other(otherDoc, otherUi, random, m_dir);
    other.EnableAutosave(recovery);
    EXPECT_FALSE(other.OfferRecovery());
    EXPECT_TRUE(otherUi.questions.empty());
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_NE(other.AutosaveSession()->MapFile(), copy);
}

// The program whose copy the parent test recovers: started by the test below with
// ORVANE_RECOVERY_CHILD naming the folder to work in; it opens the map, changes it, waits for
// the autosave, says so and waits to be killed.
TEST(AutosaveChild, DISABLED_ChangesTheMapAndWaitsToBeKilled) {
    const char* dir = std::getenv("ORVANE_RECOVERY_CHILD");
    ASSERT_NE(dir, nullptr);
    test::EnsureApplication("xcb");
    CTeskDoc doc;
    ScriptedUi ui;
    SeededRandomSource random{3};
    CMainFrame frame(doc, ui, random, dir);
    frame.EnableAutosave(fs::path(dir) / "recovery");
    frame.show();
    frame.OpenMapFile(fs::path(dir) / "map.str");
    std::vector<CStarSystem> changed = doc.systems;
    changed[0].stars[0].constellation = "Changed";
    frame.ApplyEdit(std::make_unique<MapChange>("Change", changed, std::vector<CRoute>{}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return fs::exists(frame.AutosaveSession()->MapFile()); }, 20000))
        << "no recovery copy after 20 s";
    // The file naming the map's origin is written after the map.
    fs::path origin = frame.AutosaveSession()->MapFile();
    origin.replace_extension(".origin");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(origin); }, 20000))
        << "no origin file after 20 s: " << origin;
    // Renamed into place whole: the parent kills this program as soon as the file is there.
    test::Spit(fs::path(dir) / "ready.part", frame.AutosaveSession()->MapFile().string());
    fs::rename(fs::path(dir) / "ready.part", fs::path(dir) / "ready");
    for (;;) QTest::qWait(1000);
}

TEST_F(DesktopFrameTest, AKilledProgramsChangesAreRecoveredOnTheNextStart) {
    Preferences(m_dir).SetAutosaveSeconds(1);
    const fs::path map = WriteMap("map.str");
    setenv("ORVANE_RECOVERY_CHILD", m_dir.c_str(), 1);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const char* argv[] = {self.c_str(), "--gtest_also_run_disabled_tests",
                          "--gtest_filter=AutosaveChild.*", nullptr};
    pid_t child = 0;
    ASSERT_EQ(
        posix_spawn(&child, self.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    unsetenv("ORVANE_RECOVERY_CHILD");
    const fs::path ready = m_dir / "ready";
    for (int i = 0; i < 300 && !fs::exists(ready); ++i) QTest::qWait(100);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(fs::exists(ready)) << "the child never autosaved";
    ASSERT_TRUE(WIFSIGNALED(status));
    const fs::path copy = Slurp(ready);
    const std::string autosaved = Slurp(copy);
    EXPECT_NE(autosaved.find("Changed"), std::string::npos);
    EXPECT_FALSE(fs::exists(RoutesPathFor(copy)));  // its routes were removed

    // The next start: the question, then the changed map, modified, under its own name.
    ui.yesNoAnswers = {true};
    Start(true);
    EXPECT_TRUE(frame->OfferRecovery());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              "Orvane was not closed properly. Changes to map.str were saved for recovery. "
              "Recover them?");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->MapPath(), map);
    EXPECT_TRUE(doc.routes.empty());
    EXPECT_EQ(FormatStarMap(doc.systems), autosaved);
    EXPECT_EQ(ShownTitle(), "map.str*");
    // No undo takes it back to a saved state: it matches no file yet.
    frame->ApplyEdit(std::make_unique<MapChange>("Again", doc.systems, doc.routes));
    frame->MenuAction(CommandId::Undo)->trigger();
    EXPECT_TRUE(doc.IsModified());
    // The copy is now this program's own: still there until the changes are saved.
    EXPECT_EQ(Slurp(frame->AutosaveSession()->MapFile()), autosaved);
    frame.reset();
    EXPECT_TRUE(fs::is_empty(recovery));
}

TEST_F(DesktopFrameTest, DiscardDeletesALeftoverCopy) {
    // A copy left by a program that is gone: its files without a living lock.
    fs::create_directories(recovery);
    const fs::path left = recovery / "session-1-1-1.str";
    ASSERT_TRUE(WriteRecoveryCopy(SmallMap("Lost"), m_dir / "lost.str", left).ok);
    ui.yesNoAnswers = {false};
    Start(true);
    EXPECT_FALSE(frame->OfferRecovery());
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(doc.systems.empty());
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(RoutesPathFor(left)));
    frame.reset();
    EXPECT_TRUE(fs::is_empty(recovery));
}

}  // namespace
}  // namespace orvane
