// The real main window under a display (Xvfb): menus, accelerator keys, file commands and
// their questions, removals, and the settings file every switch rewrites.

#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/com_view.h"
#include "app/starmap_generator_dialog.h"
#include "generators/sol_prototype.h"
#include "model/settings_files.h"
#include "model/star_map_file.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"
#include "view/picking.h"
#include "view/system_scene.h"
#include "view/tesk_view.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;

CStarSystem MakeSystem(const char* name, float x) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].starName = std::string(name) + " A";
    s.stars[0].x = x;
    return s;
}

CPlanet MakeBody(const char* name, const char* type, int isMoon = 0) {
    CPlanet b;
    b.name = name;
    b.type = type;
    b.isMoon = isMoon;
    b.orbitRadius = 1;
    return b;
}

// Two systems, the first with a companion, a construct, a planet with two moons (one of them a
// station), an asteroid field and a station; one route.
CTeskDoc SampleDoc() {
    CTeskDoc doc;
    CStarSystem a = MakeSystem("Alpha", -5);
    a.stars[1].stellarType = 3;
    a.stars[1].spectralClass = 'K';
    a.stars[1].starName = "Alpha B";
    a.stars[0].ring = 1;
    a.bodies[0].name = "Alpha Ring";
    a.bodies.push_back(MakeBody("Belt", "ASTEROIDS"));      // 3
    a.bodies.push_back(MakeBody("Dock", "TORUS"));          // 4
    a.bodies.push_back(MakeBody("Prime", "EARTHLIKE"));     // 5
    a.bodies.push_back(MakeBody("Moonbase", "SPHERE", 1));  // 6
    a.bodies.push_back(MakeBody("Selene", "BARREN", 1));    // 7
    doc.systems.push_back(a);
    doc.systems.push_back(MakeSystem("Beta", 5));
    CRoute r;
    r.name = "Alpha - Beta";
    doc.routes.push_back(r);
    return doc;
}

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication("xcb");
        folder = fs::temp_directory_path() /
                 ("orvane_frame_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Sounds on, so that the tests see what the user would hear.
        DisplaySettings settings;
        settings.m_bSoundFX = true;
        settings.m_bAnimation = false;
        ASSERT_TRUE(WriteSettings(folder, settings).ok);
        ASSERT_TRUE(WriteSpecial(folder, settings).ok);
        Start();
    }
    void TearDown() override {
        if (frame) frame->setAttribute(Qt::WA_DeleteOnClose, false);
        frame.reset();
        fs::remove_all(folder);
    }

    void Start() {
        frame = std::make_unique<CMainFrame>(doc, ui, random, folder);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void Restart() {
        frame.reset();
        Start();
    }

    ViewState& State() { return frame->State(); }
    QAction* Menu(int id) {
        QAction* action = frame->MenuAction(id);
        EXPECT_NE(action, nullptr) << id;
        return action;
    }
    void Run(int id) { Menu(id)->trigger(); }
    // Opens every menu's state refresh, as showing it would.
    void RefreshMenus() {
        for (QAction* top : frame->menuBar()->actions())
            if (QMenu* menu = top->menu()) emit menu->aboutToShow();
    }
    DisplaySettings SettingsOnDisk() {
        DisplaySettings read;
        EXPECT_TRUE(ReadSettings(folder, read).ok);
        return read;
    }
    fs::path WriteMap(const char* name, const CTeskDoc& content) {
        const fs::path path = folder / name;
        EXPECT_TRUE(WriteStarMap(content, path).ok);
        return path;
    }
    void LoadSample() {
        doc = SampleDoc();
        frame->View()->ResetAfterLoad();
    }
    // Runs `action` on the next modal dialog once it is up.
    void WhenModal(std::function<void(QWidget*)> action) {
        QTimer::singleShot(0, [action] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            action(modal);
        });
    }

    fs::path folder;
    CTeskDoc doc;
    ScriptedUi ui;
    SeededRandomSource random{11};
    std::unique_ptr<CMainFrame> frame;
};

