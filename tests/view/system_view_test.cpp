// The real view widget inside a system, under a display (Xvfb): picks by click and double
// click, the levels they walk, and the pixels of the Sol system with its textures.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "generators/sol_prototype.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_folder.h"
#include "view/asteroid_field.h"
#include "view/map_view.h"
#include "view/picking.h"
#include "view/system_scene.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// The start angle sets where on its orbit the body begins. Orbit speed is fixed at 10 for every
// test body.
CPlanet Body(const char* name, const char* type, float orbit, float radius, float angle) {
    CPlanet p;
    p.name = name;
    p.type = type;
    p.orbitRadius = orbit;
    p.equatorialRadius = radius;
    p.orbitStartAngle = angle;
    p.orbitSpeed = 10;
    return p;
}

// A main star with a ring; a planet with a moon, a wheel habitat and an asteroid belt, set out
// so that none hides another under a camera tilted by 45 degrees.
CStarSystem TestSystem() {
    // The trailing comments give each body's index and the pick name the tests expect. The first
    // pushed body is index 3, so the fresh system already holds bodies 0 to 2.
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = "Tellus";
    // A ring of 1 gives the main star a ring construct, which the first test picks as body 0.
    s.stars[0].ring = 1;
    s.bodies.push_back(Body("Tellus Prime", "EARTHLIKE", 3, 20000, 0));  // body 3, name 7
    CPlanet moon = Body("Lesser", "BARREN", 0.1f, 5000, 0);              // body 4, name 8
    moon.isMoon = 1;
    s.bodies.push_back(moon);
    s.bodies.push_back(Body("Wheel", "TORUS", 5, 0, 180));  // body 5, name 9
    // Per its comment, orbit 7 and radius 6 make a belt from 6 to 7 AU. The tests add the star's
    // radius to both edges when they rebuild its rocks.
    CPlanet field = Body("Belt", "ASTEROIDS", 7, 6, 0);     // body 6, name 10: 6 to 7 AU
    s.bodies.push_back(field);
    return s;
}

class SystemViewTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        test::EnsureApplication("xcb");
        // The nine textures are copied into the temporary folder, so a test can delete one without
        // touching the generated resources.
        for (const char* file :
             {"mars.bmp", "moon.bmp", "earth_be.bmp", "jupiter.bmp", "neptune.bmp", "waterw3.bmp",
              "waterw.bmp", "earth_fo.bmp", "inferno.bmp"})
            fs::copy_file(fs::path(ORVANE_GENERATED_RES_DIR) / file, m_dir / file);
        CStarSystem sol = CStarSystem::MakeNew();
        ApplySolPrototype(sol);
        // Sol is system 0 and the test system is system 1.
        doc.systems = {sol, TestSystem()};
        view = std::make_unique<CTeskView>();
        view->resize(640, 480);
        view->SetDocument(&doc);
        view->SetTextureFolder(m_dir);
        ViewState& s = view->State();
        // Settings are reset and animation, sound and high quality switched off before
        // ResetAfterLoad, so every later grab draws the scene the test computes positions for.
        s.m_settings = DisplaySettings{};
        s.m_settings.m_bAnimation = false;
        s.m_settings.m_bSoundFX = false;
        s.m_settings.m_bHighQuality = false;
        view->ResetAfterLoad();
        // The window must be exposed before any frame grab or pick.
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override {
        // The view is destroyed before the temporary folder is removed.
        view.reset();
        TempFolderTest::TearDown();
    }

    void Enter(int system) {
        ViewState& s = view->State();
        s.m_nSelection = system;
        // EnterSystem reads the selection, so it must be set first.
        s.EnterSystem(doc);
    }

    // Where a point of the system frame (after star 0's transform) lands in the widget.
    QPoint Projected(const Vec3& point) const {
        const ViewState& s = view->State();
        // Composes the same camera and system-frame matrices and the same projection and widget
        // size the view uses, so a scene point maps to the pixel where it is drawn.
        const QMatrix4x4 mv =
            SystemCameraMatrix(s) *
            SystemFrameMatrix(PlaceStars(s.CurrentSystem(doc), s.m_settings.m_bOverview));
        const QVector3D p =
            ProjectToWindow(mv, ViewProjection(view->width(), view->height()), view->width(),
                            view->height(), {point.x, point.y, point.z});
        return {qRound(p.x()), qRound(p.y())};
    }
    QPoint ProjectedBody(int body) const {
        const ViewState& s = view->State();
        // Uses the whole-system layout when no orbit is open (-1), otherwise the orbit scene
        // around m_nOrbitBody. The point is that layout's centre for the body.
        const auto placed =
            s.m_nOrbitBody == -1
                ? LayoutSystemBodies(s.CurrentSystem(doc), SceneOptionsOf(s))
                : LayoutOrbitScene(s.CurrentSystem(doc), s.m_nOrbitBody, SceneOptionsOf(s));
        for (const BodyPlacement& p : placed)
            if (p.body == body) return Projected(p.centre);
        ADD_FAILURE() << "body " << body << " is not in the scene";
        return {};
    }

    // Mean colour of a small square of a frame around a widget point.
    QColor Mean(const QImage& frame, QPoint at, int half = 1) const {
        // The widget point is scaled by the device pixel ratio because the framebuffer is in
        // device pixels. The square has side 2 * half + 1, so half 1 averages 9 pixels. There is
        // no bounds check, so callers keep points inside the frame.
        const qreal dpr = view->devicePixelRatioF();
        const QPoint c(qRound(at.x() * dpr), qRound(at.y() * dpr));
        int r = 0, g = 0, b = 0, n = 0;
        for (int y = c.y() - half; y <= c.y() + half; ++y)
            for (int x = c.x() - half; x <= c.x() + half; ++x) {
                const QRgb p = frame.pixel(x, y);
                r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
            }
        return QColor(r / n, g / n, b / n);
    }
    // Sum of absolute channel differences, from 0 to 765.
    static int Distance(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    }
    // The margin keeps Mean's square of pixels inside the frame.
    bool Inside(QPoint p, int margin = 8) const {
        return p.x() >= margin && p.y() >= margin && p.x() < view->width() - margin &&
               p.y() < view->height() - margin;
    }

    CTeskDoc doc;
    std::unique_ptr<CTeskView> view;
};

