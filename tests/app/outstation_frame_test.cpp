// Outstations, asteroid fields and habitats from the main window: "Add &Outstation", "&Edit
// Selected Object" on each of them, one undo step each, and the view following the edit.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "app/info_panel.h"
#include "app/main_frame.h"
#include "forms/body_edits.h"
#include "model/selection.h"
#include "model/star_map_file.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "view/map_view.h"

namespace orvane {
namespace {

using test::Find;
using test::Shown;
using test::Type;

class OutstationFrameTest : public MainFrameTest {
protected:
    void Undo() { QTest::keyClick(frame->View(), Qt::Key_Z, Qt::ControlModifier); }
};

TEST_F(OutstationFrameTest, AddOutstationPlacesTheNewStationAndUndoTakesItAway) {
    LoadSample();
    const std::string before = FormatStarMap(doc.systems);
    EXPECT_TRUE(Menu(CommandId::AddOutstation)->isEnabled());

    test::WhenModal([](QDialog* habitat) {
        Type(habitat, "name", "Zulu");
        habitat->reject();
    });
    Run(CommandId::AddOutstation);
    EXPECT_EQ(FormatStarMap(doc.systems), before);
    EXPECT_EQ(frame->History().Steps(), 0u);

    test::WhenModal([](QDialog* habitat) {
        EXPECT_EQ(habitat->objectName(), "spaceHabitat");
        EXPECT_TRUE(Find<QWidget>(habitat, "x")->isVisibleTo(habitat));
        EXPECT_FALSE(Find<QWidget>(habitat, "orbitRadius")->isVisibleTo(habitat));
        Type(habitat, "name", "Al Station");
        Type(habitat, "x", "7.5");
        Find<QComboBox>(habitat, "type")->setCurrentIndex(1);
        habitat->accept();
    });
    Run(CommandId::AddOutstation);
    ASSERT_EQ(doc.systems.size(), 3u);
    // In name order, before "Alpha".
    EXPECT_EQ(doc.systems[0].DisplayName(), "Al Station");
    EXPECT_TRUE(doc.systems[0].IsOutstation());
    EXPECT_EQ(doc.systems[0].stars[0].stellarType, 501);
    EXPECT_FLOAT_EQ(doc.systems[0].stars[0].x, 7.5f);
    EXPECT_EQ(doc.systems[0].bodies.size(), 3u);
    EXPECT_EQ(doc.systems[1].DisplayName(), "Alpha");
    EXPECT_EQ(State().m_nSelection, 0);
    EXPECT_EQ(frame->History().UndoText(), "Add Outstation");
    EXPECT_TRUE(doc.IsModified());

    // Found by part of its name: Enter in the search field takes the view to it.
    State().GotoDestination(doc, 1, 1);  // inside "Alpha", at its companion
    ASSERT_EQ(State().m_bMapMode, 0);
    test::WhenModal([](QDialog* box) {
        auto* filter = Find<QLineEdit>(box, "filter");
        QTest::keyClicks(filter, "l STA");
        QTest::keyClick(filter, Qt::Key_Return);
    });
    Run(CommandId::Search);
    EXPECT_EQ(State().m_bMapMode, 1);
    EXPECT_EQ(State().m_nSelection, 0);
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Al Station");

    Undo();
    EXPECT_EQ(FormatStarMap(doc.systems), before);
}

// The station's name orders the systems: a renamed outstation moves, and the selection and the
// view's copy of the system go with it.
TEST_F(OutstationFrameTest, EditingAnOutstationPlacesItAgainByName) {
    LoadSample();
    CStarSystem post = NewOutstation();
    post.bodies[0].name = "Omega Post";
    doc.systems.push_back(post);
    frame->View()->ResetAfterLoad();
    const std::string before = FormatStarMap(doc.systems);

    // On the map.
    State().Click(doc, 2);
    test::WhenModal([](QDialog* habitat) {
        EXPECT_EQ(Shown(habitat, "name"), "Omega Post");
        Type(habitat, "name", "Aardvark Post");
        habitat->accept();
    });
    Run(CommandId::EditSelected);
    ASSERT_EQ(doc.systems[0].DisplayName(), "Aardvark Post");
    EXPECT_EQ(State().m_nSelection, 0);
    EXPECT_EQ(frame->History().UndoText(), "Edit Outstation");
    Undo();
    EXPECT_EQ(FormatStarMap(doc.systems), before);

    // Inside the outstation: the view's copy is the renamed one.
    State().Click(doc, 2);
    State().EnterSystem(doc);
    ASSERT_FALSE(State().m_bMapMode);
    State().Click(doc, 0);
    test::WhenModal([](QDialog* habitat) {
        Type(habitat, "name", "Aardvark Post");
        habitat->accept();
    });
    Run(CommandId::EditSelected);
    EXPECT_EQ(State().m_nCurrentSystem, 0);
    EXPECT_EQ(State().CurrentSystem(doc).bodies[0].name, "Aardvark Post");
    EXPECT_EQ(State().m_nSelection, 0);
}

// The station selected as body 0 rather than as the outstation is still the outstation: its
// editor opens, and the renamed outstation is placed again by name.
TEST_F(OutstationFrameTest, TheStationSelectedAsABodyIsEditedAsItsOutstation) {
    LoadSample();
    CStarSystem post = NewOutstation();
    post.bodies[0].name = "Omega Post";
    doc.systems.push_back(post);
    frame->View()->ResetAfterLoad();
    State().Click(doc, 2);
    State().EnterSystem(doc);
    ASSERT_FALSE(State().m_bMapMode);
    State().m_nSelection = BodyPickName(0);
    std::string opened;
    test::WhenModal([&opened](QDialog* dialog) {
        opened = dialog->objectName().toStdString();
        Type(dialog, "name", "Aardvark Post");
        dialog->accept();
        if (dialog->isVisible()) dialog->reject();
    });
    Run(CommandId::EditSelected);
    EXPECT_EQ(opened, "spaceHabitat");
    EXPECT_EQ(frame->History().UndoText(), "Edit Outstation");
    EXPECT_EQ(doc.systems[0].DisplayName(), "Aardvark Post");
}

// Fields and habitats open in their own editors, an asteroid field that is a moon too; each OK
// is one undo step.
TEST_F(OutstationFrameTest, FieldsAndHabitatsOpenInTheirEditors) {
    LoadSample();
    CPlanet rubble = MakeBody("Tumble", "ASTEROIDS", 1);
    doc.systems[0].bodies.push_back(rubble);  // 8: after Selene, a moon of Prime
    frame->View()->ResetAfterLoad();
    const std::string before = FormatStarMap(doc.systems);
    struct Row {
        int body;
        const char* dialog;
        const char* undoText;
    };
    const Row rows[] = {
        {3, "asteroidFieldDesign", "Edit Asteroid Field"},
        {4, "spaceHabitat", "Edit Space Habitat"},
        {6, "spaceHabitat", "Edit Space Habitat"},
        {8, "asteroidFieldDesign", "Edit Asteroid Field"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        frame->View()->ResetAfterLoad();
        State().m_nSelection = 0;
        State().EnterSystem(doc);
        State().Click(doc, BodyPickName(row.body));
        const std::string name = doc.systems[0].bodies[row.body].name;
        test::WhenModal([row, name](QDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), row.dialog);
            EXPECT_EQ(Shown(dialog, "name").toStdString(), name);
            Type(dialog, "name", QString::fromStdString(name + " 2"));
            // The sample's fields have no inner orbit yet, which OK refuses.
            if (dialog->findChild<QWidget*>(QStringLiteral("innerOrbit")))
                Type(dialog, "innerOrbit", "0.5");
            dialog->accept();
            if (dialog->isVisible()) dialog->reject();
        });
        Run(CommandId::EditSelected);
        EXPECT_EQ(doc.systems[0].bodies[row.body].name, name + " 2");
        EXPECT_EQ(frame->History().UndoText(), row.undoText);
        EXPECT_EQ(frame->InfoPanel()->Content().title, name + " 2");
        Undo();
        EXPECT_EQ(FormatStarMap(doc.systems), before);
    }
}

// A command run while a dialog has the view stopped leaves it stopped, and one run while the
// view draws lets it draw again, whichever dialog the command opens and however it ends.
TEST_F(OutstationFrameTest, ACommandKeepsTheDrawingStateItFound) {
    LoadSample();
    const auto cancelDialog = [this] {
        WhenModal([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    };
    struct Row {
        const char* what;
        CommandId command;
        std::function<void()> script;  // answers the dialog the command opens
    };
    const Row rows[] = {
        {"Edit Selected Object, nothing selected", CommandId::EditSelected, [] {}},
        {"Export Systems", CommandId::ExportSystems, [this] { ui.fileAnswers = {std::nullopt}; }},
        {"Import Stars", CommandId::ImportStars, [this] { ui.fileAnswers = {std::nullopt}; }},
        {"Autosave", CommandId::Autosave, cancelDialog},
        {"Print Setting", CommandId::PrintSettings, cancelDialog},
        {"Text Size", CommandId::TextSize, cancelDialog},
        {"Gas Giant Scale", CommandId::GasGiantScale, cancelDialog},
    };
    for (const Row& row : rows) {
        for (bool ready : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (ready ? ", view drawing" : ", view stopped"));
            State().m_bReady = ready;
            row.script();
            Run(row.command);
            EXPECT_EQ(State().m_bReady, ready);
        }
    }
    EXPECT_EQ(ui.messages.size(), 2u);  // "nothing selected", once per state
}

}  // namespace
}  // namespace orvane