// Every Settings switch, by menu item and (where it has one) by key: the flag flips, the check
// mark follows it, "setting.ini" holds the new value, and a click sounds.
struct SwitchRow {
    int menuId;
    Qt::Key key;  // Qt::Key_unknown: no key
    bool DisplaySettings::*flag;
    bool checkedWhenOff;
};
const SwitchRow kSwitches[] = {
    {32816, Qt::Key_T, &DisplaySettings::m_bTextures, false},
    {32798, Qt::Key_Tab, &DisplaySettings::m_bAnimation, false},
    {32819, Qt::Key_R, &DisplaySettings::m_bDrawRings, false},
    {32820, Qt::Key_unknown, &DisplaySettings::m_bNoAsteroidRocks, true},
    {32821, Qt::Key_G, &DisplaySettings::m_bGrid, false},
    {32860, Qt::Key_unknown, &DisplaySettings::m_bLargeGrid, false},
    {32828, Qt::Key_O, &DisplaySettings::m_bOverview, false},
    {32837, Qt::Key_unknown, &DisplaySettings::m_bCentricView, false},
    {32883, Qt::Key_unknown, &DisplaySettings::m_b2DMap, false},
    {32886, Qt::Key_unknown, &DisplaySettings::m_bBlackAndWhite, false},
    {32838, Qt::Key_unknown, &DisplaySettings::m_bText, false},
    {32884, Qt::Key_unknown, &DisplaySettings::m_bLabelAll, false},
    {32872, Qt::Key_unknown, &DisplaySettings::m_bDisplayRoutes, false},
    {32877, Qt::Key_unknown, &DisplaySettings::m_bRouteText, false},
    {32885, Qt::Key_unknown, &DisplaySettings::m_bViewZAxis, false},
};

TEST_F(MainFrameTest, EverySwitchFlipsItsFlagMarksItAndRewritesTheSettings) {
    for (const SwitchRow& row : kSwitches) {
        for (bool byKey : {false, true}) {
            if (byKey && row.key == Qt::Key_unknown) continue;
            SCOPED_TRACE(Menu(row.menuId)->text().toStdString() + (byKey ? " by key" : ""));
            const bool before = State().m_settings.*row.flag;
            ui.sounds.clear();
            if (byKey)
                QTest::keyClick(frame->View(), row.key);
            else
                Run(row.menuId);
            EXPECT_EQ(State().m_settings.*row.flag, !before);
            EXPECT_EQ(SettingsOnDisk(), State().m_settings);
            RefreshMenus();
            EXPECT_EQ(Menu(row.menuId)->isChecked(), !before != row.checkedWhenOff);
            EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Click});
            EXPECT_EQ(State().m_bReady, 1);
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainFrameTest, FlagsSurviveARestart) {
    Run(32821);  // grid
    Run(32884);  // label all
    Run(32820);  // asteroid rocks (stored inverted)
    const DisplaySettings changed = State().m_settings;
    Restart();
    EXPECT_EQ(State().m_settings, changed);
}

TEST_F(MainFrameTest, HighQualityAndSoundSwitchesSayAndPlayWhatTheyShould) {
    const bool hq = State().m_settings.m_bHighQuality;
    Run(32882);
    EXPECT_EQ(ui.LastMessage(), hq ? "Standard graphic quality for best performance."
                                   : "Warning, performance might suffer due to heavy graphics.");
    EXPECT_EQ(SettingsOnDisk().m_bHighQuality, !hq);

    ui.sounds.clear();
    Run(32823);  // sound off: nothing plays, not even the switch's own click
    EXPECT_FALSE(State().m_settings.m_bSoundFX);
    EXPECT_FALSE(SettingsOnDisk().m_bSoundFX);
    Run(32791);
    QTest::keyClick(frame->View(), Qt::Key_G);
    EXPECT_TRUE(ui.sounds.empty());
    Run(32823);  // back on: its click plays
    EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Click});
}

