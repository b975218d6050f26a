// The System Editor's and the Star Companion Maker's body buttons: planets and moons are added,
// chosen, edited and removed in the editor's system, and the construct's body is edited.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <filesystem>

#include "editors/object_chooser.h"
#include "editors/planetoid_maker.h"
#include "editors/system_editor.h"
#include "generators/sol_prototype.h"
#include "model/star_map_file.h"
#include "tests/editors/editor_test_support.h"
#include "tests/support/tree_room.h"

namespace orvane {
namespace {

using test::Click;
using test::Find;
using test::Shown;
using test::Type;
using test::WhenModal;

// Fixture for the body buttons; the system, context and ui come from test::EditorTest.
class SystemEditorBodiesTest : public test::EditorTest {};

TEST_F(SystemEditorBodiesTest, ButtonsFollowThePlanetsAndTheConstructBoxes) {
    // A new system already holds three bodies (the count goes back to 3 on Cancel), so its first
    // planet lands at index 3.
    CStarSystem empty = CStarSystem::MakeNew();
    SystemEditor editor(empty, context);
    EXPECT_TRUE(editor.Button("addPlanet")->isEnabled());
    EXPECT_FALSE(editor.Button("editPlanet")->isEnabled());
    EXPECT_FALSE(editor.Button("removePlanet")->isEnabled());
    EXPECT_FALSE(editor.Button("sphereRing")->isEnabled());
    // Checking the ring box enables the Sphere/Ring button at once, before any OK.
    Find<QCheckBox>(&editor, "ring")->setChecked(true);
    EXPECT_TRUE(editor.Button("sphereRing")->isEnabled());

    WhenModal([](QDialog* maker) {
        Type(maker, "name", "First");
        Type(maker, "equatorialRadius", "100");
        Type(maker, "orbitRadius", "1");
        maker->accept();
    });
    // The planet is stored in the system as soon as the Planetoid Maker's OK runs, with the System
    // Editor still open.
    Click(&editor, "addPlanet");
    ASSERT_EQ(empty.bodies.size(), 4u);
    EXPECT_EQ(empty.bodies[3].name, "First");
    EXPECT_TRUE(editor.Button("editPlanet")->isEnabled());
    EXPECT_TRUE(editor.Button("removePlanet")->isEnabled());

    // Cancel of the System Editor takes the planet away again.
    editor.reject();
    // The System Editor's Cancel also removes bodies added through its nested dialogs.
    EXPECT_TRUE(empty.bodies.size() == 3u);
}

TEST_F(SystemEditorBodiesTest, EditAndRemoveGoThroughTheChooser) {
    // Taken before the editor opens, so the final Cancel can be checked against it.
    const std::string original = FormatStarMap({system});
    SystemEditor editor(system, context);
    WhenModal([](QDialog* chooser) {
        EXPECT_EQ(chooser->windowTitle(), "Search Box");
        auto* tree = Find<QTreeWidget>(chooser, "tree");
        QTreeWidgetItem* root = tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), "Alpha");
        // Alpha's root has Earthy and Rocky as children; Earthy has the one moon Luna under it.
        ASSERT_EQ(root->childCount(), 2);  // Earthy (with Luna) and Rocky
        EXPECT_EQ(root->child(0)->childCount(), 1);
        chooser->accept();  // the root: refused
        // Selecting Luna, a grandchild, opens the Planetoid Maker as a moon, which hides Add Moon.
        tree->setCurrentItem(root->child(0)->child(0));
        WhenModal([](QDialog* maker) {
            EXPECT_EQ(Shown(maker, "name"), "Luna");
            EXPECT_TRUE(Find<QPushButton>(maker, "addMoon")->isHidden());
            Type(maker, "name", "Aaa");
            maker->accept();
        });
        chooser->accept();
    });
    Click(&editor, "editPlanet");
    // The first OK, on the root, gives exactly this one message and leaves the chooser open for
    // the second.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Human Error. Cannot select system."});
    EXPECT_EQ(system.bodies[4].name, "Aaa");

    // Removing a planet takes its moons, station included, but not the next planet.
    ui.yesNoAnswers = {true};
    // Earthy is chosen, and the single Yes answer confirms its removal.
    WhenModal([](QDialog* chooser) {
        auto* tree = Find<QTreeWidget>(chooser, "tree");
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        chooser->accept();
    });
    Click(&editor, "removePlanet");
    EXPECT_EQ(ui.questions, std::vector<std::string>{"Delete Earthy? "});
    // The details line counts what goes with the planet: Luna and the station Dock.
    EXPECT_EQ(ui.details, std::vector<std::string>{"1 moon and 1 orbiting station go with it."});
    // Earthy, Luna and Dock are removed, 7 bodies becoming 4, and Rocky moves to index 3; the
    // planet after them stays.
    ASSERT_EQ(system.bodies.size(), 4u);
    EXPECT_EQ(system.bodies[3].name, "Rocky");

