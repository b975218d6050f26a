/*
 * Drives the guide dialog and the route editor as real Qt widgets, finding children by object name
 * and checking what their trees, fields, labels and buttons show. The fixture collects messages in
 * a ScriptedUi instead of showing them. Its applyRoutes replacement stores routes in the fixture's
 * document and records the text each change passes. The fixture places Alpha at the origin, Beta
 * and Gamma 10 and 20 along x and Delta 20.04 along y, and gives Alpha an inhabited earthlike
 * world with travel speed 2.
 */
#include "guide/guide_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "guide/route_editor.h"
#include "model/routes.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"

namespace orvane {
namespace {

CStarSystem At(const std::string& name, float x, float y, float z) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].x = x, s.stars[0].y = y, s.stars[0].z = z;
    return s;
}

// Reports a missing child as a non-fatal failure and returns null, so a wrong name shows which
// widget was looked for.
template <class W>
W* Find(QWidget& dialog, const char* name) {
    W* w = dialog.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The row under "UNIVERSE" whose text starts so; none when there is no such row.
QModelIndex SystemItem(QTreeView* tree, const QString& startsWith) {
    // The model's first top-level row is the "UNIVERSE" root, and systems are its children.
    const QModelIndex root = tree->model()->index(0, 0);
    for (int k = 0; k < tree->model()->rowCount(root); ++k) {
        const QModelIndex row = tree->model()->index(k, 0, root);
        if (row.data().toString().startsWith(startsWith)) return row;
    }
    return {};
}

// Row texts include the distance suffix when a start is set, e.g. "Beta  (10.0 LYs)".
QStringList Listed(QTreeView* tree) {
    QStringList names;
    const QModelIndex root = tree->model()->index(0, 0);
    for (int k = 0; k < tree->model()->rowCount(root); ++k)
        names << tree->model()->index(k, 0, root).data().toString();
    return names;
}

class GuideDialogTest : public ::testing::Test {
protected:
    // Delta is 20.04 from Alpha, shown as 20.0, and √(100 + 20.04²) ≈ 22.4 from Beta.
    void SetUp() override {
        test::EnsureApplication();
        // On a line 10 apart, and one 20.04 from Alpha: shown as 20.0.
        m_doc.systems = {At("Alpha", 0, 0, 0), At("Beta", 10, 0, 0), At("Delta", 0, 20.04f, 0),
                         At("Gamma", 20, 0, 0)};
        CPlanet world;
        world.name = "Home";
        world.type = "EARTHLIKE";
        world.civilization.Edit().present = 1;
        world.civilization.Edit().name = "Folk";
        world.civilization.Edit().spaceTravelSpeed = 2;
        m_doc.systems[0].bodies.push_back(world);
    }

    // Route changes go through the replaced applyRoutes, so the tests can count them and read
    // m_doc.routes afterwards.
    std::unique_ptr<GuideDialog> Open(int start) {
        auto dialog = std::make_unique<GuideDialog>(m_doc, m_ui, start, false);
        dialog->applyRoutes = [this](std::vector<CRoute> routes, const std::string& text) {
            m_doc.routes = std::move(routes);
            m_applied.push_back(text);
        };
        return dialog;
    }

    CTeskDoc m_doc;
    test::ScriptedUi m_ui;
    std::vector<std::string> m_applied;
};

// From Beta, Alpha and Gamma tie at 10.0 and come out in index order. The destination tree opens
// on the UNIVERSE root, and "All Stars" is the default limit. With no body chosen both viewer
// buttons are off.
TEST_F(GuideDialogTest, OpensWithTheStartAndEveryDestinationNearestFirst) {
    auto dialog = Open(1);
    auto* start = Find<QTreeView>(*dialog, "startTree");
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    EXPECT_EQ(start->currentIndex().data().toString(), "Beta");
    EXPECT_EQ(destination->currentIndex(), destination->model()->index(0, 0));
    EXPECT_EQ(destination->model()->index(0, 0).data().toString(), "UNIVERSE");
    EXPECT_EQ(Listed(destination), (QStringList{"Beta  (0.0 LYs)", "Alpha  (10.0 LYs)",
                                                "Gamma  (10.0 LYs)", "Delta  (22.4 LYs)"}));
    EXPECT_EQ(Find<QLineEdit>(*dialog, "startX")->text(), "10.0");
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "limit0")->isChecked());
    EXPECT_FALSE(Find<QPushButton>(*dialog, "civilization")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*dialog, "planetData")->isEnabled());
    // A start that no longer exists is none.
    auto stale = Open(9);
    EXPECT_FALSE(Find<QTreeView>(*stale, "startTree")->currentIndex().isValid());
    EXPECT_EQ(Listed(Find<QTreeView>(*stale, "destinationTree")).front(), "Alpha");
}