// Movement, zoom and turn keys and menu items: which camera value moves by how much.
struct CameraRow {
    int menuId;  // 0: key only
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    float ViewState::*field;
    float delta;
};
const CameraRow kCameraRows[] = {
    {32791, Qt::Key_Left, Qt::NoModifier, &ViewState::m_fPanX, 0.5f},
    {32792, Qt::Key_Right, Qt::NoModifier, &ViewState::m_fPanX, -0.5f},
    {32793, Qt::Key_Up, Qt::NoModifier, &ViewState::m_fPanY, -0.5f},
    {32794, Qt::Key_Down, Qt::NoModifier, &ViewState::m_fPanY, 0.5f},
    {0, Qt::Key_Left, Qt::ControlModifier, &ViewState::m_fPanX, 5},
    {0, Qt::Key_Right, Qt::ControlModifier, &ViewState::m_fPanX, -5},
    {0, Qt::Key_Up, Qt::ControlModifier, &ViewState::m_fPanY, -5},
    {0, Qt::Key_Down, Qt::ControlModifier, &ViewState::m_fPanY, 5},
    {32795, Qt::Key_Up, Qt::ShiftModifier, &ViewState::m_fZoom, 0.5f},
    {32796, Qt::Key_Down, Qt::ShiftModifier, &ViewState::m_fZoom, -0.5f},
    {0, Qt::Key_Plus, Qt::KeypadModifier, &ViewState::m_fZoom, 0.5f},
    {0, Qt::Key_Minus, Qt::KeypadModifier, &ViewState::m_fZoom, -0.5f},
    {32808, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, &ViewState::m_fZoom, 7},
    {32809, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, &ViewState::m_fZoom, -7},
    {0, Qt::Key_W, Qt::NoModifier, &ViewState::m_fTurn, 45},
    {0, Qt::Key_Q, Qt::NoModifier, &ViewState::m_fTurn, -45},
    {0, Qt::Key_D, Qt::NoModifier, &ViewState::m_fPitch, 45},
    {0, Qt::Key_E, Qt::NoModifier, &ViewState::m_fPitch, -45},
};

TEST_F(MainFrameTest, MovementKeysAndMenuItemsMoveTheCamera) {
    for (const CameraRow& row : kCameraRows) {
        SCOPED_TRACE(QKeySequence(row.key | row.modifiers).toString().toStdString());
        float before = State().*row.field;
        QTest::keyClick(frame->View(), row.key, row.modifiers);
        EXPECT_FLOAT_EQ(State().*row.field, before + row.delta);
        if (row.menuId) {
            before = State().*row.field;
            Run(row.menuId);
            EXPECT_FLOAT_EQ(State().*row.field, before + row.delta);
        }
    }
    // Space and "D&efault View" both reset the camera.
    QTest::keyClick(frame->View(), Qt::Key_Space);
    EXPECT_EQ(State().GetCamera(), kStandardCamera);
    QTest::keyClick(frame->View(), Qt::Key_Left);
    Run(32797);
    EXPECT_EQ(State().GetCamera(), kStandardCamera);
}

TEST_F(MainFrameTest, MenuTextsAndAlwaysGreyedItems) {
    QStringList titles;
    for (QAction* top : frame->menuBar()->actions()) titles << top->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "Se&ttings", "&Actions", "&Search", "&Guide",
                                   "S&ound", "S&pecial", "&Help"}));
    EXPECT_EQ(Menu(57607)->text(), "&Print...\tCtrl+P");
    RefreshMenus();
    for (int id : {32845, 32846, 32847, 32848, 32857}) EXPECT_FALSE(Menu(id)->isEnabled()) << id;
    for (int id : {32790, 32788, 32787, 32873, 32780, 32875, 32876, 32864, 32826, 57664})
        EXPECT_TRUE(Menu(id)->isEnabled()) << id;
    // Ctrl+P has no key: pressing it changes nothing and asks nothing.
    QTest::keyClick(frame->View(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainFrameTest, NewAsksOnlyWhenModifiedAndNoKeepsTheMap) {
    LoadSample();
    ui.ClearRecords();
    Run(32790);  // unmodified: no question
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(doc.systems.empty());
    EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Click});

    LoadSample();
    doc.SetModifiedFlag();
    ui.yesNoAnswers = {false};
    QTest::keyClick(frame->View(), Qt::Key_N, Qt::ControlModifier);  // same as the menu item
    EXPECT_EQ(ui.questions.back(), "Start new starmap, discarding any unsaved changes?");
    EXPECT_EQ(doc.systems.size(), 2u);
    EXPECT_TRUE(doc.IsModified());

    State().m_fZoom = -40;
    State().m_MapBox.maxX = 3;
    ui.yesNoAnswers = {true};
    Run(32790);
    EXPECT_TRUE(doc.systems.empty());
    EXPECT_TRUE(doc.routes.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(State().GetCamera(), kStandardCamera);
    EXPECT_EQ(State().m_MapBox, MapBox{});
    EXPECT_EQ(State().m_nSelection, PICK_NONE);
}

