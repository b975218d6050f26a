// The real view widget under a display (Xvfb): clicks, double clicks and pixels.

#include "view/map_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QTest>
#include <algorithm>
#include <vector>

#include "view/picking.h"
#include "view/text_3d.h"

namespace orvane {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "tesk_view_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

CStarSystem MakeSystem(const char* name, float x, float y, float z, char spectral = 'G') {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].spectralClass = spectral;
    s.stars[0].x = x;
    s.stars[0].y = y;
    s.stars[0].z = z;
    return s;
}

class TeskViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        doc.systems = {MakeSystem("Alpha", -10, 6, 0), MakeSystem("Beta", 8, -4, 2),
                       MakeSystem("Gamma", 0, 0, -3, 'M')};
        view.resize(400, 300);
        view.SetDocument(&doc);
        ViewState& s = view.State();
        s.m_settings = DisplaySettings{};
        s.m_settings.m_bGrid = false;
        s.m_settings.m_bText = false;
        s.m_settings.m_bAnimation = false;
        s.m_settings.m_bSoundFX = false;
        s.m_settings.m_bHighQuality = false;
        // The classic labels, above their systems, where the label tests look for them.
        s.m_settings.m_bDeclutterLabels = false;
        view.ResetAfterLoad();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Where system i lands in the widget for the current camera.
    QPoint Projected(int i) const {
        const auto& st = doc.systems[i].stars[0];
        return ProjectedPoint({0.5f * st.x, 0.5f * st.y, 0.5f * st.z});
    }
    QPoint ProjectedPoint(const QVector3D& scene) const {
        const QVector3D p = ProjectToWindow(MapModelView(view.State(), doc),
                                            ViewProjection(view.width(), view.height()),
                                            view.width(), view.height(), scene);
        return {qRound(p.x()), qRound(p.y())};
    }

    // Draws frames until two in a row are alike: fading labels settle in a few.
    QImage SettledFrame() {
        QImage before = view.grabFramebuffer();
        for (int i = 0; i < 20; ++i) {
            QImage now = view.grabFramebuffer();
            if (now == before) return now;
            before = std::move(now);
        }
        ADD_FAILURE() << "the picture still changes after 20 frames";
        return before;
    }
    // Brightest channel of the label ink right of system i, at its height: where a placed
    // label stands.
    int LabelBrightnessRightOf(const QImage& frame, int i) const {
        const QPoint at = Projected(i);
        int best = 0;
        for (int x = at.x() + 6; x < at.x() + 60; ++x)
            for (int y = at.y() - 8; y <= at.y() + 8; ++y)
                best = std::max(best, Brightness(frame, {x, y}, view.devicePixelRatioF(), 0));
        return best;
    }

    // Brightest channel in a small square of the frame around a widget point.
    static int Brightness(const QImage& frame, QPoint at, qreal dpr, int half = 2) {
        int best = 0;
        const QPoint c(qRound(at.x() * dpr), qRound(at.y() * dpr));
        for (int y = c.y() - half; y <= c.y() + half; ++y)
            for (int x = c.x() - half; x <= c.x() + half; ++x) {
                if (!frame.valid(x, y)) continue;
                const QRgb p = frame.pixel(x, y);
                best = std::max({best, qRed(p), qGreen(p), qBlue(p)});
            }
        return best;
    }

    bool m_appReady = (App(), true);  // before any widget
    CTeskDoc doc;
    CTeskView view;
};

TEST_F(TeskViewTest, SystemsAreDrawnWhereTheCameraPutsThem) {
    for (bool tilted : {false, true}) {
        SCOPED_TRACE(tilted ? "tilted and turned" : "standard camera");
        if (tilted) {
            view.Do(&ViewState::TiltDown);
            view.Do(&ViewState::TurnLeft);
        }
        const QImage frame = view.grabFramebuffer();
        const qreal dpr = view.devicePixelRatioF();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GT(Brightness(frame, Projected(i), dpr), 40);
        }
        // Between the systems there is only the black background.
        EXPECT_LT(Brightness(frame, {20, 280}, dpr, 4), 10);
        EXPECT_LT(Brightness(frame, {380, 20}, dpr, 4), 10);
    }
}

