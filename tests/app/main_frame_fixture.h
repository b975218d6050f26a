#pragma once

// The real main window under a display (Xvfb), on a sample map, with the scripted Ui: the
// fixture of the window tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/main_frame.h"
#include "app/preferences.h"
#include "generators/random_source.h"
#include "model/settings_files.h"
#include "model/star_map_file.h"
#include "tests/support/bodies.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"
#include "view/map_view.h"
#include "view/picking.h"

namespace orvane {

// Lets a failing check name the command it ran.
inline std::ostream& operator<<(std::ostream& out, CommandId id) {
    return out << static_cast<int>(id);
}

namespace fs = std::filesystem;
using test::ScriptedUi;

inline CStarSystem MakeSystem(const char* name, float x) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].starName = std::string(name) + " A";
    s.stars[0].x = x;
    return s;
}

inline CPlanet MakeBody(const char* name, const char* type, int isMoon = 0) {
    CPlanet b = test::Body(name, type, isMoon);
    b.orbitRadius = 1;
    return b;
}

// Two systems, the first with a companion, a construct, a planet with two moons (one of them a
// station), an asteroid field and a station; one route.
inline CTeskDoc SampleDoc() {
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
    QAction* Menu(CommandId id) {
        QAction* action = frame->MenuAction(id);
        EXPECT_NE(action, nullptr) << id;
        return action;
    }
    void Run(CommandId id) { Menu(id)->trigger(); }
    // Opens every menu's state refresh, as showing it would.
    void RefreshMenus() {
        for (QAction* top : frame->menuBar()->actions())
            if (QMenu* menu = top->menu()) emit menu->aboutToShow();
    }
    DisplaySettings SettingsOnDisk() {
        DisplaySettings read;
        EXPECT_TRUE(ReadSettings(folder, read).ok);
        Preferences(folder).ReadKeptSwitches(read);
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
    // Every system of the map lands inside the view with the current camera.
    void ExpectEverySystemInView(const std::string& when) {
        CTeskView* view = frame->View();
        const QMatrix4x4 mv = MapModelView(State(), doc);
        const QMatrix4x4 projection = ViewProjection(view->width(), view->height());
        for (const CStarSystem& s : doc.systems) {
            const CStar& star = s.stars[0];
            const QVector3D at =
                ProjectToWindow(mv, projection, view->width(), view->height(),
                                {kMapScale * star.x, kMapScale * star.y, kMapScale * star.z});
            EXPECT_TRUE(at.x() >= 0 && at.x() <= view->width() && at.y() >= 0 &&
                        at.y() <= view->height())
                << when << ": " << s.DisplayName() << " lands at (" << at.x() << ", " << at.y()
                << ") in a view of " << view->width() << " x " << view->height();
        }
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

}  // namespace orvane
