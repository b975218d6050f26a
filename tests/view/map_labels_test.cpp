// The star map's placed labels as the frame draws them: each box the frame reports holds its
// label's ink and no ink lies outside the boxes, no two boxes overlap, labels keep a readable
// size however near or far and on paper, and turning the placement off brings back the classic
// labels.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/star_map_file.h"
#include "view/picking.h"
#include "view/render_scene.h"

namespace orvane {
namespace {

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "map_labels_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

constexpr int kWidth = 640, kHeight = 480;

const CTeskDoc& SampleMap() {
    static const CTeskDoc doc = [] {
        CTeskDoc d;
        const FileResult read = ReadStarMap(d, ORVANE_SAMPLE_MAP);
        EXPECT_TRUE(read.ok) << read.error;
        return d;
    }();
    return doc;
}

int SystemNamed(const CTeskDoc& doc, const std::string& name) {
    for (std::size_t i = 0; i < doc.systems.size(); ++i)
        if (doc.systems[i].DisplayName() == name) return static_cast<int>(i);
    return -1;
}

// The views a user meets: the whole map fitted, close in on Sol (selected), and the whole map
// tilted with every system labelled, by name or by name and z value.
struct Shot {
    const char* name;
    bool labelAll;
    float zoom;  // 0: the map's box fitted
    float pitch;
    bool zAxis = false;
};

constexpr Shot kShots[] = {
    {"whole map", false, 0, 0},
    {"close in on Sol", false, -2.5f, 0},
    {"whole map tilted, label all", true, 0, -50},
    {"whole map tilted, label all with z values", true, 0, -50, true},
};

ViewState MakeState(const CTeskDoc& doc, const Shot& shot) {
    ViewState s;
    s.m_settings = DisplaySettings{};
    s.m_settings.m_bGrid = false;
    s.m_settings.m_bAnimation = false;
    s.m_settings.m_bLabelAll = shot.labelAll;
    s.m_settings.m_bViewZAxis = shot.zAxis;
    s.ResetAfterLoad(doc);
    const int sol = SystemNamed(doc, "Sol");
    if (shot.zoom == 0) {
        const MapBox& box = s.m_MapBox;
        s.FitBox({box.maxX, box.maxY, box.minX, box.minY});
    } else {
        const CStar& star = doc.systems[static_cast<std::size_t>(sol)].stars[0];
        s.m_fPanX = -kMapScale * star.x;
        s.m_fPanY = -kMapScale * star.y;
        s.m_fZoom = shot.zoom;
    }
    s.m_fPitch = shot.pitch;
    s.m_nSelection = sol;
    return s;
}

// Pixels where two pictures differ by more than a little in some channel.
bool Differs(const QImage& a, const QImage& b, int x, int y) {
    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
    return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                     std::abs(qBlue(p) - qBlue(q))}) > 24;
}

std::string Show(const DrawnLabel& label) {
    const LabelBox& b = label.box;
    return "\"" + label.text + "\" at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " +
           std::to_string(b.width) + " x " + std::to_string(b.height) + ")";
}

class MapLabelsTest : public ::testing::TestWithParam<Shot> {};