TEST_F(MainFrameTest, OpenReadsTheChosenMapAndShowsItsName) {
    const fs::path path = WriteMap("sample.str", SampleDoc());
    ui.fileAnswers = {path};
    QTest::keyClick(frame->View(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].filter, "star system file (*.str)|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.fileDialogs[0].defaultExtension, "str");
    EXPECT_EQ(ui.fileDialogs[0].initialName, "*.str");
    EXPECT_EQ(doc.systems.size(), 2u);
    EXPECT_EQ(doc.routes.size(), 1u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame->windowTitle(), "sample.str[*]");
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_EQ(State().m_bReady, 1);

    // A modified map asks first; No stops before the file dialog.
    doc.SetModifiedFlag();
    ui.yesNoAnswers = {false};
    Run(32788);
    EXPECT_EQ(ui.questions.back(), "Load new starmap, discarding any unsaved changes?");
    EXPECT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(State().m_bReady, 1);
}

TEST_F(MainFrameTest, AMapThatCannotBeReadLeavesTheMapAndSaysWhy) {
    LoadSample();
    const fs::path missing = folder / "missing.str";
    ui.fileAnswers = {missing};
    Run(32788);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("missing.str"), std::string::npos) << ui.messages[0];
    EXPECT_EQ(doc.systems.size(), 2u);
    EXPECT_EQ(frame->windowTitle(), "Tesk[*]");
}

TEST_F(MainFrameTest, AMalformedMapLoadsWhatWasReadAndListsTheProblems) {
    const fs::path path = WriteMap("damaged.str", SampleDoc());
    {
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << "this/is/not/a/system\r\n";
    }
    ui.fileAnswers = {path};
    Run(32788);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("damaged.str"), std::string::npos) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find("line "), std::string::npos) << ui.messages[0];
    EXPECT_GE(doc.systems.size(), 2u);
}

TEST_F(MainFrameTest, SaveWritesTheMapAndAFailedSaveKeepsItModified) {
    LoadSample();
    doc.SetModifiedFlag();
    ui.ClearRecords();
    const fs::path path = folder / "saved.str";
    ui.fileAnswers = {path};
    QTest::keyClick(frame->View(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui.fileDialogs[0].overwritePrompt);
    EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Save});
    EXPECT_FALSE(doc.IsModified());
    CTeskDoc reread;
    ASSERT_TRUE(ReadStarMap(reread, path).ok);
    EXPECT_EQ(reread.systems.size(), 2u);
    EXPECT_EQ(reread.routes.size(), 1u);
    EXPECT_EQ(frame->windowTitle(), "saved.str[*]");

    doc.SetModifiedFlag();
    ui.fileAnswers = {folder / "no such folder" / "x.str"};
    Run(32787);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("x.str"), std::string::npos) << ui.messages[0];
    EXPECT_TRUE(doc.IsModified());

    ui.fileAnswers = {std::nullopt};  // cancelled
    Run(32787);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MainFrameTest, ClosingWithChangesOffersSaveDiscardCancel) {
    LoadSample();
    doc.SetModifiedFlag();
    ui.saveAnswers = {SaveChoice::Cancel};
    Run(57665);  // E&xit
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(ui.questions.size(), 1u);

    const fs::path path = folder / "kept.str";
    ui.saveAnswers = {SaveChoice::Save};
    ui.fileAnswers = {path};
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(fs::exists(path));

    Start();
    doc.SetModifiedFlag();
    ui.saveAnswers = {SaveChoice::Discard};
    EXPECT_TRUE(frame->close());
}

// "&Remove Selected Object" for every kind of selection: the question, and what is left.
struct RemovalRow {
    const char* what;
    int selection;  // PICK_NONE: on the star map with system 0 selected
    const char* question;
    std::function<void(const CTeskDoc&)> check;
};

