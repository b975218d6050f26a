// Territories as the map draws them: each entity's room tinted in its colour and bordered, on
// the 2D map and through the grid's plane in 3D, a legend line per entity, and nothing of it
// with the switch off.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/territories.h"
#include "view/render_scene.h"

namespace orvane {
namespace {

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "territory_scene_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

constexpr int kWidth = 480, kHeight = 360;

// Two entities of two systems each, apart by more than their reach, and a system of no one's.
CTeskDoc TwoPowers() {
    CTeskDoc doc;
    const struct {
        const char* name;
        const char* entity;
        float x;
    } systems[] = {{"Ares", "Aurel", -20}, {"Bellona", "Aurel", -12}, {"Ceres", "", 0},
                   {"Diana", "Brask", 12}, {"Egeria", "Brask", 20}};
    for (const auto& s : systems) {
        CStarSystem& system = doc.systems.emplace_back();
        system.stars[0].systemName = system.stars[0].starName = s.name;
        system.stars[0].controllingEntity = s.entity;
        system.stars[0].x = s.x;
        system.stars[0].stellarType = 3;
        system.stars[0].spectralClass = 'G';
    }
    doc.territories.reach = 5;
    return doc;
}

ViewState MakeState(const CTeskDoc& doc, bool flat, bool territories) {
    ViewState s;
    s.m_settings = DisplaySettings{};
    s.m_settings.m_bGrid = false;
    s.m_settings.m_bAnimation = false;
    s.m_settings.m_bText = false;
    s.m_settings.m_b2DMap = flat;
    s.m_settings.m_bTerritories = territories;
    s.ResetAfterLoad(doc);
    s.ZoomToFit(doc, static_cast<float>(kWidth) / kHeight);
    s.m_fPitch = flat ? 0 : -40;
    return s;
}

// Pixels within a step of `rgb` taken at `share` over black.
int PixelsTinted(const QImage& image, Rgb rgb, float share) {
    const int want[3] = {static_cast<int>(((rgb >> 16) & 0xFF) * share),
                         static_cast<int>(((rgb >> 8) & 0xFF) * share),
                         static_cast<int>((rgb & 0xFF) * share)};
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - want[0]) <= 3 && std::abs(qGreen(p) - want[1]) <= 3 &&
                     std::abs(qBlue(p) - want[2]) <= 3;
        }
    return count;
}

// The brightest channel of any pixel within `radius` of the image's centre.
int BrightestNearCentre(const QImage& image, int radius) {
    int brightest = 0;
    for (int y = image.height() / 2 - radius; y <= image.height() / 2 + radius; ++y)
        for (int x = image.width() / 2 - radius; x <= image.width() / 2 + radius; ++x) {
            const QRgb p = image.pixel(x, y);
            brightest = std::max({brightest, qRed(p), qGreen(p), qBlue(p)});
        }
    return brightest;
}

// What is drawn after the territories is drawn as without them, in the frame that hands their
// arrays to OpenGL too (a picture or a print has no other): Ceres, no one's, at the centre.
TEST(TerritoryScene, TheSystemsAreDrawnOverThemInTheirFirstFrame) {
    App();
    const CTeskDoc doc = TwoPowers();
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "2D" : "3D");
        const QImage on = RenderImage(MakeState(doc, flat, true), doc, kWidth, kHeight);
        ASSERT_FALSE(on.isNull()) << "no OpenGL";
        const QImage off = RenderImage(MakeState(doc, flat, false), doc, kWidth, kHeight);
        const int without = BrightestNearCentre(off, 12), with = BrightestNearCentre(on, 12);
        ASSERT_GT(without, 100) << "Ceres's sphere, drawn without the territories";
        EXPECT_GE(with, without * 9 / 10) << "Ceres's sphere: brightest " << without
                                          << " without the territories, " << with << " with them";
    }
}

TEST(TerritoryScene, EachEntitysRoomIsTintedAndNamedInTheLegend) {
    App();
    const CTeskDoc doc = TwoPowers();
    const TerritoryMap map = BuildTerritories(doc.systems, doc.territories);
    ASSERT_EQ(map.territories.size(), 2u);
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "2D" : "3D");
        std::vector<DrawnLabel> labels;
        const QImage on =
            RenderImage(MakeState(doc, flat, true), doc, kWidth, kHeight, {}, false, &labels);
        ASSERT_FALSE(on.isNull()) << "no OpenGL";
        const QImage off = RenderImage(MakeState(doc, flat, false), doc, kWidth, kHeight);
        for (const Territory& t : map.territories) {
            SCOPED_TRACE(t.name);
            EXPECT_GT(PixelsTinted(on, t.colour, 0.2f), 1000) << "the room, tinted";
            EXPECT_GT(PixelsTinted(on, t.colour, 1.0f), 50) << "its border, in full colour";
            EXPECT_EQ(PixelsTinted(off, t.colour, 0.2f), 0) << "with the switch off";
            const std::string legend = t.name + "  (2)";
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                    [&](const DrawnLabel& l) { return l.text == legend; }))
                << "legend line \"" << legend << "\"";
        }
    }
}

// The window keeps its scene from frame to frame: an edit between two frames is drawn in the
// second, the territories worked out again near the system that changed hands.
TEST(TerritoryScene, AKeptSceneFollowsAnEdit) {
    App();
    CTeskDoc doc = TwoPowers();
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "2D" : "3D");
        doc.systems[2].stars[0].controllingEntity = "";
        doc.Changed();
        OffscreenFrame frame(kWidth, kHeight);
        ASSERT_TRUE(frame.Ready()) << "no OpenGL";
        SceneParts scene;
        InitGL(true, false, scene.text);
        const ViewState state = MakeState(doc, flat, true);
        const auto tinted = [&] {
            RenderScene(state, doc, scene, kWidth, kHeight);
            const Rgb aurel = scene.territories.Territories(doc, flat).territories[0].colour;
            return PixelsTinted(frame.Image(), aurel, 0.2f);
        };
        const int before = tinted();
        EXPECT_GT(before, 1000);
        doc.systems[2].stars[0].controllingEntity = "Aurel";  // Ceres, between the two
        doc.Changed();                                        // as every edit says
        const int after = tinted();
        EXPECT_GT(after, before + before / 4) << "Aurel's room grows by Ceres's: " << before
                                              << " pixels before, " << after << " after";
        scene.Release();
    }
}

}  // namespace
}  // namespace orvane