TEST_P(MapLabelsTest, EachBoxHoldsItsLabelsInkAndNoInkLiesOutside) {
    App();
    const CTeskDoc& doc = SampleMap();
    ASSERT_GE(SystemNamed(doc, "Sol"), 0);
    const ViewState state = MakeState(doc, GetParam());
    std::vector<DrawnLabel> labels;
    const QImage with = RenderImage(state, doc, kWidth, kHeight, {}, false, &labels);
    ASSERT_FALSE(with.isNull()) << "no OpenGL context";
    ViewState bare = state;
    bare.m_settings.m_bText = false;
    bare.m_settings.m_bRouteText = false;
    bare.m_settings.m_bViewZAxis = false;
    std::vector<DrawnLabel> none;
    const QImage without = RenderImage(bare, doc, kWidth, kHeight, {}, false, &none);
    EXPECT_TRUE(none.empty()) << none.size() << " labels drawn with text off";
    ASSERT_FALSE(labels.empty()) << "no label drawn";
    if (!GetParam().labelAll)
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const DrawnLabel& l) {
            return l.text == "Sol";
        })) << "the selected system's name is not drawn";

    for (std::size_t a = 0; a < labels.size(); ++a) {
        const LabelBox& box = labels[a].box;
        if (labels[a].system >= 0)
            EXPECT_EQ(labels[a].text.find('\r') != std::string::npos, GetParam().zAxis)
                << Show(labels[a]);
        // Readable, and never the giant labels of a close view.
        EXPECT_GE(box.height, 0.8f * kMinLabelPixels) << Show(labels[a]);
        EXPECT_LE(box.height, 2.6f * kMaxLabelPixels) << Show(labels[a]);
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            EXPECT_FALSE(box.Overlaps(labels[b].box))
                << Show(labels[a]) << " overlaps " << Show(labels[b]);
        int ink = 0;
        for (int y = std::max(0, static_cast<int>(box.y));
             y < std::min(kHeight, static_cast<int>(std::ceil(box.y + box.height))); ++y)
            for (int x = std::max(0, static_cast<int>(box.x));
                 x < std::min(kWidth, static_cast<int>(std::ceil(box.x + box.width))); ++x)
                ink += Differs(with, without, x, y);
        EXPECT_GT(ink, 0) << "no ink in the box of " << Show(labels[a]);
    }

    // A pixel of ink belongs to a box, give or take the pixel a glyph's edge may round into.
    constexpr float kSlack = 1.5f;
    int outside = 0;
    std::string first;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!Differs(with, without, x, y)) continue;
            const bool inBox = std::any_of(labels.begin(), labels.end(), [&](const DrawnLabel& l) {
                return x + 1 > l.box.x - kSlack && x < l.box.x + l.box.width + kSlack &&
                       y + 1 > l.box.y - kSlack && y < l.box.y + l.box.height + kSlack;
            });
            if (inBox) continue;
            if (outside++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    EXPECT_EQ(outside, 0) << "pixels of label ink outside every box, the first at " << first;
}