    // Cancel restores the removed bodies and Luna's old name, so the formatted map matches the
    // original.
    editor.reject();
    EXPECT_EQ(FormatStarMap({system}), original);
}

TEST_F(SystemEditorBodiesTest, SphereRingEditsTheConstructOfItsStar) {
    // The main star gets a ring and the companion a Dyson sphere; construct slot 0 belongs to the
    // main star and slot 1 to the companion, as the names checked below show.
    system.stars[0].ring = 1;
    system.stars[1].stellarType = kDwarf;
    system.stars[1].dysonSphereI = 1;
    system.bodies[0] = system.bodies[1] = BuildRingConstruct();
    // The companion construct's name before any edit, for the Cancel pass.
    const std::string before = system.bodies[1].name;
    SystemEditor editor(system, context);
    WhenModal([](QDialog* maker) {
        EXPECT_EQ(Find<QLabel>(maker, "equatorialRadiusLabel")->text(), "Circumference :");
        Type(maker, "name", "Main Ring");
        maker->accept();
    });
    // The editor's own button edits slot 0, the main star's construct.
    Click(&editor, "sphereRing");
    EXPECT_EQ(system.bodies[0].name, "Main Ring");

    // The companion's construct is edited in the companion's own copy: its Cancel drops it.
    for (bool ok : {false, true}) {
        // Each pass opens the companion's maker through Add Star 2; a distance of 3 is typed so
        // that its OK passes the distance check.
        WhenModal([ok](QDialog* companion) {
            Type(companion, "distanceAU", "3");
            WhenModal([](QDialog* maker) {
                Type(maker, "name", "Star 2 Sphere");
                maker->accept();
            });
            Click(companion, "sphereRing");
            // The false pass cancels the companion, dropping the renamed construct; the true pass
            // accepts it, keeping "Star 2 Sphere".
            ok ? companion->accept() : companion->reject();
        });
        Click(&editor, "addStar2");
        EXPECT_EQ(system.bodies[1].name, ok ? "Star 2 Sphere" : before) << ok;
    }
}

// With nothing to choose the opener's message comes instead of the chooser.
TEST_F(SystemEditorBodiesTest, AnEmptyChooserIsAMessage) {
    // Each chooser mode has its own message for an empty choice.
    const std::pair<ChooserMode, const char*> rows[] = {
        {ChooserMode::MoonEdit, "There are no moons to edit."},
        {ChooserMode::MoonRemoval, "There are no moons to remove."},
        {ChooserMode::OrbitalHabitatRemoval, "There are no space habitats to remove."},
    };
    for (const auto& [mode, message] : rows) {
        ui.ClearRecords();
        // Body 6, Rocky, has no moons or habitats, so ChooseBody gives the message and returns
        // false without opening a chooser.
        EXPECT_FALSE(ChooseBody(system, mode, 6, ui, nullptr));
        EXPECT_EQ(ui.messages, std::vector<std::string>{message});
    }
    CStarSystem none = CStarSystem::MakeNew();
    ui.ClearRecords();
    // A fresh system has no planets, so the planet and moon removal chooser is empty too; -1 is
    // used as the body here.
    EXPECT_FALSE(ChooseBody(none, ChooserMode::PlanetMoonRemoval, -1, ui, nullptr));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"There are no planets or moons to remove."});
}

TEST_F(SystemEditorBodiesTest, ADoubleClickChoosesLikeOk) {
    // With -1 the chooser offers the whole system: Earthy is child 0 of the root and Rocky child
    // 1.
    ObjectChooser chooser(system, ChooserMode::PlanetMoonEdit, -1, ui);
    QTreeWidgetItem* rocky = chooser.Tree()->topLevelItem(0)->child(1);
    EXPECT_EQ(rocky->text(0), "Rocky");
    chooser.Tree()->setCurrentItem(rocky);
    // A double-click accepts the dialog with no OK, and the chosen body is Rocky's index in the
    // system, 6.
    emit chooser.Tree()->itemDoubleClicked(rocky, 0);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.ChosenBody(), 6);
}

