// The System Editor's and the Star Companion Maker's body buttons: planets and moons are added,
// chosen, edited and removed in the editor's system, and the construct's body is edited.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

#include "editors/object_chooser.h"
#include "editors/system_editor.h"
#include "generators/sol_prototype.h"
#include "model/star_map_file.h"
#include "tests/editors/editor_test_support.h"

namespace orvane {
namespace {

using test::Click;
using test::Find;
using test::Shown;
using test::Type;
using test::WhenModal;

class SystemEditorBodiesTest : public test::EditorTest {};

TEST_F(SystemEditorBodiesTest, ButtonsFollowThePlanetsAndTheConstructBoxes) {
    CStarSystem empty = CStarSystem::MakeNew();
    SystemEditor editor(empty, context);
    EXPECT_TRUE(editor.Button("addPlanet")->isEnabled());
    EXPECT_FALSE(editor.Button("editPlanet")->isEnabled());
    EXPECT_FALSE(editor.Button("removePlanet")->isEnabled());
    EXPECT_FALSE(editor.Button("sphereRing")->isEnabled());
    Find<QCheckBox>(&editor, "ring")->setChecked(true);
    EXPECT_TRUE(editor.Button("sphereRing")->isEnabled());

    WhenModal([](QDialog* maker) {
        Type(maker, "name", "First");
        Type(maker, "equatorialRadius", "100");
        Type(maker, "orbitRadius", "1");
        maker->accept();
    });
    Click(&editor, "addPlanet");
    ASSERT_EQ(empty.bodies.size(), 4u);
    EXPECT_EQ(empty.bodies[3].name, "First");
    EXPECT_TRUE(editor.Button("editPlanet")->isEnabled());
    EXPECT_TRUE(editor.Button("removePlanet")->isEnabled());

    // Cancel of the System Editor takes the planet away again.
    editor.reject();
    EXPECT_TRUE(empty.bodies.size() == 3u);
}

TEST_F(SystemEditorBodiesTest, EditAndRemoveGoThroughTheChooser) {
    const std::string original = FormatStarMap({system});
    SystemEditor editor(system, context);
    WhenModal([](QDialog* chooser) {
        EXPECT_EQ(chooser->windowTitle(), "Search Box");
        auto* tree = Find<QTreeWidget>(chooser, "tree");
        QTreeWidgetItem* root = tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), "Alpha");
        ASSERT_EQ(root->childCount(), 2);  // Earthy (with Luna) and Rocky
        EXPECT_EQ(root->child(0)->childCount(), 1);
        chooser->accept();  // the root: refused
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
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Human Error. Cannot select system."});
    EXPECT_EQ(system.bodies[4].name, "Aaa");

    // Removing a planet takes its moons, station included, but not the next planet.
    ui.yesNoAnswers = {true};
    WhenModal([](QDialog* chooser) {
        auto* tree = Find<QTreeWidget>(chooser, "tree");
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        chooser->accept();
    });
    Click(&editor, "removePlanet");
    EXPECT_EQ(ui.questions, std::vector<std::string>{"Delete Earthy? "});
    ASSERT_EQ(system.bodies.size(), 4u);
    EXPECT_EQ(system.bodies[3].name, "Rocky");

    editor.reject();
    EXPECT_EQ(FormatStarMap({system}), original);
}

TEST_F(SystemEditorBodiesTest, SphereRingEditsTheConstructOfItsStar) {
    system.stars[0].ring = 1;
    system.stars[1].stellarType = kDwarf;
    system.stars[1].dysonSphereI = 1;
    system.bodies[0] = system.bodies[1] = BuildRingConstruct();
    const std::string before = system.bodies[1].name;
    SystemEditor editor(system, context);
    WhenModal([](QDialog* maker) {
        EXPECT_EQ(Find<QLabel>(maker, "equatorialRadiusLabel")->text(), "Circumference :");
        Type(maker, "name", "Main Ring");
        maker->accept();
    });
    Click(&editor, "sphereRing");
    EXPECT_EQ(system.bodies[0].name, "Main Ring");

    // The companion's construct is edited in the companion's own copy: its Cancel drops it.
    for (bool ok : {false, true}) {
        WhenModal([ok](QDialog* companion) {
            Type(companion, "distanceAU", "3");
            WhenModal([](QDialog* maker) {
                Type(maker, "name", "Star 2 Sphere");
                maker->accept();
            });
            Click(companion, "sphereRing");
            ok ? companion->accept() : companion->reject();
        });
        Click(&editor, "addStar2");
        EXPECT_EQ(system.bodies[1].name, ok ? "Star 2 Sphere" : before) << ok;
    }
}

// With nothing to choose the opener's message comes instead of the chooser.
TEST_F(SystemEditorBodiesTest, AnEmptyChooserIsAMessage) {
    const std::pair<ChooserMode, const char*> rows[] = {
        {ChooserMode::MoonEdit, "There are no moons to edit."},
        {ChooserMode::MoonRemoval, "There are no moons to remove."},
        {ChooserMode::OrbitalHabitatRemoval, "There are no space habitats to remove."},
    };
    for (const auto& [mode, message] : rows) {
        ui.ClearRecords();
        EXPECT_FALSE(ChooseBody(system, mode, 6, ui, nullptr));
        EXPECT_EQ(ui.messages, std::vector<std::string>{message});
    }
    CStarSystem none = CStarSystem::MakeNew();
    ui.ClearRecords();
    EXPECT_FALSE(ChooseBody(none, ChooserMode::PlanetMoonRemoval, -1, ui, nullptr));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"There are no planets or moons to remove."});
}

TEST_F(SystemEditorBodiesTest, ADoubleClickChoosesLikeOk) {
    ObjectChooser chooser(system, ChooserMode::PlanetMoonEdit, -1, ui);
    QTreeWidgetItem* rocky = chooser.Tree()->topLevelItem(0)->child(1);
    EXPECT_EQ(rocky->text(0), "Rocky");
    chooser.Tree()->setCurrentItem(rocky);
    emit chooser.Tree()->itemDoubleClicked(rocky, 0);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.ChosenBody(), 6);
}

TEST_F(SystemEditorBodiesTest, TheCompanionSphereRingFollowsItsBoxes) {
    system.stars[2].stellarType = kDwarf;
    StarCompanionMaker maker(system, 2, context);
    auto* sphereRing = Find<QPushButton>(&maker, "sphereRing");
    EXPECT_FALSE(sphereRing->isEnabled());
    Find<QCheckBox>(&maker, "dysonSphereII")->setChecked(true);
    EXPECT_TRUE(sphereRing->isEnabled());
    Find<QCheckBox>(&maker, "dysonSphereII")->setChecked(false);
    EXPECT_FALSE(sphereRing->isEnabled());
}

}  // namespace
}  // namespace orvane