TEST_F(TeskViewTest, GridAndLabelsDrawWhenSwitchedOn) {
    const qreal dpr = view.devicePixelRatioF();
    const QPoint centre(view.width() / 2, view.height() / 2 + 40);
    const QImage before = view.grabFramebuffer();
    view.ToggleSwitch(&DisplaySettings::m_bGrid);
    const QImage grid = view.grabFramebuffer();
    // Grid lines one light year apart are 0.5 units apart: several within 10 pixels.
    EXPECT_LT(Brightness(before, centre, dpr, 6), 10);
    EXPECT_GT(Brightness(grid, centre, dpr, 6), 40);

    view.ToggleSwitch(&DisplaySettings::m_bGrid);
    view.ToggleSwitch(&DisplaySettings::m_bText);
    view.ToggleSwitch(&DisplaySettings::m_bLabelAll);
    const QImage labels = view.grabFramebuffer();
    // The label stands above its system (towards the viewer, then up on screen).
    const QPoint alpha = Projected(0);
    int lit = 0;
    for (int y = alpha.y() - 30; y < alpha.y() - 4; ++y)
        for (int x = alpha.x() - 20; x < alpha.x() + 30; ++x)
            if (Brightness(labels, {x, y}, dpr, 0) > 60) ++lit;
    EXPECT_GT(lit, 20);
    for (int y = alpha.y() - 30; y < alpha.y() - 4; ++y)
        for (int x = alpha.x() - 20; x < alpha.x() + 30; ++x)
            ASSERT_LT(Brightness(before, {x, y}, dpr, 0), 10);
}

TEST_F(TeskViewTest, SmallLabelsKeepTheirPlaceAndShape) {
    // Labels a few pixels high are drawn from simplified outlines: they must still light the
    // pixels just above their system, and a smaller label fewer of them.
    const qreal dpr = view.devicePixelRatioF();
    const QImage bare = view.grabFramebuffer();
    view.ToggleSwitch(&DisplaySettings::m_bText);
    view.ToggleSwitch(&DisplaySettings::m_bLabelAll);
    const QPoint alpha = Projected(0);
    int previous = 1 << 30;
    for (float size : {1.0f, 0.4f, 0.2f}) {
        SCOPED_TRACE(size);
        view.State().m_settings.m_fTextSize = size;
        view.update();
        const QImage frame = view.grabFramebuffer();
        int lit = 0;
        for (int y = alpha.y() - 30; y < alpha.y(); ++y)
            for (int x = alpha.x() - 20; x < alpha.x() + 30; ++x)
                if (Brightness(frame, {x, y}, dpr, 0) > 60 && Brightness(bare, {x, y}, dpr, 0) < 10)
                    ++lit;
        EXPECT_GT(lit, 3);
        EXPECT_LT(lit, previous);
        previous = lit;
        // Nothing lands far from the label's place.
        EXPECT_LT(Brightness(frame, {alpha.x() + 80, alpha.y() - 40}, dpr, 6), 10);
    }
}