TEST_F(GuideDialogTest, DistanceRadiosPassASystemShownAtTheLimit) {
    auto dialog = Open(0);
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    // The 20 limit keeps Delta at 20.04 because it is shown as 20.0; Gamma, at exactly 20, still
    // sorts before it.
    Find<QRadioButton>(*dialog, "limit20")->click();
    EXPECT_EQ(Listed(destination), (QStringList{"Alpha  (0.0 LYs)", "Beta  (10.0 LYs)",
                                                "Gamma  (20.0 LYs)", "Delta  (20.0 LYs)"}));
    Find<QRadioButton>(*dialog, "limit10")->click();
    EXPECT_EQ(Listed(destination).size(), 2);
    // At limit 10 only Alpha and Beta are left, and only Alpha has an earthlike body.
    Find<QCheckBox>(*dialog, "earthlike")->click();
    EXPECT_EQ(Listed(destination), QStringList{"Alpha  (0.0 LYs)"});
}

TEST_F(GuideDialogTest, TheEntityListNarrowsTheDestinationsAndAnyEntityListsAll) {
    m_doc.systems[1].stars[0].controllingEntity = "Free Traders";
    m_doc.systems[2].stars[0].controllingEntity = "Guild";
    // This entity differs from system 1's only in case and a trailing space, so the list has one
    // "Free Traders" entry that lists both Beta and Gamma.
    m_doc.systems[3].stars[0].controllingEntity = "free traders ";
    auto dialog = Open(0);
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    auto* entity = Find<QComboBox>(*dialog, "entity");
    QStringList items;
    for (int k = 0; k < entity->count(); ++k) items << entity->itemText(k);
    EXPECT_EQ(items, (QStringList{"Any Entity", "Free Traders", "Guild"}));
    EXPECT_EQ(entity->currentIndex(), 0);
    const QStringList all{"Alpha  (0.0 LYs)", "Beta  (10.0 LYs)", "Gamma  (20.0 LYs)",
                          "Delta  (20.0 LYs)"};
    EXPECT_EQ(Listed(destination), all);
    struct Case {
        int position;
        QStringList listed;
    } cases[] = {
        {1, {"Beta  (10.0 LYs)", "Gamma  (20.0 LYs)"}},
        {2, {"Delta  (20.0 LYs)"}},
        {0, all},
    };
    for (const Case& c : cases) {
        entity->setCurrentIndex(c.position);
        EXPECT_EQ(Listed(destination), c.listed) << c.position;
    }
    // With a check box too, a system must pass both.
    entity->setCurrentIndex(1);
    Find<QCheckBox>(*dialog, "earthlike")->click();
    // Neither Beta nor Gamma has an earthlike body, so the two filters together leave nothing.
    EXPECT_EQ(Listed(destination), QStringList{});
}