// The Sol system of the test maps: 71 bodies, dozens of moons under the giants.
TEST_F(SystemEditorBodiesTest, TheChooserOpensLargeEnoughForSol) {
    // Reads the Sol map from the test data and finds the system by its display name.
    CTeskDoc doc;
    ASSERT_TRUE(ReadStarMap(doc, std::filesystem::path(ORVANE_TEST_DATA) / "maps" / "sol.str").ok);
    CStarSystem* sol = nullptr;
    for (CStarSystem& s : doc.systems)
        if (s.DisplayName() == "Sol") sol = &s;
    ASSERT_NE(sol, nullptr);
    // 71 bodies beyond the construct slots, which the chooser lays out as a large tree.
    ASSERT_EQ(sol->bodies.size() - kConstructSlots, 71u);
    ObjectChooser chooser(*sol, ChooserMode::PlanetMoonEdit, -1, ui);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    // The root has more than 8 children, so the tree does not fit into a small default window.
    EXPECT_GT(chooser.Tree()->topLevelItem(0)->childCount(), 8);
    // The window must either show the whole tree or fill the screen.
    EXPECT_TRUE(test::ShowsTreeOrFillsScreen(chooser, *chooser.Tree()));
}

// One kind of body the System Editor adds, edits and removes through a chooser: the three button
// names, the chooser captions, the object name of the dialog that opens, and the message for an
// empty choice.
struct KindCase {
    const char* add;
    const char* edit;
    const char* remove;
    const char* editCaption;
    const char* removeCaption;
    const char* editor;  // the dialog a chosen body opens in
    const char* emptyMessage;
};

// Parameterised fixture; each KindCase runs the whole add, edit and remove sequence.
class ChooserKindTest : public test::EditorTest, public ::testing::WithParamInterface<KindCase> {};

// Add, edit and remove a field or a station from the System Editor: the buttons follow what
// the chooser offers, the chooser refuses its root, and Cancel takes everything back.
TEST_P(ChooserKindTest, AddEditAndRemoveThroughTheChooser) {
    const KindCase& c = GetParam();
    // Index 5 is the station Dock; after erasing it the system holds 6 bodies and neither kind has
    // anything to edit.
    system.bodies.erase(system.bodies.begin() + 5);  // no station to start with
    const std::string original = FormatStarMap({system});
    SystemEditor editor(system, context);
    EXPECT_FALSE(editor.Button(c.edit)->isEnabled());
    EXPECT_FALSE(editor.Button(c.remove)->isEnabled());
    // Picks the edit mode that matches the kind from its button name, so the empty message can be
    // checked directly.
    EXPECT_FALSE(ChooseBody(system,
                            std::string(c.edit) == "editAsteroids" ? ChooserMode::AsteroidFieldEdit
                                                                   : ChooserMode::HabitatEdit,
                            -1, ui, nullptr));
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.emptyMessage});
    ui.ClearRecords();

    // The add handler checks that the right dialog opened, names the body and gives it orbits of
    // 4.
    WhenModal([c](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), c.editor);
        Type(dialog, "name", "Newcomer");
        // Only the orbit fields the opened dialog has are typed; a field dialog and a habitat
        // dialog do not share all three.
        for (const char* id : {"innerOrbit", "outerOrbit", "orbitRadius"})
            if (dialog->findChild<QWidget*>(QString::fromLatin1(id))) Type(dialog, id, "4");
        dialog->accept();
    });
    Click(&editor, c.add);
    // The new body is appended as the seventh, at index 6.
    ASSERT_EQ(system.bodies.size(), 7u);
    EXPECT_EQ(system.bodies[6].name, "Newcomer");
    EXPECT_TRUE(editor.Button(c.edit)->isEnabled());
    EXPECT_TRUE(editor.Button(c.remove)->isEnabled());

    WhenModal([c](QDialog* chooser) {
        EXPECT_EQ(Find<QLabel>(chooser, "caption")->text(), c.editCaption);
        auto* tree = Find<QTreeWidget>(chooser, "tree");
        QTreeWidgetItem* root = tree->topLevelItem(0);
        // The root has just the one new body as a child.
        ASSERT_EQ(root->childCount(), 1);
        chooser->accept();  // the root: refused
        tree->setCurrentItem(root->child(0));
        WhenModal([c](QDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), c.editor);
            EXPECT_EQ(Shown(dialog, "name"), "Newcomer");
            Type(dialog, "name", "Renamed");
            dialog->accept();
        });
        chooser->accept();
    });
    Click(&editor, c.edit);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Human Error. Cannot select system."});
    EXPECT_EQ(system.bodies[6].name, "Renamed");

    // The first Yes/No question gets No and the second gets Yes.
    ui.yesNoAnswers = {false, true};
    WhenModal([c](QDialog* chooser) {
        EXPECT_EQ(Find<QLabel>(chooser, "caption")->text(), c.removeCaption);
        auto* tree = Find<QTreeWidget>(chooser, "tree");
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        chooser->accept();  // No: stays open
        EXPECT_TRUE(chooser->isVisible());
        chooser->accept();
    });
    Click(&editor, c.remove);
    // The same question is asked for each of the two OKs.
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"Delete Renamed? ", "Delete Renamed? "}));
    // The second answer removes the body, back to 6, and the edit button turns off.
    EXPECT_EQ(system.bodies.size(), 6u);
    EXPECT_FALSE(editor.Button(c.edit)->isEnabled());

    // Cancel takes back the add, the rename and the removal, leaving the map as formatted before
    // the editor opened.
    editor.reject();
    EXPECT_EQ(FormatStarMap({system}), original);
}