TEST_F(SystemViewTest, EveryKindOfObjectIsPickedUnderItsName) {
    Enter(1);
    ViewState& s = view->State();
    // Pitch 45 matches the tilt the test system was laid out for. Zoom -24 brings the whole system
    // into view.
    s.m_fPitch = 45;
    s.m_fZoom = -24;
    // The drawn belt lies farther out by the star's radius, so its rocks are rebuilt with shifted
    // edges.
    const float r0 = SystemStarRadius(s.CurrentSystem(doc).stars[0]);
    std::vector<Rock> rocks = AsteroidRocks(r0 + 6, r0 + 7, false);
    // The rock nearest the viewer: the belt's front lies before everything else.
    const Rock front = *std::max_element(
        rocks.begin(), rocks.end(), [](auto& a, auto& b) { return a.position.z < b.position.z; });
    struct Case {
        const char* what;
        QPoint at;
        int name;
    };
    const Case cases[] = {
        {"star", Projected({}), StarPickName(0)},
        {"ring construct", Projected({0, r0 + kRingConstructGap + 0.03f, 0.025f}), BodyPickName(0)},
        {"planet", ProjectedBody(3), BodyPickName(3)},
        {"habitat", ProjectedBody(5), BodyPickName(5)},
        {"asteroid rock", Projected(front.position), BodyPickName(6)},
        {"empty space", {5, 5}, PICK_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Margin 0 only checks that the point lies within the widget.
        ASSERT_TRUE(Inside(c.at, 0)) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(view->PickObject(c.at.x(), c.at.y()), c.name);
    }
    // With rocks hidden the belt is four flat disks; the middle of the first one is the field.
    s.m_settings.m_bNoAsteroidRocks = true;
    const auto disks = AsteroidDisks(r0 + 6, r0 + 7);
    // The midpoint of the first disk picks the field. A point 0.01 past the middle of the gap
    // between the first two disks must not.
    const QPoint onDisk = Projected({0, 0, (disks[0][0] + disks[0][1]) / 2});
    EXPECT_EQ(view->PickObject(onDisk.x(), onDisk.y()), BodyPickName(6));
    const QPoint inGap = Projected({0, 0, (disks[0][1] + disks[1][0]) / 2 + 0.01f});
    EXPECT_NE(view->PickObject(inGap.x(), inGap.y()), BodyPickName(6));
}

TEST_F(SystemViewTest, ClicksSelectOrbitAndDoubleClicksOnEmptySpaceGoBackUp) {
    // The map camera is set before entering, so it can be compared after leaving the system.
    const Camera mapCamera{1.5f, -2, -30, 10, 20};
    view->State().SetCamera(mapCamera);
    Enter(1);
    QSignalSpy shown(view.get(), &CTeskView::objectShown);
    view->State().m_fPitch = 45;
    // The system camera is read after the pitch change and compared when the orbit is left.
    const Camera systemCamera = view->State().GetCamera();

    // A single click selects the planet's pick name and emits objectShown exactly once with it.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, ProjectedBody(3));
    EXPECT_EQ(view->State().m_nSelection, BodyPickName(3));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.takeFirst().at(0).toInt(), BodyPickName(3));

    // A double click on the selected planet opens its orbit scene.
    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, ProjectedBody(3));
    EXPECT_EQ(view->State().m_nOrbitBody, 3);

    // In the orbit the moon is drawn; double-clicking it shows it without a new orbit.
    shown.clear();
    // With m_nOrbitBody at 3, ProjectedBody now reads the orbit layout, where the moon is placed.
    const QPoint moon = ProjectedBody(4);
    ASSERT_TRUE(Inside(moon));
    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, moon);
    EXPECT_EQ(view->State().m_nSelection, BodyPickName(4));
    EXPECT_EQ(view->State().m_nOrbitBody, 3);
    // The double click may emit more than once, so only the last signal is checked.
    ASSERT_GE(shown.count(), 1);
    EXPECT_EQ(shown.last().at(0).toInt(), BodyPickName(4));

    // The first double click on empty space leaves the orbit and restores the system camera. The
    // second leaves the system for the map and restores the map camera.
    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view->State().m_nOrbitBody, -1);
    EXPECT_EQ(view->State().m_bMapMode, 0);
    EXPECT_EQ(view->State().GetCamera(), systemCamera);

    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view->State().m_bMapMode, 1);
    EXPECT_EQ(view->State().GetCamera(), mapCamera);
}

