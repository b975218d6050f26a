/*
 * Drives the SearchBox dialog over a small map: Alpha with a companion, a planet and two moons;
 * Beta with one planet; and an outstation. The tests type into the filter field, pick an entity,
 * click OK, press Enter or double-click. They read back which rows the tree shows, the chosen
 * system and code, and what the recording ScriptedUi received as messages and sounds. SetUp builds
 * a fresh box and model tester on the current doc. Tests that change the doc, or need a clean box
 * for each case, call it again. The ui member outlives those rebuilds, so its records accumulate
 * unless cleared.
 */
#include "guide/search_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest/QTest>
#include <filesystem>

#include "model/star_map_file.h"
#include "tests/support/bodies.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/tree_room.h"

namespace orvane {
namespace {

using test::Body;

// Alpha with a companion, a planet and two moons; Beta with one planet; an outstation.
CTeskDoc Doc() {
    // Body codes in the cases are the index noted beside each push_back plus four, so Prime is 7
    // and Selene 8. The companion star is code 1, and a system row is -1.
    CTeskDoc doc;
    CStarSystem a = CStarSystem::MakeNew();
    a.stars[0].systemName = "Alpha";
    a.stars[1].stellarType = kMainSequence;
    a.stars[1].spectralClass = 'K';
    a.stars[1].starName = "Alpha B";
    a.bodies.push_back(Body("Prime", "EARTHLIKE"));   // 3
    a.bodies.push_back(Body("Selene", "BARREN", 1));  // 4
    a.bodies.push_back(Body("Seldon", "BARREN", 1));  // 5
    doc.systems.push_back(a);
    CStarSystem b = CStarSystem::MakeNew();
    b.stars[0].systemName = "Beta";
    b.bodies.push_back(Body("Selva", "JUNGLE"));  // 3
    doc.systems.push_back(b);
    CStarSystem o = CStarSystem::MakeNew();
    // The tree labels this system by the name of its first body, Kestrel Waypoint.
    o.stars[0].stellarType = kOutstationBase + 1;
    o.bodies[0] = Body("Kestrel Waypoint", "TORUS");
    doc.systems.push_back(o);
    return doc;
}

class SearchBoxTest : public ::testing::Test {
public:
    // Replaces any earlier box and tester, so a test may call this again after editing doc to get
    // a dialog built on the new data.
    void SetUp() override {
        test::EnsureApplication();
        box = std::make_unique<SearchBox>(doc, ui);
        // Every reset of the model is checked for a consistent tree.
        tester = std::make_unique<QAbstractItemModelTester>(
            Tree()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Shown so that isVisible and the later mouse tests see a real window.
        box->show();
    }

    QLineEdit* Filter() { return box->findChild<QLineEdit*>("filter"); }
    QTreeView* Tree() { return box->findChild<QTreeView*>("tree"); }
    QPushButton* Ok() { return box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok); }
    QString Current() { return Tree()->currentIndex().data().toString(); }
    // The rows the tree shows, open branches only, indented by depth.
    QString Shown() {
        QString out;
        // A generic lambda passed to itself so it can recurse. Children of a closed row are left
        // out, which is how these tests see which branches are open.
        auto add = [&](auto& self, const QModelIndex& parent, int depth) -> void {
            const QAbstractItemModel* model = Tree()->model();
            for (int r = 0; r < model->rowCount(parent); ++r) {
                const QModelIndex index = model->index(r, 0, parent);
                out += QString(2 * depth, ' ') + index.data().toString() + "\n";
                if (Tree()->isExpanded(index)) self(self, index, depth + 1);
            }
        };
        add(add, {}, 0);
        return out;
    }
    // Searches the whole tree for exactly one row with this label. An invalid index comes back
    // when there is none.
    QModelIndex Row(const QString& label) {
        const QModelIndexList found =
            Tree()->model()->match(Tree()->model()->index(0, 0), Qt::DisplayRole, label, 1,
                                   Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << label.toStdString();
        return found.value(0);
    }

    // Declared before box so it exists when SetUp builds the dialog on it.
    CTeskDoc doc = Doc();
    test::ScriptedUi ui;
    std::unique_ptr<SearchBox> box;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(SearchBoxTest, OpensOnTheWholeMapUnderUniverse) {
    EXPECT_EQ(box->windowTitle(), "Search Box");
    EXPECT_EQ(box->findChild<QLabel*>("caption")->text(), "Search mode");
    // Only UNIVERSE starts open, so its systems show but not their bodies.
    EXPECT_EQ(Shown(), "UNIVERSE\n  Alpha\n  Beta\n  Kestrel Waypoint\n");
    EXPECT_EQ(Current(), "UNIVERSE");
    Tree()->expandAll();
    EXPECT_EQ(Shown(),
              "UNIVERSE\n  Alpha\n    Alpha B (companion star)\n    Prime\n"
              "      Selene\n      Seldon\n  Beta\n    Selva\n  Kestrel Waypoint\n");
}

TEST_F(SearchBoxTest, TypingNarrowsTheTreeToMatchesWithTheirParents) {
    // Upper-case typing still matches Selene, Seldon and Selva. Prime stays as the parent of the
    // two moons, and the branches leading to matches open.
    QTest::keyClicks(Filter(), "SEL");
    EXPECT_EQ(Shown(),
              "UNIVERSE\n  Alpha\n    Prime\n      Selene\n      Seldon\n"
              "  Beta\n    Selva\n");
    // The current row moves to the first match in tree order.
    EXPECT_EQ(Current(), "Selene");
    QTest::keyClicks(Filter(), "d");
    EXPECT_EQ(Shown(), "UNIVERSE\n  Alpha\n    Prime\n      Seldon\n");
    QTest::keyClicks(Filter(), "x");
    // "SELdx" matches nothing, leaving UNIVERSE alone.
    EXPECT_EQ(Shown(), "UNIVERSE\n");
    // Taking the text away brings the whole map back, closed.
    for (int k = 0; k < 5; ++k) QTest::keyClick(Filter(), Qt::Key_Backspace);
    EXPECT_EQ(Filter()->text(), "");
    EXPECT_EQ(Shown(), "UNIVERSE\n  Alpha\n  Beta\n  Kestrel Waypoint\n");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.sounds.empty());
}

TEST_F(SearchBoxTest, TheEntityListNarrowsTheTreeToItsSystems) {
    doc.systems[0].stars[0].controllingEntity = "Guild";
    // Differs from Alpha's entity only in case, so both share one entry.
    doc.systems[2].stars[0].controllingEntity = "guild";
    doc.systems[1].stars[0].controllingEntity = "Free Traders";
    SetUp();
    auto* entity = box->findChild<QComboBox*>("entity");
    ASSERT_NE(entity, nullptr);
    QStringList items;
    for (int k = 0; k < entity->count(); ++k) items << entity->itemText(k);
    // The entities come after "Any Entity" in order, with the two Guild spellings as one item.
    EXPECT_EQ(items, (QStringList{"Any Entity", "Free Traders", "Guild"}));
    EXPECT_EQ(entity->currentIndex(), 0);
    struct Step {
        const char* typed;  // what the field holds
        int entity;
        const char* shown;
    } steps[] = {
        {"", 2, "UNIVERSE\n  Alpha\n  Kestrel Waypoint\n"},
        {"sel", 2, "UNIVERSE\n  Alpha\n    Prime\n      Selene\n      Seldon\n"},
        {"sel", 1, "UNIVERSE\n  Beta\n    Selva\n"},
        {"sel", 0, "UNIVERSE\n  Alpha\n    Prime\n      Selene\n      Seldon\n  Beta\n    Selva\n"},
        {"", 1, "UNIVERSE\n  Beta\n"},
    };
    for (const Step& step : steps) {
        // The text is set before the entity each step, so the tree reflects both together.
        Filter()->setText(step.typed);
        entity->setCurrentIndex(step.entity);
        EXPECT_EQ(Shown(), step.shown) << "\"" << step.typed << "\", entity " << step.entity;
    }
    // Enter goes to the first match among the entity's systems.
    Filter()->setText("sel");
    // Free Traders is still chosen from the last step, so Selva in Beta is the only match: system
    // 1, code 7.
    QTest::keyClick(Filter(), Qt::Key_Return);
    EXPECT_EQ(box->result(), QDialog::Accepted);
    EXPECT_EQ(box->ChosenSystem(), 1);
    EXPECT_EQ(box->ChosenCode(), 3 + 4);
}

TEST_F(SearchBoxTest, EnterGoesToTheFirstMatch) {
    struct Case {
        const char* typed;
        int system, code;
    } cases[] = {
        {"sel", 0, 4 + 4}, {"lva", 1, 3 + 4},   {"alpha b", 0, 1},
        {"BETA", 1, -1},   {"waypoint", 2, -1},
    };
    for (const Case& c : cases) {
        // A fresh box for each case, since an accepted box has already closed.
        SetUp();
        QTest::keyClicks(Filter(), c.typed);
        QTest::keyClick(Filter(), Qt::Key_Return);
        EXPECT_EQ(box->result(), QDialog::Accepted) << c.typed;
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->ChosenSystem(), c.system) << c.typed;
        EXPECT_EQ(box->ChosenCode(), c.code) << c.typed;
    }
    // Each accepted choice plays one click, and the shared ui collects all five.
    EXPECT_EQ(ui.sounds, std::vector<Sound>(std::size(cases), Sound::Click));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SearchBoxTest, OkTakesTheSelectedRowEnterInTheFieldTheFirstMatch) {
    for (const bool ok : {true, false}) {
        SetUp();
        QTest::keyClicks(Filter(), "sel");
        // Selva is chosen in the tree, while Selene is the first match.
        Tree()->setCurrentIndex(Row("Selva"));
        if (ok)
            Ok()->click();
        else
            QTest::keyClick(Filter(), Qt::Key_Enter);
        EXPECT_EQ(box->result(), QDialog::Accepted);
        EXPECT_EQ(box->ChosenSystem(), ok ? 1 : 0);
        EXPECT_EQ(box->ChosenCode(), ok ? 3 + 4 : 4 + 4);
    }
}

TEST_F(SearchBoxTest, ALineUnderTheFieldSaysWhenNothingMatches) {
    auto* line = box->findChild<QLabel*>("noMatch");
    ASSERT_NE(line, nullptr);
    struct Step {
        const char* typed;  // added to what the field holds
        bool backspace;
        // An empty line means the label is hidden.
        const char* line;  // empty: the line is hidden
    } steps[] = {
        {"", false, ""},
        {"sel", false, ""},
        {"x", false, "No name holds \u201Cselx\u201D."},
        {"<b>", false, "No name holds \u201Cselx<b>\u201D."},
        {"", true, "No name holds \u201Cselx<b\u201D."},
    };
    for (const Step& step : steps) {
        // The label follows every edit, including a deleted character.
        if (step.backspace) QTest::keyClick(Filter(), Qt::Key_Backspace);
        QTest::keyClicks(Filter(), step.typed);
        const QString expected = QString::fromUtf8(step.line);
        EXPECT_EQ(line->isVisible(), !expected.isEmpty()) << Filter()->text().toStdString();
        // The typed text is quoted exactly as it stands, in lower case as typed and with the
        // markup characters kept.
        if (!expected.isEmpty()) EXPECT_EQ(line->text(), expected);
    }
    // Typed text is shown as it is, never read as markup.
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
    // Clearing the field hides the line again.
    Filter()->clear();
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(ui.messages.empty());
}

// The Sol system of the test maps (71 bodies) opened in the tree, not in a peephole.
TEST(SearchBoxSizeTest, OpensLargeEnoughForSolOpened) {
    test::EnsureApplication();
    CTeskDoc doc;
    // ORVANE_TEST_DATA names the directory holding the test maps.
    ASSERT_TRUE(ReadStarMap(doc, std::filesystem::path(ORVANE_TEST_DATA) / "maps" / "sol.str").ok);
    test::ScriptedUi ui;
    SearchBox box(doc, ui);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* tree = box.findChild<QTreeView*>("tree");
    tree->expandAll();
    // Sol is the first system under UNIVERSE.
    const QModelIndex sol = tree->model()->index(0, 0, tree->model()->index(0, 0));
    EXPECT_EQ(sol.data().toString(), "Sol");
    // Counts every row below parent at all depths, children included.
    auto below = [&](auto& self, const QModelIndex& parent) -> int {
        int rows = tree->model()->rowCount(parent);
        for (int r = tree->model()->rowCount(parent) - 1; r >= 0; --r)
            rows += self(self, tree->model()->index(r, 0, parent));
        return rows;
    };
    // All of Sol's bodies hang below it once the tree is fully expanded.
    EXPECT_GE(below(below, sol), 70);
    EXPECT_TRUE(test::ShowsTreeOrFillsScreen(box, *tree));
}

TEST_F(SearchBoxTest, TheUniverseIsRefusedAndTheBoxStaysOpen) {
    struct Case {
        const char* name;
        std::function<void(SearchBoxTest&)> act;
        std::vector<std::string> messages;
    } cases[] = {
        {"OK on UNIVERSE", [](SearchBoxTest& t) { t.Ok()->click(); }, {kWholeUniverseMessage}},
        {"Enter with nothing typed",
         [](SearchBoxTest& t) { QTest::keyClick(t.Filter(), Qt::Key_Return); },
         {kWholeUniverseMessage}},
        {"OK with nothing selected",
         [](SearchBoxTest& t) {
             t.Tree()->setCurrentIndex({});
             t.Ok()->click();
         },
         {kWholeUniverseMessage}},
        {"OK when nothing matched",
         [](SearchBoxTest& t) {
             QTest::keyClicks(t.Filter(), "nowhere");
             t.Ok()->click();
         },
         {kWholeUniverseMessage}},
        // The empty tree already tells; Enter does nothing.
        {"Enter when nothing matched",
         [](SearchBoxTest& t) {
             QTest::keyClicks(t.Filter(), "nowhere");
             QTest::keyClick(t.Filter(), Qt::Key_Return);
         },
         {}},
    };
    for (const Case& c : cases) {
        // ui outlives SetUp, so the last case's messages must go first.
        ui.messages.clear();
        SetUp();
        // Every case but the last must show kWholeUniverseMessage. In all of them the box stays
        // open with no system chosen.
        c.act(*this);
        EXPECT_EQ(ui.messages, c.messages) << c.name;
        EXPECT_TRUE(box->isVisible()) << c.name;
        EXPECT_EQ(box->ChosenSystem(), -1) << c.name;
    }
}

TEST_F(SearchBoxTest, DoubleClickOnARowGoesThere) {
    Tree()->expandAll();
    const QModelIndex prime = Row("Prime");
    // visualRect is only meaningful once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const QRect rect = Tree()->visualRect(prime);
    ASSERT_TRUE(rect.isValid());
    // The first click of the two, then the double click the view acts on.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(box->result(), QDialog::Accepted);
    EXPECT_EQ(box->ChosenSystem(), 0);
    // Prime is body 3 of Alpha, so the chosen code is 7.
    EXPECT_EQ(box->ChosenCode(), 3 + 4);
}

}  // namespace
}  // namespace orvane
