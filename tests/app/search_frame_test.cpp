// "&Search ..." through the real window: typing part of a name and Enter takes the view to the
// object and the panel shows it; an empty map is refused.

#include <QLineEdit>

#include "app/info_panel.h"
#include "guide/search_box.h"
#include "tests/app/main_frame_fixture.h"

namespace orvane {
namespace {

// The sample map and an outstation.
CTeskDoc MapWithOutstation() {
    CTeskDoc doc = SampleDoc();
    CStarSystem o = CStarSystem::MakeNew();
    o.stars[0].stellarType = kOutstationBase + 1;
    o.stars[0].x = 12;
    o.bodies[0] = MakeBody("Kestrel Waypoint", "TORUS");
    doc.systems.push_back(o);
    return doc;
}

int IndexOf(const CTeskDoc& doc, const std::string& name) {
    for (int i = 0; i < static_cast<int>(doc.systems.size()); ++i)
        if (doc.systems[i].DisplayName() == name) return i;
    ADD_FAILURE() << name;
    return -1;
}

class SearchFrameTest : public MainFrameTest {
protected:
    // Opens "&Search ...", types `typed` into its field and presses Enter.
    void Search(const char* typed) {
        ui.sounds.clear();
        WhenModal([typed](QWidget* box) {
            EXPECT_EQ(box->windowTitle(), "Search Box");
            auto* filter = box->findChild<QLineEdit*>("filter");
            QTest::keyClicks(filter, typed);
            QTest::keyClick(filter, Qt::Key_Return);
        });
        Run(CommandId::Search);
        EXPECT_EQ(State().m_bReady, 1);
        // Opening and OK click; changing level may add its own sound after them.
        ASSERT_GE(ui.sounds.size(), 2u);
        EXPECT_EQ(ui.sounds[0], Sound::Click);
        EXPECT_EQ(ui.sounds[1], Sound::Click);
    }
};

TEST_F(SearchFrameTest, TypingPartOfAnOutstationsNameAndEnterTakesTheViewToIt) {
    ui.fileAnswers = {WriteMap("stations.str", MapWithOutstation())};
    Run(CommandId::FileOpen);
    ASSERT_EQ(doc.systems.size(), 3u);
    const int station = IndexOf(doc, "Kestrel Waypoint");
    // Start inside another system: the view leaves it for the map.
    State().GotoDestination(doc, IndexOf(doc, "Alpha"), 1);  // its companion
    ASSERT_EQ(State().m_bMapMode, 0);

    Search("trel way");
    EXPECT_EQ(State().m_bMapMode, 1);
    EXPECT_EQ(State().m_nSelection, station);
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Kestrel Waypoint");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SearchFrameTest, EnterOnAMoonEntersItsSystemAndSelectsIt) {
    LoadSample();
    Search("SELE");
    EXPECT_EQ(State().m_bMapMode, 0);
    EXPECT_EQ(State().m_nCurrentSystem, IndexOf(doc, "Alpha"));
    EXPECT_EQ(State().m_nSelection, 7 + 4);
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Selene");
}

TEST_F(SearchFrameTest, AnEmptyMapHasNothingToSearch) {
    ASSERT_TRUE(doc.systems.empty());
    Run(CommandId::Search);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kNoSystemsToSearchMessage}));
    EXPECT_EQ(ui.sounds, (std::vector<Sound>{Sound::Click}));
    EXPECT_EQ(State().m_bReady, 1);
}

}  // namespace
}  // namespace orvane