TEST_F(SystemViewTest, SolDrawsTheSunAndTexturedPlanetsWhereTheLayoutPutsThem) {
    Enter(0);
    ViewState& s = view->State();
    s.m_fPitch = 30;
    s.m_fZoom = -14;
    // Grabbed with the default settings, textures on.
    const QImage textured = view->grabFramebuffer();
    const QColor sun = Mean(textured, Projected({}), 3);
    EXPECT_GT(sun.red(), 150);
    EXPECT_GT(sun.green(), 150);
    EXPECT_LT(sun.blue(), sun.red() / 2);              // yellow
    EXPECT_LT(Mean(textured, {4, 4}, 3).value(), 10);  // black sky

    // Switching textures off between grabs gives a plain frame to compare against.
    s.m_settings.m_bTextures = false;
    const QImage plain = view->grabFramebuffer();
    // Mercury, Venus, Earth, Mars, Jupiter: lit where the layout puts them, and the texture
    // changes their colour.
    for (int body : {3, 4, 5, 7, 11}) {
        SCOPED_TRACE(s.CurrentSystem(doc).bodies[body].name);
        const QPoint at = ProjectedBody(body);
        ASSERT_TRUE(Inside(at));
        EXPECT_GT(Mean(plain, at, 0).value(), 40);
        EXPECT_GT(Distance(Mean(textured, at, 0), Mean(plain, at, 0)), 30);
    }
}

TEST_F(SystemViewTest, ARemovedTextureShowsOnlyOnceTheSystemIsSelectedAgain) {
    Enter(0);
    ViewState& s = view->State();
    s.m_fPitch = 30;
    s.m_fZoom = -6;
    // Bodies 7 and 5 are Mars and the Earth, as the previous test lists them.
    const QPoint mars = ProjectedBody(7), earth = ProjectedBody(5);
    ASSERT_TRUE(Inside(mars));
    const QImage before = view->grabFramebuffer();
    s.m_settings.m_bTextures = false;
    const QImage plain = view->grabFramebuffer();
    s.m_settings.m_bTextures = true;
    // Mars's texture must visibly change it, otherwise the checks after the file is removed would
    // prove nothing.
    ASSERT_GT(Distance(Mean(before, mars), Mean(plain, mars)), 30);

    fs::remove(m_dir / "mars.bmp");
    // The frames of this selection keep what was read.
    const QImage stale = view->grabFramebuffer();
    EXPECT_LT(Distance(Mean(stale, mars), Mean(before, mars)), 8);

    // The camera is saved and restored around Enter, so mars and earth project to the same pixels
    // as before.
    const Camera camera = s.GetCamera();
    Enter(0);
    s.SetCamera(camera);
    const QImage after = view->grabFramebuffer();
    EXPECT_LT(Distance(Mean(after, mars), Mean(plain, mars)), 8);
    // Other worlds keep their pictures.
    EXPECT_LT(Distance(Mean(after, earth), Mean(before, earth)), 8);
}