TEST_F(MainFrameTest, RemoveSelectedObjectForEveryKindOfSelection) {
    const std::vector<RemovalRow> rows = {
        {"companion", 1, "Delete star, Alpha B ?",
         [](const CTeskDoc& d) {
             EXPECT_EQ(d.systems[0].stars[1].stellarType, 0);
             EXPECT_EQ(d.systems[0].stars[1].spectralClass, '0');
         }},
        {"construct", 4, "Remove Giant Construct, Alpha Ring ?",
         [](const CTeskDoc& d) {
             EXPECT_FALSE(d.systems[0].stars[0].HasConstruct());
             EXPECT_EQ(d.systems[0].bodies.size(), 8u);
         }},
        {"field", 7, "Delete asteroid field, Belt ?",
         [](const CTeskDoc& d) { EXPECT_EQ(d.systems[0].bodies[3].name, "Dock"); }},
        {"station", 8, "Delete station, Dock ?",
         [](const CTeskDoc& d) { EXPECT_EQ(d.systems[0].bodies[4].name, "Prime"); }},
        {"planet with its moons", 9, "Delete planet, Prime ?",
         [](const CTeskDoc& d) { EXPECT_EQ(d.systems[0].bodies.size(), 5u); }},
        {"orbiting station", 10, "Delete orbiting station, Moonbase ?",
         [](const CTeskDoc& d) {
             EXPECT_EQ(d.systems[0].bodies.size(), 7u);
             EXPECT_EQ(d.systems[0].bodies[6].name, "Selene");
         }},
        {"moon", 11, "Delete moon, Selene ?",
         [](const CTeskDoc& d) {
             EXPECT_EQ(d.systems[0].bodies.size(), 7u);
             EXPECT_EQ(d.systems[0].bodies[6].name, "Moonbase");
         }},
        {"system from the map", PICK_NONE, "Delete system, Alpha ?",
         [](const CTeskDoc& d) {
             ASSERT_EQ(d.systems.size(), 1u);
             EXPECT_EQ(d.systems[0].stars[0].systemName, "Beta");
         }},
        {"system by its main star", 0, "Delete system, Alpha ?",
         [](const CTeskDoc& d) { EXPECT_EQ(d.systems.size(), 1u); }},
    };
    for (const RemovalRow& row : rows) {
        SCOPED_TRACE(row.what);
        for (bool yes : {false, true}) {
            LoadSample();
            State().m_nSelection = 0;
            if (row.selection != PICK_NONE) {
                State().EnterSystem(doc);
                State().m_nSelection = row.selection;
            }
            const bool inside = !State().m_bMapMode;
            ui.ClearRecords();
            ui.yesNoAnswers = {yes};
            Run(32780);
            ASSERT_EQ(ui.questions.size(), 1u);
            EXPECT_EQ(ui.questions[0], row.question);
            if (!yes) {
                EXPECT_EQ(doc.systems[0].bodies.size(), 8u);
                EXPECT_EQ(doc.systems.size(), 2u);
                EXPECT_FALSE(doc.IsModified());
                continue;
            }
            row.check(doc);
            EXPECT_TRUE(doc.IsModified());
            EXPECT_EQ(State().m_nSelection, PICK_NONE);
            EXPECT_TRUE(frame->InfoPanel()->Content().groups.empty());
            if (row.selection == 0) EXPECT_EQ(State().m_bMapMode, 1);  // back on the map
            if (inside && row.selection != 0)
                EXPECT_EQ(State().m_System.bodies.size(), doc.systems[0].bodies.size());
            EXPECT_EQ(State().m_bReady, 1);
        }
    }
    State().m_nSelection = PICK_NONE;
    ui.ClearRecords();
    Run(32780);
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "You must select a system, star, planet or moon for removal."});
}

TEST_F(MainFrameTest, ThePanelFollowsTheViewsSelection) {
    LoadSample();
    State().Click(doc, 1);  // Beta on the map
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Beta A");
    State().m_nSelection = 0;
    State().EnterSystem(doc);
    EXPECT_EQ(frame->InfoPanel()->Content().subtitle, "Alpha - system");
    State().Click(doc, 9);  // the planet
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Prime");
    State().Click(doc, 1);  // the companion star
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Alpha B");
    Run(32790);  // New clears it
    EXPECT_TRUE(frame->InfoPanel()->Content().groups.empty());
}

