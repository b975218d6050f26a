// Every display mode of the star map against a picture of it made before the frame was sped up
// (tests/data/pictures): level of detail, culling and the label atlas must not change what the
// eye sees; and the placed labels against pictures of them looked at when they were made. With
// ORVANE_WRITE_PICTURES=DIR the pictures are drawn into DIR instead.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "model/star_map_file.h"
#include "view/render_scene.h"

namespace orvane {
namespace {

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "display_modes_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

constexpr int kWidth = 400, kHeight = 300;

// Systems spread through a cube at a real map's density, with companions and outstations, so
// that the whole map shows spheres a few pixels across and the near view shows large ones.
CTeskDoc MakeMap(int count) {
    CTeskDoc doc;
    std::mt19937 random(77);
    const float side = 10.0f * std::cbrt(static_cast<float>(count));
    std::uniform_real_distribution<float> coordinate(-side / 2, side / 2);
    const char classes[] = "OBAFGKM";
    for (int i = 0; i < count; ++i) {
        CStarSystem s = CStarSystem::MakeNew();
        CStar& star = s.stars[0];
        star.systemName = "S" + std::to_string(i);
        star.stellarType = 1 + static_cast<int>(random() % 7);
        star.spectralClass = classes[random() % 7];
        star.x = coordinate(random);
        star.y = coordinate(random);
        star.z = coordinate(random);
        if (i % 3 == 0) {
            s.stars[1].stellarType = 3;
            s.stars[1].spectralClass = 'M';
        }
        if (i % 97 == 5) star.stellarType = kOutstationBase + static_cast<int>(random() % 2);
        doc.systems.push_back(std::move(s));
    }
    return doc;
}

struct Mode {
    const char* name;
    bool grid, twoD, labelAll, highQuality;
};

constexpr Mode kModes[] = {
    {"plain", false, false, false, false},
    {"grid", true, false, false, false},
    {"2d", false, true, false, false},
    {"label_all", false, false, true, false},
    {"high_quality", false, false, false, true},
    {"high_quality_label_all", false, false, true, true},
};

// The whole map in view, and a view close in among the systems, tilted, where spheres are
// large and most of the map lies outside.
enum class Shot { Whole, Near };

ViewState MakeState(const CTeskDoc& doc, const Mode& mode, Shot shot) {
    ViewState s;
    s.m_settings = DisplaySettings{};
    s.m_settings.m_bGrid = mode.grid;
    s.m_settings.m_b2DMap = mode.twoD;
    s.m_settings.m_bLabelAll = mode.labelAll;
    s.m_settings.m_bHighQuality = mode.highQuality;
    s.m_settings.m_bText = true;
    s.m_settings.m_bDisplayRoutes = false;
    s.m_settings.m_bAnimation = false;
    s.m_settings.m_bSoundFX = false;
    // The pictures guard the classic labels, drawn in the scene at their old size and place.
    s.m_settings.m_bDeclutterLabels = false;
    s.ResetAfterLoad(doc);
    s.FitBox({s.m_MapBox.maxX, s.m_MapBox.maxY, s.m_MapBox.minX, s.m_MapBox.minY});
    if (shot == Shot::Near) {
        s.m_fZoom = -12;
        s.m_fPanX = 3;
        s.m_fPitch = -55;
        s.m_fTurn = 20;
    }
    s.m_nSelection = 1;
    return s;
}

// Differences the eye sees: the pictures are compared a block of 4 x 4 pixels at a time, as
// the average colour of the block. Which pixels a sphere one or two pixels across covers may
// change with its mesh, and which pixels the strokes of a label a few pixels high hit (thinner
// than a pixel, they light a scattered few that any sub-pixel shift changes); the light of the
// block, and any label, line or sphere gone, stays. A map without its labels is 31 off on
// average, the 2D map against the 3D one 8.
constexpr int kBlock = 4;

struct Difference {
    double meanDelta = 0;    // mean over blocks of the largest channel difference, 0..255
    double farFraction = 0;  // share of blocks whose largest channel difference exceeds 48
};

Difference Compare(const QImage& a, const QImage& b) {
    const QImage sa = a.scaled(a.width() / kBlock, a.height() / kBlock, Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    const QImage sb = b.scaled(b.width() / kBlock, b.height() / kBlock, Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    const int w = sa.width(), h = sa.height();
    long long sum = 0, far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = sa.pixel(x, y), q = sb.pixel(x, y);
            const int delta =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
            sum += delta;
            far += delta > 48;
        }
    Difference d;
    d.meanDelta = static_cast<double>(sum) / (w * h);
    d.farFraction = static_cast<double>(far) / (w * h);
    return d;
}

// Share of pixels that may differ by more than 48 in a channel. Mesa releases smooth lines and
// glyph edges differently: Debian 13's Mesa 25 draws "High Quality" with "Label All" 0.41 %
// away from the reference pictures made with Debian 12's Mesa 22; a mode drawn wrongly
// (labels, grid or spheres missing) changes far more.
constexpr double kFarPixelsAllowed = 0.005;

// Compares a picture with the reference picture `name`, or writes it into the folder
// ORVANE_WRITE_PICTURES names.
void ExpectLikeReference(const QImage& image, const std::string& name) {
    const std::string file = std::string(ORVANE_TEST_DATA) + "/pictures/" + name;
    SCOPED_TRACE(file);
    ASSERT_FALSE(image.isNull()) << "no OpenGL context";
    if (const char* folder = std::getenv("ORVANE_WRITE_PICTURES")) {
        ASSERT_TRUE(image.save(QString::fromStdString(std::string(folder) + "/" + name)));
        return;
    }
    const QImage before =
        QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(before.size(), image.size());
    // The picture must hold something, or an empty frame would match an empty frame.
    QImage black(image.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_GT(Compare(before, black).meanDelta, 4);
    const Difference d = Compare(before, image);
    EXPECT_LT(d.meanDelta, 6.0);
    EXPECT_LT(d.farFraction, kFarPixelsAllowed);
}

class DisplayModesTest : public ::testing::TestWithParam<Mode> {};

TEST_P(DisplayModesTest, LooksAsBefore) {
    App();
    static const CTeskDoc doc = MakeMap(4000);
    const Mode& mode = GetParam();
    for (Shot shot : {Shot::Whole, Shot::Near}) {
        const QImage image = RenderImage(MakeState(doc, mode, shot), doc, kWidth, kHeight, {});
        ExpectLikeReference(
            image, std::string(mode.name) + (shot == Shot::Whole ? "_whole.png" : "_near.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayModesTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// Small labels are drawn from atlas cells of runs of characters while the atlas has room. A map
// whose names hold tens of thousands of different runs fills it; the labels drawn after that
// come from the cells of single characters, and the picture stays as it was.
TEST(LabelAtlasTest, LabelsDrawnOnceTheAtlasIsFullLookAsBefore) {
    App();
    const CTeskDoc doc = MakeMap(4000);
    CTeskDoc filler = MakeMap(4000);
    std::mt19937 random(5);
    for (CStarSystem& s : filler.systems) {
        s.stars[0].systemName.clear();
        for (int k = 0; k < 10; ++k)
            s.stars[0].systemName += static_cast<char>('a' + random() % 26);
    }
    const Mode& labelAll = kModes[3];
    ASSERT_TRUE(labelAll.labelAll);

    QImage image;
    {
        const OffscreenFrame frame(kWidth, kHeight);
        ASSERT_TRUE(frame.Ready());
        SceneParts scene;
        InitGL(true, false, scene.text);
        for (Shot shot : {Shot::Whole, Shot::Near})
            RenderScene(MakeState(filler, labelAll, shot), filler, scene, kWidth, kHeight);
        RenderScene(MakeState(doc, labelAll, Shot::Whole), doc, scene, kWidth, kHeight);
        image = frame.Image();
        scene.Release();
    }

    const QImage before(QString(ORVANE_TEST_DATA) + "/pictures/label_all_whole.png");
    const Difference d = Compare(before.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_LT(d.meanDelta, 6.0);
    EXPECT_LT(d.farFraction, kFarPixelsAllowed);
}

// The placed labels as a user first meets them, looked at and kept: the sample map at its first
// view (every system in view), close in on Sol, and "Label All" on a map of 2,000 systems.
TEST(PlacedLabelsTest, LookAsTheyWereLookedAt) {
    App();
    CTeskDoc sample;
    ASSERT_TRUE(ReadStarMap(sample, ORVANE_SAMPLE_MAP).ok);
    const auto state = [](const CTeskDoc& doc) {
        ViewState s;
        s.m_settings = DisplaySettings{};
        s.m_settings.m_bAnimation = false;
        s.ResetAfterLoad(doc);
        s.ZoomToFit(doc, static_cast<float>(kWidth) / kHeight);
        return s;
    };
    ExpectLikeReference(RenderImage(state(sample), sample, kWidth, kHeight),
                        "labels_first_view.png");

    ViewState sol = state(sample);
    sol.m_nSelection = 0;
    while (sample.systems[static_cast<std::size_t>(sol.m_nSelection)].DisplayName() != "Sol")
        ++sol.m_nSelection;
    const CStar& star = sample.systems[static_cast<std::size_t>(sol.m_nSelection)].stars[0];
    sol.m_fPanX = -kMapScale * star.x;
    sol.m_fPanY = -kMapScale * star.y;
    sol.m_fZoom = -3;
    ExpectLikeReference(RenderImage(sol, sample, kWidth, kHeight), "labels_sol.png");

    const CTeskDoc large = MakeMap(2000);
    ViewState all = state(large);
    all.m_settings.m_bLabelAll = true;
    all.m_settings.m_bGrid = false;
    ExpectLikeReference(RenderImage(all, large, kWidth, kHeight), "labels_label_all_2000.png");
}

}  // namespace
}  // namespace orvane
