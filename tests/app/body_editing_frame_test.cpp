// Editing bodies from the main window: "&Edit Selected Object" on planets, moons and construct
// slots, the System Editor's body buttons down to the civilization, one undo step for all of
// it, the view following edited and removed bodies, and the panel's "Civilization" buttons.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/info_panel.h"
#include "app/main_frame.h"
#include "editors/read_only_views.h"
#include "generators/civilizations.h"
#include "model/selection.h"
#include "model/star_map_file.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/temp_folder.h"
#include "view/map_view.h"

namespace orvane {
namespace {

using test::Choose;
using test::Click;
using test::Find;
using test::Shown;
using test::Type;

CPlanet Body(const char* name, const char* type, int isMoon = 0) {
    CPlanet b = MakeBody(name, type, isMoon);
    if (isMoon) b.orbitRadius = 0.01f;
    b.equatorialRadius = 1000;
    return b;
}

// "Mmm" with the moons "Mm1" and "Mm2", a field "Belt" with a moon, and "Zzz".
CTeskDoc BodiesDoc() {
    CTeskDoc doc;
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = "Alpha";
    s.stars[0].ring = 1;
    s.bodies[0].orbitRadius = 1;
    s.bodies.push_back(Body("Belt", "ASTEROIDS"));    // 3
    s.bodies.push_back(Body("Belt I", "BARREN", 1));  // 4
    s.bodies.push_back(Body("Mmm", "DESERT"));        // 5
    s.bodies.push_back(Body("Mm1", "BARREN", 1));     // 6
    s.bodies.push_back(Body("Mm2", "BARREN", 1));     // 7
    s.bodies.push_back(Body("Zzz", "OCEAN"));         // 8
    s.bodies[8].civilization = *SampleCivilization(2);
    s.bodies[8].biosphere.Edit().present = 1;
    doc.systems.push_back(s);
    return doc;
}

class BodyEditingFrameTest : public MainFrameTest {
protected:
    void Open(const CTeskDoc& content) {
        ASSERT_TRUE(frame->OpenMapFile(WriteMap("map.str", content)));
    }
    // Inside system 0 with body `body` selected.
    void SelectBody(int body) {
        State().m_nSelection = 0;
        State().EnterSystem(doc);
        State().Click(doc, BodyPickName(body));
    }
};

// From the map down to a civilization and back up, saved, and undone in one step.
TEST_F(BodyEditingFrameTest, AWorldWithAtmosphereAndCivilizationIsOneUndoStep) {
    CTeskDoc start;
    CStarSystem beta = CStarSystem::MakeNew();
    beta.stars[0].systemName = "Beta";
    start.systems.push_back(beta);
    Open(start);
    const std::string before = FormatStarMap(doc.systems);
    State().Click(doc, 0);
    test::WhenModal([](QDialog* systemEditor) {
        test::WhenModal([](QDialog* maker) {
            auto* list = Find<QListWidget>(maker, "worldPrototypes");
            emit list->itemDoubleClicked(list->item(12));  // "Earth"
            Click(maker, "removeAtmosphere");
            test::WhenModal([](QDialog* atmosphere) {
                Type(atmosphere, "oxygen", "30");
                atmosphere->accept();
            });
            Click(maker, "addAtmosphere");
            test::WhenModal([](QDialog* biology) {
                test::WhenModal([](QDialog* civ) {
                    Choose(civ, "civilizationPrototypes", 4);
                    civ->accept();
                });
                Click(biology, "addCivilization");
                biology->accept();
            });
            Click(maker, "addBiosphere");
            maker->accept();
        });
        Click(systemEditor, "addPlanet");
        systemEditor->accept();
    });
    Run(CommandId::EditSelected);
    ASSERT_EQ(doc.systems[0].bodies.size(), 4u);
    const CPlanet& earth = doc.systems[0].bodies[3];
    EXPECT_EQ(earth.name, "Earth");
    EXPECT_EQ(earth.atmosphere.density, 2);
    EXPECT_FLOAT_EQ(earth.atmosphere.oxygen, 30);
    const std::string civName = SampleCivilization(4)->name;
    EXPECT_EQ(earth.civilization->name, civName);
    EXPECT_EQ(frame->UndoMenuText(), "&Undo Edit System\tCtrl+Z");

    const fs::path saved = folder / "saved.str";
    ui.fileAnswers = {saved};
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame->View(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    CTeskDoc reread;
    const FileResult read = ReadStarMap(reread, saved);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(FormatStarMap(reread.systems), FormatStarMap(doc.systems));
    const std::string text = test::Slurp(saved);
    EXPECT_NE(text.find("/Earth/"), std::string::npos);
    EXPECT_NE(text.find(civName), std::string::npos);

    QTest::keyClick(frame->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FormatStarMap(doc.systems), before);
    EXPECT_FALSE(frame->History().CanUndo());
}

// A renamed body is sorted to its place; the selection and the orbit go with it, through undo
// and redo as well.
TEST_F(BodyEditingFrameTest, ARenamedBodyIsSortedAndTheViewFollowsIt) {
    struct Row {
        int body;
        const char* name;
        int expected;       // where the edited body ends up
        int orbitExpected;  // where the orbited planet "Mmm" ends up
        const char* undoText;
    };
    const Row rows[] = {
        {5, "Zzzz", 6, 6, "Edit Planet"},  // behind Zzz, its moons with it
        {6, "Mz", 7, 5, "Edit Moon"},      // behind its sister moon
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(BodiesDoc());
        SelectBody(5);
        State().DoubleClick(doc, BodyPickName(5));
        ASSERT_EQ(State().m_nOrbitBody, 5);
        State().Click(doc, BodyPickName(row.body));
        const char* name = row.name;
        test::WhenModal([name](QDialog* maker) {
            Type(maker, "name", name);
            maker->accept();
        });
        Run(CommandId::EditSelected);
        const auto& bodies = doc.systems[0].bodies;
        ASSERT_EQ(bodies[row.expected].name, row.name);
        EXPECT_EQ(State().m_nSelection, BodyPickName(row.expected));
        EXPECT_EQ(State().m_nOrbitBody, row.orbitExpected);
        EXPECT_EQ(frame->InfoPanel()->Content().title, row.name);
        EXPECT_EQ(frame->History().UndoText(), row.undoText);
        if (row.body == 5) {
            EXPECT_EQ(bodies[5].name, "Zzz");
            EXPECT_EQ(bodies[7].name, "Mm1");  // the moons follow their planet
            EXPECT_EQ(bodies[8].name, "Mm2");
        }
        // Undo and redo take the selection and the orbit back and forth with the body.
        QTest::keyClick(frame->View(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(FormatStarMap(doc.systems), FormatStarMap(BodiesDoc().systems));
        EXPECT_EQ(State().m_nSelection, BodyPickName(row.body));
        EXPECT_EQ(State().m_nOrbitBody, 5);
        QTest::keyClick(frame->View(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(State().m_nSelection, BodyPickName(row.expected));
        EXPECT_EQ(State().m_nOrbitBody, row.orbitExpected);
        QTest::keyClick(frame->View(), Qt::Key_Z, Qt::ControlModifier);
    }
}

// A body renamed to its sister moon's name: after the edit, its undo and its redo the selection
// is on the renamed body, never on the sister that has the same name, type and moon flag.
TEST_F(BodyEditingFrameTest, ABodyRenamedAfterItsSisterKeepsTheSelectionThroughUndo) {
    struct Row {
        int body;
        const char* name;
        const char* before;  // its name before the edit
    };
    const Row rows[] = {
        {7, "Mm1", "Mm2"},  // the later moon takes the earlier one's name
        {6, "Mm2", "Mm1"},  // the earlier moon takes the later one's name
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(BodiesDoc());
        SelectBody(row.body);
        const char* name = row.name;
        test::WhenModal([name](QDialog* maker) {
            Type(maker, "name", name);
            maker->accept();
        });
        Run(CommandId::EditSelected);
        ASSERT_EQ(doc.systems[0].bodies[row.body].name, row.name);  // the sort keeps its place
        EXPECT_EQ(State().m_nSelection, BodyPickName(row.body));
        QTest::keyClick(frame->View(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(doc.systems[0].bodies[row.body].name, row.before);
        EXPECT_EQ(State().m_nSelection, BodyPickName(row.body));
        EXPECT_EQ(frame->InfoPanel()->Content().title, row.before);
        QTest::keyClick(frame->View(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(State().m_nSelection, BodyPickName(row.body));
        EXPECT_EQ(frame->InfoPanel()->Content().title, row.name);
    }
}

TEST_F(BodyEditingFrameTest, ConstructSlotsAreEditedAndCancelChangesNothing) {
    Open(BodiesDoc());
    State().m_nSelection = 0;
    State().EnterSystem(doc);
    State().Click(doc, BodyPickName(0));
    test::WhenModal([](QDialog* maker) {
        EXPECT_EQ(Find<QLabel>(maker, "equatorialRadiusLabel")->text(), "Circumference :");
        Type(maker, "name", "Halo");
        maker->accept();
    });
    Run(CommandId::EditSelected);
    EXPECT_EQ(doc.systems[0].bodies[0].name, "Halo");
    EXPECT_EQ(frame->History().UndoText(), "Edit Giant Construct");

    test::WhenModal([](QDialog* maker) {
        Type(maker, "name", "Other");
        maker->reject();
    });
    Run(CommandId::EditSelected);
    EXPECT_EQ(doc.systems[0].bodies[0].name, "Halo");
    EXPECT_EQ(frame->History().Steps(), 1u);
}

// A field goes with its moon. Orbiting the field, the view leaves the orbit; orbiting a body
// further down, the orbit follows it to its new index.
TEST_F(BodyEditingFrameTest, RemovalsTakeMoonsAlongAndTheOrbitFollows) {
    for (int orbit : {3, 8}) {
        SCOPED_TRACE(orbit);
        Open(BodiesDoc());
        SelectBody(orbit);
        State().DoubleClick(doc, BodyPickName(orbit));
        ASSERT_EQ(State().m_nOrbitBody, orbit);
        State().Click(doc, BodyPickName(3));
        ui.yesNoAnswers = {true};
        Run(CommandId::RemoveSelected);
        const auto& bodies = doc.systems[0].bodies;
        ASSERT_EQ(bodies.size(), 7u);
        EXPECT_EQ(bodies[3].name, "Mmm");
        EXPECT_EQ(State().m_nOrbitBody, orbit == 3 ? -1 : 6);
        EXPECT_EQ(State().m_bMapMode, 0);
    }
    State().m_nSelection = PICK_NONE;
    State().SelectInSystem(doc, true);
    State().SelectInSystem(doc, true);
    EXPECT_EQ(State().m_bMapMode, 1);
    EXPECT_EQ(State().m_nOrbitBody, -1);
}

// The Sol prototype replaces every body: the orbited one is gone, so the view leaves the orbit.
TEST_F(BodyEditingFrameTest, TheSolPrototypeEndsAnOrbitOnAVanishedBody) {
    Open(BodiesDoc());
    SelectBody(8);
    State().DoubleClick(doc, BodyPickName(8));
    ASSERT_EQ(State().m_nOrbitBody, 8);
    State().Click(doc, 0);
    test::WhenModal([](QDialog* systemEditor) {
        Click(systemEditor, "solPrototype");
        systemEditor->accept();
    });
    Run(CommandId::EditSelected);
    EXPECT_EQ(doc.systems[0].bodies.size(), 74u);
    EXPECT_EQ(State().m_nOrbitBody, -1);
    EXPECT_EQ(State().m_bMapMode, 0);
    EXPECT_EQ(State().m_nSelection, 0);
}

TEST_F(BodyEditingFrameTest, ThePanelsCivilizationButtonsOpenTheViewer) {
    Open(BodiesDoc());
    SelectBody(8);
    for (const char* button : {"civilizationButton1", "civilizationButton2"}) {
        auto* civ = frame->InfoPanel()->findChild<QPushButton*>(button);
        ASSERT_NE(civ, nullptr) << button;
        EXPECT_TRUE(civ->isEnabled());
        test::WhenModal([this](QDialog* viewer) {
            auto* dialog = qobject_cast<CivilizationDialog*>(viewer);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Value("name")->text(), "Humans");
            EXPECT_EQ(frame->State().m_bReady, 0);
            viewer->accept();
        });
        civ->click();
        EXPECT_EQ(State().m_bReady, 1);
    }
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace orvane