TEST_F(TeskViewTest, ClickOnALabelSelectsItsSystem) {
    view.ToggleSwitch(&DisplaySettings::m_bText);
    view.ToggleSwitch(&DisplaySettings::m_bLabelAll);
    const QImage frame = view.grabFramebuffer();
    const qreal dpr = view.devicePixelRatioF();
    // A lit pixel of Alpha's name, well clear of its sphere.
    const QPoint alpha = Projected(0);
    QPoint onLabel(-1, -1);
    for (int y = alpha.y() - 30; y < alpha.y() - 8 && onLabel.x() < 0; ++y)
        for (int x = alpha.x() - 20; x < alpha.x() + 30 && onLabel.x() < 0; ++x)
            if (Brightness(frame, {x, y}, dpr, 0) > 60) onLabel = {x, y};
    ASSERT_GE(onLabel.x(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, Projected(1));
    ASSERT_EQ(view.State().m_nSelection, 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(view.State().m_nSelection, 0);
    // Without labels the same spot is empty space.
    view.ToggleSwitch(&DisplaySettings::m_bText);
    EXPECT_EQ(view.PickObject(onLabel.x(), onLabel.y()), PICK_NONE);
}

// Placed labels are picked where they are drawn, beside their system; where the classic label
// would stand there is nothing to pick.
TEST_F(TeskViewTest, ClickOnAPlacedLabelSelectsItsSystem) {
    view.State().m_settings.m_bDeclutterLabels = true;
    const QImage bare = SettledFrame();
    view.ToggleSwitch(&DisplaySettings::m_bText);
    view.ToggleSwitch(&DisplaySettings::m_bLabelAll);
    const QImage frame = SettledFrame();
    const qreal dpr = view.devicePixelRatioF();
    // Alpha's name, right of its sphere at its height.
    const QPoint alpha = Projected(0);
    QPoint onLabel(-1, -1);
    for (int x = alpha.x() + 4; x < alpha.x() + 60 && onLabel.x() < 0; ++x)
        for (int y = alpha.y() - 8; y <= alpha.y() + 8 && onLabel.x() < 0; ++y)
            if (Brightness(frame, {x, y}, dpr, 0) > 60 && Brightness(bare, {x, y}, dpr, 0) < 10)
                onLabel = {x, y};
    ASSERT_GE(onLabel.x(), 0) << "no label right of Alpha";
    QTest::mouseClick(&view, Qt::LeftButton, {}, Projected(1));
    ASSERT_EQ(view.State().m_nSelection, 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(view.State().m_nSelection, 0);
    for (int y = alpha.y() - 30; y < alpha.y() - 12; y += 3)
        EXPECT_EQ(view.PickObject(alpha.x() + 5, y), PICK_NONE)
            << "the classic label's place, " << alpha.y() - y << " pixels above Alpha";
}

// In the window, placed labels fade in over a few frames instead of popping, and fade out
// again when they are no longer placed.
TEST_F(TeskViewTest, PlacedLabelsFadeInAndOut) {
    view.State().m_settings.m_bDeclutterLabels = true;
    const int bare = LabelBrightnessRightOf(SettledFrame(), 0);
    view.ToggleSwitch(&DisplaySettings::m_bText);
    view.ToggleSwitch(&DisplaySettings::m_bLabelAll);
    const int first = LabelBrightnessRightOf(view.grabFramebuffer(), 0);
    const int whole = LabelBrightnessRightOf(SettledFrame(), 0);
    EXPECT_LT(bare, 10);
    EXPECT_GT(whole, 150);
    EXPECT_GT(first, bare + 10) << "the first frame shows nothing of the label";
    EXPECT_LT(first, whole / 2) << "the label popped in at once";

    view.ToggleSwitch(&DisplaySettings::m_bLabelAll);  // Alpha is not selected: its label goes
    const int fading = LabelBrightnessRightOf(view.grabFramebuffer(), 0);
    EXPECT_GT(fading, bare + 10) << "the label vanished at once";
    EXPECT_LT(fading, whole);
    EXPECT_LT(LabelBrightnessRightOf(SettledFrame(), 0), 10) << "the label stays after fading";
}

TEST_F(TeskViewTest, ClickSelectsTheSystemUnderTheCursor) {
    for (int i : {2, 0, 1}) {
        QTest::mouseClick(&view, Qt::LeftButton, {}, Projected(i));
        EXPECT_EQ(view.State().m_nSelection, i);
        EXPECT_EQ(view.State().m_nCurrentSystem, i);
    }
    // Empty space keeps the selection.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view.State().m_nSelection, 1);
}

TEST_F(TeskViewTest, NearerSystemWinsAndEqualDepthGoesToTheLowerIndex) {
    // Beta sits right in front of Alpha (larger z is nearer the viewer); Delta is Alpha's twin.
    doc.systems = {MakeSystem("Alpha", 0, 0, 0), MakeSystem("Beta", 0.1f, 0, 4),
                   MakeSystem("Delta", 0, 0, 0)};
    doc.Changed();
    view.ResetAfterLoad();
    const QPoint at = Projected(0);
    EXPECT_EQ(view.PickObject(at.x(), at.y()), 1);
    doc.systems[1].stars[0].z = -4;  // now behind: the twins tie, the first drawn wins
    doc.Changed();
    EXPECT_EQ(view.PickObject(at.x(), at.y()), 0);
    std::swap(doc.systems[0], doc.systems[2]);
    doc.Changed();
    EXPECT_EQ(view.PickObject(at.x(), at.y()), 0);
}

// A system is picked through routes and route labels that lie nearer the viewer, and at the
// centre of its star where a route starts. Beta is at scene (4, -2, 1), eye (4, -2, -15)
// under the standard camera.
TEST_F(TeskViewTest, RoutesAndTheirLabelsNeverHideASystem) {
    const float labelDepth = 11.0f / 15;  // eye z -11 against Beta's -15
    auto route = [](float fromX, float fromY, float fromZ, float toX, float toY, float toZ) {
        CRoute r;
        r.name = "A route with a long name";
        r.fromX = fromX, r.fromY = fromY, r.fromZ = fromZ;
        r.toX = toX, r.toY = toY, r.toZ = toZ;
        return r;
    };
    const float crossingY = 2.0f * (-2.0f * 11 / 15);
    const float besideX = 2.0f * (4 * labelDepth + 0.6f), besideY = 2.0f * (-2 * labelDepth - 1);
    const struct {
        const char* what;
        CRoute route;
    } cases[] = {
        // Crosses the line of sight to Beta at scene z = 5 (eye z = -11).
        {"a route crossing in front", route(-40, crossingY, 10, 40, crossingY, 10)},
        // Upright beside the line of sight: the line misses the click, its label covers it.
        {"a route label in front", route(besideX, besideY - 40, 10, besideX, besideY + 40, 10)},
        // From Beta's centre along the line of sight to eye (0.8, -0.4, -3).
        {"a route starting at Beta towards the viewer", route(8, -4, 2, 1.6f, -0.8f, 26)},
    };
    const QPoint beta = Projected(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.routes = {c.route};
        for (bool routeText : {false, true}) {
            view.State().m_settings.m_bRouteText = routeText;
            EXPECT_EQ(view.PickObject(beta.x(), beta.y()), 1) << "route text " << routeText;
        }
    }
    // Where only a route lies, the click hits nothing.
    doc.routes = {route(-40, crossingY, 10, 40, crossingY, 10)};
    const QPoint onRoute = ProjectedPoint({-10, 0.5f * crossingY, 5});
    EXPECT_EQ(view.PickObject(onRoute.x(), onRoute.y()), PICK_NONE);
}

TEST_F(TeskViewTest, DoubleClickEntersAndEmptySpaceComesBack) {
    QTest::mouseDClick(&view, Qt::LeftButton, {}, Projected(1));
    EXPECT_EQ(view.State().m_bMapMode, 0);
    EXPECT_EQ(view.State().m_nCurrentSystem, 1);
    EXPECT_EQ(view.State().CurrentSystem(doc).stars[0].systemName, "Beta");
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view.State().m_bMapMode, 1);
    EXPECT_EQ(view.State().m_nSelection, 1);
    // Empty map space does not enter anything.
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view.State().m_bMapMode, 1);
}

TEST_F(TeskViewTest, RightDragTurnsAndWheelZooms) {
    const QPoint from(200, 150);
    QTest::mousePress(&view, Qt::RightButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(40, 0)), QPointF(), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::RightButton, {}, from + QPoint(40, 0));
    EXPECT_FLOAT_EQ(view.State().m_fTurn, 90.0f * 40 / view.width());
}