TEST_F(GuideDialogTest, DestinationDataAndTheBodyCodeClearedOnRebuild) {
    auto dialog = Open(1);
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    const QModelIndex alpha = SystemItem(destination, "Alpha");
    ASSERT_TRUE(alpha.isValid());
    // Alpha's only child is Home, body code 3 + 4; the distance label is Beta to Alpha.
    destination->setCurrentIndex(destination->model()->index(0, 0, alpha));
    EXPECT_EQ(Find<QLineEdit>(*dialog, "dataObject")->text(), "Home");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "dataCivilization")->text(), "Folk");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "dataGravityWell")->text(), "3.74");
    EXPECT_EQ(Find<QLabel>(*dialog, "distance")->text(), "10.0");
    EXPECT_EQ(dialog->DestinationItem(), 3 + 4);
    // The viewers are not wired here: their buttons stay disabled.
    EXPECT_FALSE(Find<QPushButton>(*dialog, "planetData")->isEnabled());

    // A filter rebuilds the tree: the system stays the destination, the body does not.
    Find<QCheckBox>(*dialog, "main-sequence")->click();
    EXPECT_EQ(dialog->Destination(), 0);
    EXPECT_EQ(dialog->DestinationItem(), -1);
    EXPECT_EQ(Find<QLineEdit>(*dialog, "dataObject")->text(), "");
    // Choosing the UNIVERSE root clears the destination system too.
    destination->setCurrentIndex(destination->model()->index(0, 0));
    EXPECT_EQ(dialog->Destination(), -1);
}

TEST_F(GuideDialogTest, TravelTimeFromTheStartsCivilization) {
    auto dialog = Open(0);
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    destination->setCurrentIndex(SystemItem(destination, "Gamma"));
    // Gamma is 20 LY from Alpha, and Alpha's speed is 2, so 20 / 2 = 10 years.
    EXPECT_EQ(Find<QLabel>(*dialog, "travelTime")->text(), "Travel Time : 10 years 0 days");
}

TEST_F(GuideDialogTest, GotoWithoutADestinationSaysSoAndStaysOpen) {
    auto dialog = Open(0);
    dialog->show();
    // The destination is still the root, so Goto only shows the message.
    Find<QPushButton>(*dialog, "gotoDestination")->click();
    EXPECT_EQ(m_ui.messages, std::vector<std::string>{kNoDestinationMessage});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->GotoChosen());
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    destination->setCurrentIndex(SystemItem(destination, "Beta"));
    Find<QPushButton>(*dialog, "gotoDestination")->click();
    EXPECT_TRUE(dialog->GotoChosen());
    EXPECT_EQ(dialog->Destination(), 1);
    EXPECT_EQ(dialog->DestinationItem(), -1);
}

TEST_F(GuideDialogTest, FindPathListsStopsAndAddsThemAsOneChange) {
    auto dialog = Open(0);
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    destination->setCurrentIndex(SystemItem(destination, "Gamma"));
    auto* range = Find<QLineEdit>(*dialog, "jumpRange");
    range->setText("9.9");
    // The gaps are 10 LY, so jumps of at most 9.9 reach nothing, and adding stays disabled.
    Find<QPushButton>(*dialog, "findPath")->click();
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0], "No chain of jumps of at most 9.9 LYs leads from Alpha to Gamma.");
    EXPECT_FALSE(Find<QPushButton>(*dialog, "addPathRoutes")->isEnabled());

    range->setText("1.2.3");
    Find<QPushButton>(*dialog, "findPath")->click();
    EXPECT_EQ(m_ui.messages.back(), "Error in <jump range> field. Too many '.' were used.");
    range->clear();  // the radios' value; "All Stars" has none
    Find<QPushButton>(*dialog, "findPath")->click();
    EXPECT_EQ(m_ui.messages.back(), "Error in <jump range> field. Must have a value.");

    Find<QRadioButton>(*dialog, "limit10")->click();
    destination->setCurrentIndex(SystemItem(destination, "Beta"));
    Find<QRadioButton>(*dialog, "limit30")->click();
    destination->setCurrentIndex(SystemItem(destination, "Gamma"));
    // The range is set last, overriding whatever the radio clicks put in the field.
    range->setText("10");
    Find<QPushButton>(*dialog, "findPath")->click();
    auto* stops = Find<QListWidget>(*dialog, "pathStops");
    ASSERT_EQ(stops->count(), 3);
    // The path runs Alpha, Beta, Gamma: 2 jumps of 10 totalling 20 LY, and 20 / 2 = 10 years at
    // Alpha's speed.
    EXPECT_EQ(stops->item(1)->text(), "Beta  +10.0 LYs");
    EXPECT_EQ(Find<QLabel>(*dialog, "pathTotal")->text(),
              "Total : 20.0 LYs, 2 jumps; travel time 10 years 0 days.");
    // Both routes arrive in one applyRoutes call, and the button turns off so the same path is not
    // added twice.
    Find<QPushButton>(*dialog, "addPathRoutes")->click();
    EXPECT_EQ(m_applied, std::vector<std::string>{"Add Path Routes"});
    ASSERT_EQ(m_doc.routes.size(), 2u);
    EXPECT_EQ(m_doc.routes[0].name, "Alpha - Beta");
    EXPECT_EQ(m_doc.routes[1].name, "Beta - Gamma");
    EXPECT_FALSE(Find<QPushButton>(*dialog, "addPathRoutes")->isEnabled());
}