TEST_F(MainFrameTest, ClicksInsideASystemShowWhatIsUnderTheMouseInThePanel) {
    CStarSystem sol = CStarSystem::MakeNew();
    ApplySolPrototype(sol);
    doc.systems = {sol};
    frame->View()->ResetAfterLoad();
    State().m_nSelection = 0;
    State().EnterSystem(doc);
    State().m_fPitch = 45;
    CTeskView* view = frame->View();
    auto projected = [&](int body) {
        const ViewState& s = State();
        for (const BodyPlacement& p : LayoutSystemBodies(s.m_System, SceneOptionsOf(s)))
            if (p.body == body) {
                const QVector3D at = ProjectToWindow(
                    SystemCameraMatrix(s) * SystemFrameMatrix(PlaceStars(s.m_System, false)),
                    ViewProjection(view->width(), view->height()), view->width(), view->height(),
                    {p.centre.x, p.centre.y, p.centre.z});
                return QPoint(qRound(at.x()), qRound(at.y()));
            }
        return QPoint();
    };
    QTest::mouseClick(view, Qt::LeftButton, {}, projected(5));
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Earth");
    QTest::mouseClick(view, Qt::LeftButton, {}, projected(7));
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Mars");
    QTest::mouseDClick(view, Qt::LeftButton, {}, projected(5));
    EXPECT_EQ(State().m_nOrbitBody, 5);
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(State().m_bMapMode, 1);
    EXPECT_EQ(frame->InfoPanel()->Content().subtitle, "Sol - system");
}

TEST_F(MainFrameTest, RemoveAllRoutesAsksFirst) {
    LoadSample();
    ui.yesNoAnswers = {false, true};
    Run(32875);
    EXPECT_EQ(ui.questions.back(), "Delete all routes?");
    EXPECT_EQ(doc.routes.size(), 1u);
    Run(32875);
    EXPECT_TRUE(doc.routes.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(frame->isWindowModified());
}

TEST_F(MainFrameTest, GenerateStarmapReplacesTheMapThroughItsDialog) {
    LoadSample();
    State().m_nSelection = 1;
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<StarmapGeneratorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("minStars")->setText("30");
        dialog->findChild<QLineEdit*>("maxStars")->setText("20");
        dialog->findChild<QPushButton*>("generateButton")->click();  // refused, stays open
        dialog->findChild<QLineEdit*>("maxStars")->setText("30");
        dialog->findChild<QPushButton*>("generateButton")->click();
    });
    Run(32873);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Max must be larger or equal to minimum."});
    EXPECT_EQ(doc.systems.size(), 30u);
    EXPECT_TRUE(doc.routes.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(State().m_nSelection, PICK_NONE);
    EXPECT_EQ(State().m_bReady, 1);
}

// The view's scale dialogs, opened from the menu: their files are rewritten whether the
// dialog was confirmed or cancelled, and the view draws again afterwards.
TEST_F(MainFrameTest, ScaleDialogsRewriteTheirFiles) {
    struct Row {
        int menuId;
        const char* file;
        const char* typed;  // nullptr: cancel
        std::function<void(const DisplaySettings&)> check;
    };
    const Row rows[] = {
        {32876, "setting.ini", "15",
         [](const DisplaySettings& s) { EXPECT_FLOAT_EQ(s.m_fTextSize, 1.5f); }},
        {32876, "setting.ini", nullptr,
         [](const DisplaySettings& s) { EXPECT_FLOAT_EQ(s.m_fTextSize, 1.5f); }},
        {32864, "special.ini", "50",
         [](const DisplaySettings& s) { EXPECT_FLOAT_EQ(s.m_fGasGiantScale, 0.5f); }},
        {32864, "special.ini", nullptr,
         [](const DisplaySettings& s) { EXPECT_FLOAT_EQ(s.m_fGasGiantScale, 0.5f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + (row.typed ? " confirmed" : " cancelled"));
        fs::remove(folder / row.file);
        const char* typed = row.typed;
        WhenModal([typed](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (!typed) return dialog->reject();
            dialog->findChild<QLineEdit*>()->setText(typed);
            dialog->accept();
        });
        Run(row.menuId);
        EXPECT_TRUE(fs::exists(folder / row.file));
        row.check(SettingsOnDisk());
        EXPECT_EQ(State().m_bReady, 1);
    }
}

TEST_F(MainFrameTest, F6MovesTheFocusBetweenThePanes) {
    frame->View()->setFocus();
    QTest::keyClick(frame->View(), Qt::Key_F6);
    EXPECT_TRUE(frame->InfoPanel()->hasFocus());
    QTest::keyClick(frame->InfoPanel(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(frame->View()->hasFocus());
}

TEST_F(MainFrameTest, AboutBoxAndHelpWindow) {
    WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Orvane");
        modal->findChild<QPushButton*>("okButton")->click();
    });
    Run(57664);
    EXPECT_EQ(State().m_bReady, 1);

    QTest::keyClick(frame->View(), Qt::Key_F1);
    QWidget* help = frame->findChild<QWidget*>("helpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

}  // namespace
}  // namespace orvane