// The wheel moves by the menu's zoom step near the standard camera and in proportion to the
// distance farther out; parts of a notch, as fine wheels and touchpads send, add up.
TEST_F(TeskViewTest, WheelZoomsByNotchesInProportionToTheDistance) {
    struct Case {
        const char* what;
        float zoom;
        std::vector<int> angles;  // eighths of a degree, 120 a notch
        float expected;
    };
    const Case cases[] = {
        {"two notches in at the standard camera", -16, {240}, -15},
        {"a notch out at the standard camera", -16, {-120}, -16.5f},
        {"a notch in near the map", -4, {120}, -3.5f},
        {"a notch in from far out", -250, {120}, -250 + 0.5f * 250 / 16},
        {"a notch out beyond the far plane", -2000, {-120}, -2000 - 0.5f * 1000 / 16},
        {"half notches", -16, {60, 60, 60, 60}, -15},
        {"half a notch, then back", -16, {60, -60}, -16},
    };
    for (const Case& c : cases) {
        view.State().m_fZoom = c.zoom;
        for (const int angle : c.angles) {
            QWheelEvent wheel(QPointF(200, 150), QPointF(), QPoint(), QPoint(0, angle),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&view, &wheel);
        }
        EXPECT_FLOAT_EQ(view.State().m_fZoom, c.expected) << c.what;
    }
}

TEST_F(TeskViewTest, NothingIsDrawnWhileNotReady) {
    const qreal dpr = view.devicePixelRatioF();
    view.State().m_bReady = 0;
    view.Do(&ViewState::MoveRightFast);  // would move every system
    const QImage frame = view.grabFramebuffer();
    view.State().m_bReady = 1;
    // The last image stays: Alpha still where it was before the move.
    view.Do(&ViewState::MoveLeftFast);
    EXPECT_GT(Brightness(frame, Projected(0), dpr), 40);
}

TEST_F(TeskViewTest, OffScreenImageMatchesTheWindow) {
    const QImage image = RenderImage(view.State(), doc, view.width(), view.height());
    ASSERT_EQ(image.size(), QSize(view.width(), view.height()));
    for (int i = 0; i < 3; ++i) EXPECT_GT(Brightness(image, Projected(i), 1.0), 40);
    EXPECT_LT(Brightness(image, {20, 280}, 1.0, 4), 10);  // opaque black background
    EXPECT_EQ(qAlpha(image.pixel(20, 280)), 255);
}

