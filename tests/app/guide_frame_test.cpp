// The Guide through the real window: a path found and added as routes, undone; Add Routes and
// Goto Destination; the Route Editor's length switch; a routes file that cannot be read.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "app/info_panel.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

// Five systems 8 light years apart on a line, and one far away.
CTeskDoc LineDoc() {
    CTeskDoc doc;
    for (const char* name : {"Ares", "Bellona", "Ceres", "Diana", "Egeria", "Faraway"})
        doc.systems.push_back(MakeSystem(name, 8.0f * static_cast<float>(doc.systems.size())));
    // Faraway's first star is moved to x = 500, far beyond a 10 light-year jump from the line, so
    // no path runs through it.
    doc.systems.back().stars[0].x = 500;
    return doc;
}

// Makes the row of the system named `name` in the guide's tree `tree` current, or its first
// item when `firstItem` is set.
void ChooseInGuide(QWidget* guide, const char* tree, const QString& name, bool firstItem = false) {
    auto* view = guide->findChild<QTreeView*>(tree);
    // The systems are the children of the model's first top-level row, so the search walks that
    // row's children.
    const QModelIndex root = view->model()->index(0, 0);
    for (int k = 0; k < view->model()->rowCount(root); ++k) {
        const QModelIndex row = view->model()->index(k, 0, root);
        // A prefix match finds a row whose text starts with the name; the first such row wins.
        if (row.data().toString().startsWith(name))
            return view->setCurrentIndex(firstItem ? view->model()->index(0, 0, row) : row);
    }
    // Reached only when no row matched; the failure is recorded and the test goes on with nothing
    // newly selected.
    ADD_FAILURE() << "no " << name.toStdString() << " in " << tree;
}