// The test name suffix is the add button's name, one case for fields and one for stations.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChooserKindTest,
    ::testing::Values(KindCase{"addAsteroids", "editAsteroids", "removeAsteroids",
                               "Select Asteroid Field for Edit",
                               "Select Asteroid Field for Removal", "asteroidFieldDesign",
                               "There are no Asteroid Fields to edit."},
                      KindCase{"addStation", "editStation", "removeStation",
                               "Select Space Habitat for Edit", "Select Space Habitat for Removal",
                               "spaceHabitat", "There are no space habitats to edit."}),
    [](const auto& info) { return std::string(info.param.add); });

// The Planetoid Maker's station buttons: a new habitat goes in after the planet; the chooser
// offers the planet's habitats and fields, each opening in its own editor.
TEST_F(SystemEditorBodiesTest, APlanetsStationButtonsReachItsHabitatsAndFields) {
    // An asteroid field is inserted at index 6, after Dock at 5, so Earthy's chooser has a field
    // as well as a station.
    system.bodies.insert(system.bodies.begin() + 6, test::Body("Rubble", "ASTEROIDS", 1, 0.03f));
    PlanetoidMaker maker(system, EditorMode::Edit, false, 3, context);
    EXPECT_TRUE(maker.Button("editStation")->isEnabled());
    WhenModal([](QDialog* habitat) {
        EXPECT_EQ(habitat->objectName(), "spaceHabitat");
        // The habitat dialog opened from a planet hides its "x" field.
        EXPECT_FALSE(Find<QWidget>(habitat, "x")->isVisibleTo(habitat));
        Type(habitat, "name", "Aaa Hub");
        Type(habitat, "orbitRadius", "0.005");
        habitat->accept();
    });
    // The new habitat goes in directly after the planet at 3, at index 4, and is marked as a moon;
    // the count goes from 8 to 9.
    Click(&maker, "addStation");
    ASSERT_EQ(system.bodies.size(), 9u);
    EXPECT_EQ(system.bodies[4].name, "Aaa Hub");
    EXPECT_EQ(system.bodies[4].isMoon, 1);

    // Row 2 is Rubble, which opens the field editor; row 0 is Aaa Hub, which opens the habitat
    // editor.
    for (const auto& [row, dialogName] :
         {std::pair{2, "asteroidFieldDesign"}, std::pair{0, "spaceHabitat"}}) {
        WhenModal([row = row, dialogName = dialogName](QDialog* chooser) {
            EXPECT_EQ(Find<QLabel>(chooser, "caption")->text(),
                      "Select Orbital Space Habitat for Edit");
            auto* tree = Find<QTreeWidget>(chooser, "tree");
            // The chooser lists the planet's two habitats and its field, Aaa Hub first.
            ASSERT_EQ(tree->topLevelItem(0)->childCount(), 3);  // Aaa Hub, Dock, Rubble
            tree->setCurrentItem(tree->topLevelItem(0)->child(row));
            WhenModal([dialogName](QDialog* dialog) {
                EXPECT_EQ(dialog->objectName(), dialogName);
                dialog->reject();
            });
            chooser->accept();
        });
        Click(&maker, "editStation");
    }
    // The planet's Cancel removes the habitat added under it, leaving the 8 bodies there were
    // before.
    maker.reject();
    EXPECT_EQ(system.bodies.size(), 8u);
}

TEST_F(SystemEditorBodiesTest, TheCompanionSphereRingFollowsItsBoxes) {
    // The third star is made a dwarf, and its companion maker opens with Sphere/Ring disabled.
    system.stars[2].stellarType = kDwarf;
    StarCompanionMaker maker(system, 2, context);
    auto* sphereRing = Find<QPushButton>(&maker, "sphereRing");
    EXPECT_FALSE(sphereRing->isEnabled());
    // The button follows the Type II sphere box both ways, without an OK.
    Find<QCheckBox>(&maker, "dysonSphereII")->setChecked(true);
    EXPECT_TRUE(sphereRing->isEnabled());
    Find<QCheckBox>(&maker, "dysonSphereII")->setChecked(false);
    EXPECT_FALSE(sphereRing->isEnabled());
}

}  // namespace
}  // namespace orvane