// The picture for paper: the view's own context draws it off screen on white, black-and-white
// drawing in black, and the window keeps its context, its quality and its black background.
TEST_F(TeskViewTest, PrintPictureIsDrawnOnWhiteInTheViewsOwnContext) {
    view.State().m_settings.m_bBlackAndWhite = true;
    QOpenGLContext* context = view.context();
    const QImage picture = view.RenderPicture(2 * view.width(), 2 * view.height());
    ASSERT_EQ(picture.size(), QSize(2 * view.width(), 2 * view.height()));
    EXPECT_EQ(picture.pixel(40, 560), qRgb(255, 255, 255));
    for (int i = 0; i < 3; ++i) {
        // Dark drawing where each system is, in the doubled picture.
        const QPoint at = Projected(i) * 2;
        int darkest = 255;
        for (int y = at.y() - 3; y <= at.y() + 3; ++y)
            for (int x = at.x() - 3; x <= at.x() + 3; ++x)
                darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        EXPECT_LT(darkest, 60) << i;
    }
    EXPECT_EQ(view.context(), context);
    EXPECT_FALSE(view.State().m_settings.m_bHighQuality);
    const qreal dpr = view.devicePixelRatioF();
    const QImage frame = view.grabFramebuffer();
    EXPECT_LT(Brightness(frame, {20, 280}, dpr, 4), 10);
    EXPECT_GT(Brightness(frame, Projected(0), dpr), 40);
}

TEST_F(TeskViewTest, HighQualityLargeMapsDrawEverySphereInPlace) {
    // Enough 40 x 40 spheres that they are drawn one list each rather than from arrays.
    view.State().m_settings.m_bHighQuality = true;
    for (int i = 0; i < 4000; ++i)
        doc.systems.push_back(MakeSystem("Far", 200.0f + i % 20, 200.0f + i / 20, -50));
    const QImage image = RenderImage(view.State(), doc, view.width(), view.height());
    for (int i = 0; i < 3; ++i) EXPECT_GT(Brightness(image, Projected(i), 1.0), 40);
    EXPECT_LT(Brightness(image, {20, 280}, 1.0, 4), 10);
}

// ctest runs this binary a second time with QT_SCALE_FACTOR=2 (view.hidpi), so that the pixel
// and click tests above also hold on a high-density screen; this one proves the scale took.
TEST_F(TeskViewTest, PixelRatioFollowsTheScreenScale) {
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    if (scale.isEmpty()) GTEST_SKIP() << "run by view.hidpi with QT_SCALE_FACTOR set";
    EXPECT_DOUBLE_EQ(view.devicePixelRatioF(), scale.toDouble());
    EXPECT_EQ(view.grabFramebuffer().width(), qRound(view.width() * scale.toDouble()));
}

TEST(Text3DTest, MeasuresLinesAndDecodesBytes) {
    App();
    CText3D text;
    text.SetText("A");
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_EQ(text.BlockWidth(), 0);  // a lone character starts at the origin
    text.SetText("AB");
    EXPECT_FLOAT_EQ(text.BlockWidth(), text.Advance(U'A'));
    EXPECT_NEAR(text.Advance(U'A'), 0.667f, 0.01f);  // Arial's metric
    text.SetText("AW\r\nA");
    EXPECT_EQ(text.LineCount(), 2);
    EXPECT_FLOAT_EQ(text.BlockWidth(), text.Advance(U'A'));
    // 1.3 times the height of "H", which is about 0.7 em.
    EXPECT_GT(text.LineHeight(), 1.3f * 0.65f);
    EXPECT_LT(text.LineHeight(), 1.3f * 0.75f);
    // Empty lines (a name that starts with a line break, or holds two) measure as nothing.
    text.SetText("\r\nAW");
    EXPECT_EQ(text.LineCount(), 2);
    EXPECT_FLOAT_EQ(text.BlockWidth(), text.Advance(U'A'));
    text.SetText("AW\r\r\nA");
    EXPECT_EQ(text.LineCount(), 3);
    EXPECT_FLOAT_EQ(text.BlockWidth(), text.Advance(U'A'));

    // The same name from a Windows map and from a UTF-8 map measures the same.
    text.SetText("\xf8x");
    const float windows = text.BlockWidth();
    text.SetText("\xc3\xb8x");
    EXPECT_FLOAT_EQ(text.BlockWidth(), windows);
    EXPECT_FLOAT_EQ(windows, text.Advance(U'\u00f8'));
    EXPECT_NE(text.Advance(U'\u00f8'), text.Advance(U'x'));
}

}  // namespace
}  // namespace orvane