TEST_F(MainFrameTest, GuideFindsAPathAddsItAsRoutesAndUndoRemovesIt) {
    const fs::path map = WriteMap("line.str", LineDoc());
    ui.fileAnswers = {map};
    Run(CommandId::FileOpen);
    ASSERT_EQ(doc.systems.size(), 6u);
    // Sounds from opening the file are dropped, so front() below is the first sound the Guide
    // makes.
    ui.sounds.clear();
    // The callback drives the Guide that Run opens below and ends with Exit so that Run can
    // return.
    WhenModal([](QWidget* guide) {
        ChooseInGuide(guide, "startTree", "Ares");
        ChooseInGuide(guide, "destinationTree", "Egeria");
        guide->findChild<QLineEdit*>("jumpRange")->setText("10");
        guide->findChild<QPushButton*>("findPath")->click();
        guide->findChild<QPushButton*>("addPathRoutes")->click();
        // With a 10 light-year jump only the 8 light-year steps fit, so the path is Ares, Bellona,
        // Ceres, Diana, Egeria: four routes.
        EXPECT_EQ(guide->findChild<QLabel*>("pathAdded")->text(), "Added 4 new routes.");
        // Found again, the chain is all routes now.
        guide->findChild<QPushButton*>("findPath")->click();
        // Once every step of the chain is a route, Add stays disabled.
        EXPECT_FALSE(guide->findChild<QPushButton*>("addPathRoutes")->isEnabled());
        guide->findChild<QPushButton*>("exit")->click();
    });
    Run(CommandId::Guide);
    EXPECT_EQ(ui.sounds.front(), Sound::Click);
    EXPECT_EQ(State().m_bReady, 1);
    ASSERT_EQ(doc.routes.size(), 4u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->UndoMenuText(), "&Undo Add Path Routes\tCtrl+Z");

    ui.fileAnswers = {map};
    Run(CommandId::FileSave);
    // Routes are saved beside the map as line.rts, one CRLF-ended line per route, with names cut
    // to five characters and both ends' coordinates given to one decimal.
    EXPECT_EQ(test::Slurp(folder / "line.rts"),
              "Ares - Bello/0.0/0.0/0.0/8.0/0.0/0.0/0\r\n"
              "Bello - Ceres/8.0/0.0/0.0/16.0/0.0/0.0/0\r\n"
              "Ceres - Diana/16.0/0.0/0.0/24.0/0.0/0.0/0\r\n"
              "Diana - Egeri/24.0/0.0/0.0/32.0/0.0/0.0/0\r\n");
    // Undo after the save takes out all four routes and leaves the map modified, since it no
    // longer matches the file.
    QTest::keyClick(frame.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(doc.routes.empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MainFrameTest, AddRoutesOpensTheGuideAtTheSelectionAndGotoTakesTheViewThere) {
    doc = LineDoc();
    doc.systems[2].bodies.push_back(MakeBody("Vesta", "BARREN"));
    frame->View()->ResetAfterLoad();
    // Selection 1 is Bellona, which the Guide opened by Add Routes takes as its start.
    State().m_nSelection = 1;
    WhenModal([](QWidget* guide) {
        EXPECT_EQ(guide->findChild<QTreeView*>("startTree")->currentIndex().data().toString(),
                  "Bellona");
        ChooseInGuide(guide, "destinationTree", "Ceres", true);
        guide->findChild<QPushButton*>("gotoDestination")->click();
    });
    Run(CommandId::AddRoutes);
    // Goto leaves map mode for Ceres, index 2, with its first body Vesta selected and shown in the
    // info panel.
    EXPECT_EQ(State().m_bMapMode, 0);
    EXPECT_EQ(State().m_nCurrentSystem, 2);
    EXPECT_EQ(State().m_nSelection, 3 + 4);
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Vesta");
}

TEST_F(MainFrameTest, GuideOpensTheReadOnlyViewersOfTheDestinationBody) {
    doc = LineDoc();
    CPlanet vesta = MakeBody("Vesta", "BARREN");
    vesta.civilization.Edit().present = 1;
    vesta.civilization.Edit().name = "Vestals";
    doc.systems[2].bodies.push_back(vesta);
    frame->View()->ResetAfterLoad();
    std::vector<std::string> opened;
    WhenModal([&opened, this](QWidget* guide) {
        auto* planetData = guide->findChild<QPushButton*>("planetData");
        auto* civilization = guide->findChild<QPushButton*>("civilization");
        // The viewer buttons stay disabled until a destination body is chosen.
        EXPECT_FALSE(planetData->isEnabled());
        ChooseInGuide(guide, "destinationTree", "Ceres", true);
        EXPECT_TRUE(planetData->isEnabled());
        EXPECT_TRUE(civilization->isEnabled());
        for (QPushButton* button : {planetData, civilization}) {
            // A fresh handler is set before each click, so each viewer is recorded by class and
            // accepted.
            WhenModal([&opened](QWidget* viewer) {
                opened.push_back(viewer->metaObject()->className());
                qobject_cast<QDialog*>(viewer)->accept();
            });
            button->click();
        }
        guide->findChild<QPushButton*>("exit")->click();
    });
    Run(CommandId::Guide);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"orvane::PlanetDataDialog", "orvane::CivilizationDialog"}));
}

TEST_F(MainFrameTest, RouteEditorLengthSwitchIsKeptInTheSettings) {
    LoadSample();
    WhenModal([this](QWidget* guide) {
        // The editor's handler is set inside the Guide's, so it is ready when the button opens the
        // editor over the Guide.
        WhenModal([](QWidget* editor) {
            editor->findChild<QCheckBox*>("showLength")->click();
            editor->findChild<QPushButton*>("exit")->click();
        });
        guide->findChild<QPushButton*>("routeEditor")->click();
        guide->findChild<QPushButton*>("exit")->click();
    });
    Run(CommandId::Guide);
    EXPECT_TRUE(State().m_settings.m_bRouteLength);
    EXPECT_TRUE(SettingsOnDisk().m_bRouteLength);
    // Nothing in the routes changed: no undo step, nothing modified.
    EXPECT_FALSE(frame->CanUndo());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MainFrameTest, AnUnreadableRoutesFileIsReportedOnOpen) {
    const fs::path map = WriteMap("line.str", LineDoc());
    // A directory named line.rts makes the routes file unreadable while the map itself still
    // loads.
    fs::create_directory(folder / "line.rts");
    ui.fileAnswers = {map};
    Run(CommandId::FileOpen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("line.rts"), std::string::npos);
    EXPECT_EQ(doc.systems.size(), 6u);
}

}  // namespace
}  // namespace orvane