INSTANTIATE_TEST_SUITE_P(Shots, MapLabelsTest, ::testing::ValuesIn(kShots), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// "Label All" on a whole map of a few dozen systems: every name that fits, which is most of
// them, and more than without it.
TEST(MapLabels, LabelAllNamesEveryLabelThatFits) {
    App();
    const CTeskDoc& doc = SampleMap();
    std::vector<DrawnLabel> selectedOnly, all;
    RenderImage(MakeState(doc, kShots[0]), doc, kWidth, kHeight, {}, false, &selectedOnly);
    Shot labelAll = kShots[0];
    labelAll.labelAll = true;
    RenderImage(MakeState(doc, labelAll), doc, kWidth, kHeight, {}, false, &all);
    const auto systems = [](const std::vector<DrawnLabel>& labels) {
        return std::count_if(labels.begin(), labels.end(),
                             [](const DrawnLabel& l) { return l.system >= 0; });
    };
    EXPECT_EQ(systems(selectedOnly), 1);
    EXPECT_GT(systems(all), static_cast<long>(doc.systems.size()) / 2)
        << "of " << doc.systems.size() << " systems";
}

// Turned off, the labels are the classic ones: none placed, and the picture differs from the
// placed one where the classic labels lie over each other.
TEST(MapLabels, TheClassicSwitchDrawsEveryLabelAsBefore) {
    App();
    const CTeskDoc& doc = SampleMap();
    ViewState state = MakeState(doc, kShots[2]);
    std::vector<DrawnLabel> placed, classic;
    const QImage decluttered = RenderImage(state, doc, kWidth, kHeight, {}, false, &placed);
    state.m_settings.m_bDeclutterLabels = false;
    const QImage old = RenderImage(state, doc, kWidth, kHeight, {}, false, &classic);
    EXPECT_FALSE(placed.empty());
    EXPECT_TRUE(classic.empty()) << classic.size() << " labels placed with the switch off";
    EXPECT_NE(decluttered, old);
}

// The map seen from above with "Label All", the square of `half` light years each way of the
// origin fitted.
ViewState LabelAllFromAbove(const CTeskDoc& doc, float half) {
    ViewState state;
    state.m_settings = DisplaySettings{};
    state.m_settings.m_bGrid = false;
    state.m_settings.m_bAnimation = false;
    state.m_settings.m_bLabelAll = true;
    state.ResetAfterLoad(doc);
    state.FitBox({half, half, -half, -half});
    return state;
}

// A classic label is centred on its system and may reach into the view from a system outside
// it: such a label is drawn. Tried at a few distances beyond the view's left edge, as the
// system is out of view (the picture without it is the same) while its label still shows.
TEST(MapLabels, AClassicLabelReachesIntoTheViewFromASystemOutsideIt) {
    App();
    CTeskDoc doc;
    for (int i = 0; i < 4; ++i) {
        CStarSystem s = CStarSystem::MakeNew();
        s.stars[0].systemName = "Near " + std::to_string(i);
        s.stars[0].x = static_cast<float>(10 * (i % 2) - 5);
        s.stars[0].y = static_cast<float>(10 * (i / 2) - 5);
        doc.systems.push_back(s);
    }
    ViewState state = LabelAllFromAbove(doc, 10);
    state.m_settings.m_bDeclutterLabels = false;
    auto shot = [&state](const CTeskDoc& map) { return RenderImage(state, map, kWidth, kHeight); };
    const QImage without = shot(doc);
    ASSERT_FALSE(without.isNull()) << "no OpenGL context";
    bool outOfView = false, labelShown = false;
    for (const float x : {-30.0f, -36.0f, -44.0f, -54.0f, -66.0f}) {
        CTeskDoc with = doc;
        CStarSystem far = CStarSystem::MakeNew();
        far.stars[0].systemName = std::string(30, 'W');
        far.stars[0].x = x;
        with.systems.insert(with.systems.begin(), far);
        with.Changed();
        CTeskDoc unnamed = with;
        unnamed.systems[0].stars[0].systemName.clear();
        unnamed.Changed();
        if (shot(unnamed) != without) continue;  // the system itself is in view
        outOfView = true;
        if (shot(with) != without) labelShown = true;
    }
    EXPECT_TRUE(outOfView) << "the far system was in view at every distance tried";
    EXPECT_TRUE(labelShown) << "no label reached into the view from a system outside it";
}

// A click on a classic label picks its system, even where the label reaches far beyond the
// system's part of the map: at the right end of a long label over a dense layer of systems
// lying deeper, the label's ink found where the picture with the name differs from the one
// without it.
TEST(MapLabels, AClickOnTheFarEndOfALongClassicLabelPicksItsSystem) {
    App();
    CTeskDoc doc;
    CStarSystem named = CStarSystem::MakeNew();
    named.stars[0].systemName = std::string(30, 'W');
    doc.systems.push_back(named);
    for (int i = 0; i < 3000; ++i) {
        CStarSystem s = CStarSystem::MakeNew();
        s.stars[0].x = static_cast<float>(i % 60) * 0.6f - 18;
        s.stars[0].y = static_cast<float>(i / 60) * 0.6f - 15;
        s.stars[0].z = -8;
        doc.systems.push_back(s);
    }
    doc.Changed();
    ViewState state = LabelAllFromAbove(doc, 10);
    state.m_settings.m_bDeclutterLabels = false;
    CTeskDoc unnamed = doc;
    unnamed.systems[0].stars[0].systemName = "W";
    unnamed.Changed();
    const QImage with = RenderImage(state, doc, kWidth, kHeight);
    const QImage without = RenderImage(state, unnamed, kWidth, kHeight);
    ASSERT_FALSE(with.isNull()) << "no OpenGL context";
    QPoint end(-1, -1);  // the label's rightmost ink
    for (int y = 0; y < kHeight; ++y)
        for (int x = end.x() + 1; x < kWidth; ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) end = {x, y};
    const StarMapLayout layout = LayoutStarMap(doc.systems, false);
    const QVector3D centre = ProjectToWindow(
        MapModelView(state, doc), ViewProjection(kWidth, kHeight), kWidth, kHeight, {0, 0, 0});
    ASSERT_GT(end.x(), centre.x() + 150) << "the label is not as long as meant";
    CText3D text;
    const std::optional<PickHit> hit = PickMapNearest(
        layout, doc, state, {kWidth, kHeight, end.x() - 1.0, double(end.y())}, &text);
    ASSERT_TRUE(hit.has_value()) << "nothing picked at " << end.x() << ", " << end.y();
    EXPECT_EQ(hit->name, 0) << "picked system " << hit->name << " at the label's end, "
                            << end.x() - centre.x() << " pixels right of its system";
}

// The labels a frame places on the map with its systems moved to the points `at` (index for
// index), seen from above with "Label All".
std::vector<DrawnLabel> LabelsOf(CTeskDoc& doc, const std::vector<std::array<float, 2>>& at) {
    for (std::size_t i = 0; i < doc.systems.size(); ++i) {
        doc.systems[i].stars[0].x = at[i][0];
        doc.systems[i].stars[0].y = at[i][1];
    }
    doc.Changed();
    const ViewState state = LabelAllFromAbove(doc, 20);
    std::vector<DrawnLabel> labels;
    const QImage image = RenderImage(state, doc, kWidth, kHeight, {}, false, &labels);
    EXPECT_FALSE(image.isNull()) << "no OpenGL context";
    return labels;
}

CStarSystem SystemNamedAs(const std::string& name) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    return s;
}