// The path list shows ten stops at once in the guide as it opens.
TEST_F(GuideDialogTest, ThePathListShowsTenStops) {
    m_doc.systems.clear();
    // Twelve systems 1 LY apart, "Stop A" to "Stop L", so a 1 LY range gives a path through all
    // twelve.
    for (int k = 0; k < 12; ++k)
        m_doc.systems.push_back(At("Stop " + std::string(1, static_cast<char>('A' + k)),
                                   static_cast<float>(k), 0, 0));
    auto dialog = Open(0);
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    destination->setCurrentIndex(SystemItem(destination, "Stop L"));
    Find<QLineEdit>(*dialog, "jumpRange")->setText("1");
    Find<QPushButton>(*dialog, "findPath")->click();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto* stops = Find<QListWidget>(*dialog, "pathStops");
    ASSERT_EQ(stops->count(), 12);
    // As opened and made as small as it goes.
    for (const bool smallest : {false, true}) {
        if (smallest) dialog->resize(dialog->minimumSizeHint());
        QApplication::processEvents();
        // Item 9 is the tenth stop; its whole rectangle must lie inside the list's viewport at
        // both sizes.
        const QRect tenth = stops->visualItemRect(stops->item(9));
        EXPECT_TRUE(stops->viewport()->rect().contains(tenth))
            << (smallest ? "smallest: " : "as opened: ") << "the tenth stop at " << tenth.top()
            << " to " << tenth.bottom() << " px, the list shows " << stops->viewport()->height()
            << " px";
    }
}

// A jump the map joins already, in either direction, is not added again; the dialog says how
// many routes were new.
TEST_F(GuideDialogTest, AddAsRoutesSkipsJumpsThatAreRoutesAlready) {
    // The stored route runs Beta to Alpha, the reverse of the path's first jump, and still counts
    // as that jump.
    m_doc.routes = {MakeRoute(m_doc.systems[1], m_doc.systems[0])};  // Beta - Alpha
    auto dialog = Open(0);
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    destination->setCurrentIndex(SystemItem(destination, "Gamma"));
    Find<QLineEdit>(*dialog, "jumpRange")->setText("10");
    auto* find = Find<QPushButton>(*dialog, "findPath");
    auto* add = Find<QPushButton>(*dialog, "addPathRoutes");
    auto* said = Find<QLabel>(*dialog, "pathAdded");
    find->click();
    ASSERT_TRUE(add->isEnabled());
    EXPECT_EQ(said->text(), "");
    add->click();
    EXPECT_EQ(said->text(), "Added 1 new route; 1 jump was a route already.");
    ASSERT_EQ(m_doc.routes.size(), 2u);
    EXPECT_EQ(m_doc.routes[0].name, "Beta - Alpha");
    EXPECT_EQ(m_doc.routes[1].name, "Beta - Gamma");

    // Found again, the whole path is routes already: nothing to add.
    find->click();
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(said->text(), "Every jump of the path is a route already; nothing was added.");
    EXPECT_EQ(m_applied, std::vector<std::string>{"Add Path Routes"});
}