TEST_F(SystemViewTest, OverviewRowAndOrbitLeftWhenTheOverviewIsSwitchedOn) {
    Enter(0);
    ViewState& s = view->State();
    // An orbit is open when the overview is switched on, and the toggle must close it.
    s.m_nOrbitBody = 11;
    view->Do(&ViewState::ToggleOverview);
    const QImage frame = view->grabFramebuffer();
    EXPECT_EQ(s.m_nOrbitBody, -1);
    // In the overview these bodies are drawn bright enough and pick under their own names.
    for (int body : {5, 11, 28}) {
        SCOPED_TRACE(s.CurrentSystem(doc).bodies[body].name);
        const QPoint at = ProjectedBody(body);
        ASSERT_TRUE(Inside(at));
        EXPECT_GT(Mean(frame, at, 1).value(), 40);
        EXPECT_EQ(view->PickObject(at.x(), at.y()), BodyPickName(body));
    }
    // The Moon hangs below the Earth.
    const QPoint moon = ProjectedBody(6);
    EXPECT_GT(moon.y(), ProjectedBody(5).y());
    EXPECT_EQ(view->PickObject(moon.x(), moon.y()), BodyPickName(6));
}

TEST_F(SystemViewTest, AnOutstationShowsItsStationTenTimesLarger) {
    CStarSystem post = CStarSystem::MakeNew();
    // Per its comment, this outstation type is a wheel station. The station's name is set on body
    // 0.
    post.stars[0].stellarType = kOutstationBase + 1;  // wheel
    post.bodies[0].name = "Far Post";
    doc.systems.push_back(post);
    Enter(2);
    const QImage frame = view->grabFramebuffer();
    // The torus at radius 0.7 from the centre, seen face on.
    const QPoint rim = Projected({0.7f, 0, 0});
    // The rim is lit and picks name 0, while the corner picks nothing.
    EXPECT_GT(Mean(frame, rim, 1).value(), 30);
    EXPECT_EQ(view->PickObject(rim.x(), rim.y()), 0);
    EXPECT_EQ(view->PickObject(5, 5), PICK_NONE);
}

TEST_F(SystemViewTest, TheStarMapDrawsAndPicksAnOutstationAsItsStationModel) {
    CStarSystem post = CStarSystem::MakeNew();
    post.stars[0].stellarType = kOutstationBase + 2;  // spine station along +x
    post.stars[0].x = 20;
    post.bodies[0].name = "Spine Post";
    doc.systems.push_back(post);
    doc.Changed();
    ViewState& s = view->State();
    // Grid and text are off, so the brightness sampled near the station comes from the station
    // model only.
    s.m_settings.m_bGrid = false;
    s.m_settings.m_bText = false;
    s.m_fPanX = -10;
    s.m_fZoom = -2;
    auto at = [&](float dx) {
        // Projects the map point 10 + dx on the x axis with the map's model-view, which the test
        // treats as the station's centre.
        const QVector3D p =
            ProjectToWindow(MapModelView(s, doc), ViewProjection(view->width(), view->height()),
                            view->width(), view->height(), {10 + dx, 0, 0});
        return QPoint(qRound(p.x()), qRound(p.y()));
    };
    const QImage frame = view->grabFramebuffer();
    // Along the spine, beyond where the sphere station would end.
    EXPECT_GT(Mean(frame, at(0.12f), 1).value(), 30);
    // The pick returns 2, the index the pushed system takes after Sol and the test system.
    EXPECT_EQ(view->PickObject(at(0.12f).x(), at(0.12f).y()), 2);
    // Nothing on the other side.
    EXPECT_LT(Mean(frame, at(-0.12f), 1).value(), 10);
}

}  // namespace
}  // namespace orvane