// Eight systems on one point: not every label fits around it. A system where a civilization
// lives, or an outstation, is named before the plain ones, though last in name order.
TEST(MapLabels, InhabitedAndOutstationsAreNamedBeforePlainSystems) {
    App();
    for (const bool outstation : {false, true}) {
        CTeskDoc doc;
        for (const char* name : {"Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"})
            doc.systems.push_back(SystemNamedAs(name));
        CStarSystem last = SystemNamedAs("Zz");
        if (outstation) {
            last.stars[0].stellarType = kOutstationBase;
            last.bodies[0].name = "Zz";
        } else {
            last.bodies[0].civilization.Edit().present = 1;
        }
        doc.systems.push_back(std::move(last));
        const std::vector<DrawnLabel> labels =
            LabelsOf(doc, std::vector<std::array<float, 2>>(doc.systems.size(), {0, 0}));
        std::string drawn;
        for (const DrawnLabel& l : labels) drawn += l.text + " ";
        EXPECT_LT(labels.size(), doc.systems.size()) << drawn;
        EXPECT_NE(drawn.find("Zz"), std::string::npos)
            << (outstation ? "the outstation" : "the inhabited system")
            << " is not named; named: " << drawn;
    }
}

// A name of two lines is placed in a box two lines high; a one-line name in one a line high.
TEST(MapLabels, ANameOfTwoLinesGetsABoxTwoLinesHigh) {
    App();
    CTeskDoc doc;
    doc.systems = {SystemNamedAs("One"), SystemNamedAs("Two\rLines")};
    const std::vector<DrawnLabel> labels = LabelsOf(doc, {{-5, 0}, {5, 0}});
    ASSERT_EQ(labels.size(), 2u);
    const auto heightOf = [&](const std::string& text) {
        for (const DrawnLabel& l : labels)
            if (l.text == text) return l.box.height;
        ADD_FAILURE() << "no label \"" << text << "\"";
        return 0.0f;
    };
    const float one = heightOf("One"), two = heightOf("Two\rLines");
    EXPECT_GT(two, 1.6f * one) << "one line " << one << " px, two lines " << two << " px";
    EXPECT_LT(two, 2.4f * one) << "one line " << one << " px, two lines " << two << " px";
}

// A picture for paper is far wider than a screen; its labels grow with it, so that they do not
// print as specks.
TEST(MapLabels, PaperPicturesScaleTheirLabelsWithTheirWidth) {
    App();
    const CTeskDoc& doc = SampleMap();
    for (const int width : {800, 2400}) {
        std::vector<DrawnLabel> labels;
        const QImage image =
            RenderImage(MakeState(doc, kShots[0]), doc, width, width * 3 / 4, {}, true, &labels);
        ASSERT_FALSE(image.isNull()) << "no OpenGL context";
        ASSERT_FALSE(labels.empty()) << width;
        const float scale = std::max(1.0f, width / 1000.0f);
        for (const DrawnLabel& label : labels) {
            EXPECT_GE(label.box.height, 0.8f * scale * kMinLabelPixels)
                << width << " wide: " << Show(label);
            EXPECT_LE(label.box.height, 2.6f * scale * kMaxLabelPixels)
                << width << " wide: " << Show(label);
        }
    }
}

}  // namespace
}  // namespace orvane