// The path's total is one sentence, with the start's travel time or the lack of it.
TEST_F(GuideDialogTest, PathTotalIsASentence) {
    const struct {
        float speed;
        const char* total;
    } cases[] = {
        {2, "Total : 20.0 LYs, 2 jumps; travel time 10 years 0 days."},
        {20 * 8766 / 10.f, "Total : 20.0 LYs, 2 jumps; travel time 10 hours 0 minutes."},
        {0, "Total : 20.0 LYs, 2 jumps; Alpha has no interstellar travel."},
    };
    for (const auto& c : cases) {
        m_doc.systems[0].bodies.back().civilization.Edit().spaceTravelSpeed = c.speed;
        auto dialog = Open(0);
        auto* destination = Find<QTreeView>(*dialog, "destinationTree");
        destination->setCurrentIndex(SystemItem(destination, "Gamma"));
        Find<QLineEdit>(*dialog, "jumpRange")->setText("10");
        Find<QPushButton>(*dialog, "findPath")->click();
        EXPECT_EQ(Find<QLabel>(*dialog, "pathTotal")->text(), c.total) << "speed " << c.speed;
    }
    // Home is Alpha's only body, so removing it leaves no civilization and the sentence drops the
    // travel-time part.
    m_doc.systems[0].bodies.pop_back();
    auto dialog = Open(0);
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    destination->setCurrentIndex(SystemItem(destination, "Gamma"));
    Find<QLineEdit>(*dialog, "jumpRange")->setText("10");
    Find<QPushButton>(*dialog, "findPath")->click();
    EXPECT_EQ(Find<QLabel>(*dialog, "pathTotal")->text(), "Total : 20.0 LYs, 2 jumps.");
}

// Runs `drive` on the Route Editor once it is open, then lets it close as `drive` leaves it.
void WhenEditorOpens(std::function<void(RouteEditor&)> drive) {
    // The zero-delay timer runs on the first event-loop turn inside the editor's modal loop, when
    // activeModalWidget is the editor; the click that opens the editor returns only after drive
    // closes it.
    QTimer::singleShot(0, [drive] {
        auto* editor = qobject_cast<RouteEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        drive(*editor);
    });
}

TEST_F(GuideDialogTest, RouteEditorAddsOneRouteAsOneChange) {
    auto dialog = Open(0);
    auto* destination = Find<QTreeView>(*dialog, "destinationTree");
    destination->setCurrentIndex(SystemItem(destination, "Beta"));
    WhenEditorOpens([](RouteEditor& editor) {
        // The editor runs from the start system, Alpha, to the chosen destination, Beta, 10 LY
        // away.
        EXPECT_EQ(Find<QLabel>(editor, "from")->text(), "Alpha (0.0, 0.0, 0.0)");
        auto* add = Find<QPushButton>(editor, "addRoute");
        add->click();
        EXPECT_FALSE(add->isEnabled());
        EXPECT_EQ(Find<QLabel>(editor, "routeTotal")->text(), "Total : 10.0 LYs in 1 route");
        Find<QPushButton>(editor, "exit")->click();
    });
    Find<QPushButton>(*dialog, "routeEditor")->click();
    // The whole editor session is applied as one change, "Edit Routes", once it exits.
    EXPECT_EQ(m_applied, std::vector<std::string>{"Edit Routes"});
    ASSERT_EQ(m_doc.routes.size(), 1u);
    EXPECT_EQ(m_doc.routes[0].name, "Alpha - Beta");
    // Nothing changed: no change is made.
    WhenEditorOpens([](RouteEditor& editor) { editor.reject(); });
    Find<QPushButton>(*dialog, "routeEditor")->click();
    EXPECT_EQ(m_applied.size(), 1u);
}

class RouteEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        // Route lengths are 5 (a 3-4-5 triangle) and 2, and m_length is where the editor's "show
        // length" check box writes.
        m_routes = {MakeRoute(At("Alpha", 0, 0, 0), At("Beta", 3, 4, 0)),
                    MakeRoute(At("Gamma", 0, 0, 0), At("Delta", 0, 0, 2))};
    }
    std::vector<CRoute> m_routes;
    bool m_length = false;
    test::ScriptedUi m_ui;
};

TEST_F(RouteEditorTest, WithoutEndsOnlyEditsAndRemoves) {
    // With null ends no route can be added, and the name field stays off until a route is
    // selected.
    RouteEditor editor(m_routes, nullptr, nullptr, m_length, m_ui);
    EXPECT_FALSE(Find<QPushButton>(editor, "addRoute")->isEnabled());
    EXPECT_EQ(Find<QLabel>(editor, "to")->text(), "Select in Guide");
    auto* list = Find<QTreeWidget>(editor, "routeList");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "5.0 LYs");
    auto* name = Find<QLineEdit>(editor, "routeName");
    EXPECT_FALSE(name->isEnabled());
    // Typing with no route selected changes nothing.
    name->setText("Typed");
    emit name->editingFinished();
    EXPECT_EQ(m_routes[0].name, "Alpha - Beta");

    list->setCurrentItem(list->topLevelItem(1));
    // The editor edits m_routes in place, so the slider's color shows in the vector at once.
    EXPECT_EQ(Find<QLabel>(editor, "selectedTo")->text(), "(0.0, 0.0, 2.0)");
    auto* slider = Find<QSlider>(editor, "colorSlider");
    slider->setValue(3);
    EXPECT_EQ(m_routes[1].color, 3);
    EXPECT_EQ(Find<QLabel>(editor, "colorName")->text(), "Cyan");
    // After removal nothing is selected, so the slider and name field turn off and the total
    // counts only the 5 LY route.
    Find<QPushButton>(editor, "removeRoute")->click();
    ASSERT_EQ(m_routes.size(), 1u);
    EXPECT_EQ(m_routes[0].name, "Alpha - Beta");
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(Find<QLabel>(editor, "routeTotal")->text(), "Total : 5.0 LYs in 1 route");
}

TEST_F(RouteEditorTest, NamesRefuseSlashAndAreKeptWhenTheDialogCloses) {
    RouteEditor editor(m_routes, nullptr, nullptr, m_length, m_ui);
    editor.show();
    auto* list = Find<QTreeWidget>(editor, "routeList");
    auto* name = Find<QLineEdit>(editor, "routeName");
    list->setCurrentItem(list->topLevelItem(0));
    // A name with '/' is refused with a message, and the field goes back to the stored name.
    name->setText("A/B");
    emit name->editingFinished();
    EXPECT_EQ(m_ui.messages, std::vector<std::string>{kRouteSlashMessage});
    EXPECT_EQ(m_routes[0].name, "Alpha - Beta");
    EXPECT_EQ(name->text(), "Alpha - Beta");

    // Typed, then another route chosen: the name goes to the route it was typed for.
    name->setText("First");
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(m_routes[0].name, "First");
    EXPECT_EQ(m_routes[1].name, "Gamma - Delta");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "First");

    // Typed and closed by Escape: kept.
    name->setFocus();
    name->setText("Second");
    // Escape closes the editor, but the typed "Second" is still stored on route 1.
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(m_routes[1].name, "Second");

    // The check box writes through to the bool the editor was given.
    Find<QCheckBox>(editor, "showLength")->click();
    EXPECT_TRUE(m_length);
}

}  // namespace
}  // namespace orvane
