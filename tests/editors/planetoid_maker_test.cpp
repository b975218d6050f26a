// The Planetoid Maker, the Atmosphere Editor and the Biology dialog through their widgets.

#include "editors/planetoid_maker.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "editors/atmosphere_biology.h"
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

// Fixture for the Planetoid Maker tests; the system, context and ui used below come from
// test::EditorTest, and Saved turns the system into star map text so that two Saved() strings
// compared equal show that no written field changed.
class PlanetoidMakerTest : public test::EditorTest {
protected:
    // Formats only this one system; a change the star map format does not write would not show in
    // the comparison.
    std::string Saved() const { return FormatStarMap({system}); }
};

// Gives a new body a nonzero radius and orbit, because a zero equatorial radius is refused on OK
// (see the edit test below); each dialog that uses it then passes its checks.
void FillNewBody(QDialog* dialog, const char* name) {
    Type(dialog, "name", name);
    Type(dialog, "equatorialRadius", "1200");
    Type(dialog, "orbitRadius", "0.5");
}

// In Add mode the constructor already appends the blank body: the system holds 8 bodies before any
// OK, and the new one is the last, index 7.
TEST_F(PlanetoidMakerTest, AddPlanetAppendsABarrenBodyAndStoresItOnOk) {
    PlanetoidMaker maker(system, EditorMode::Add, false, 0, context);
    ASSERT_EQ(system.bodies.size(), 8u);
    EXPECT_EQ(maker.BodyIndex(), 7);
    EXPECT_EQ(Find<QComboBox>(&maker, "type")->currentText(), "BARREN");
    // The blank fields show the formats used: two decimals for the radius and four for the orbit.
    EXPECT_EQ(Shown(&maker, "name"), "");
    EXPECT_EQ(Shown(&maker, "equatorialRadius"), "0.00");
    EXPECT_EQ(Shown(&maker, "orbitRadius"), "0.0000");
    // With nothing yet under the new planet, every edit and remove button is off, while Add Moon
    // stays on.
    for (const char* name : {"removeAtmosphere", "removeBiosphere", "editMoon", "removeMoon",
                             "editStation", "removeStation"})
        EXPECT_FALSE(maker.Button(name)->isEnabled()) << name;
    EXPECT_TRUE(maker.Button("addMoon")->isEnabled());

    FillNewBody(&maker, "Zed");
    // Type list position 5 is stored as "OCEAN", as checked below.
    Find<QComboBox>(&maker, "type")->setCurrentIndex(5);
    // A line break in the notes is stored as a space: "two\nlines" becomes "two lines".
    Type(&maker, "notes", "two\nlines");
    Find<QCheckBox>(&maker, "rings")->setChecked(true);
    // OK writes the fields into the appended record; isMoon is 0 because the third constructor
    // argument was false.
    maker.accept();
    EXPECT_EQ(maker.result(), QDialog::Accepted);
    const CPlanet& made = system.bodies[7];
    EXPECT_EQ(made.name, "Zed");
    EXPECT_EQ(made.type, "OCEAN");
    EXPECT_EQ(made.isMoon, 0);
    EXPECT_FLOAT_EQ(made.equatorialRadius, 1200);
    EXPECT_EQ(made.notes, "two lines");
    EXPECT_EQ(made.rings, 1);
}

TEST_F(PlanetoidMakerTest, ANewMoonGoesDirectlyAfterItsPlanet) {
    // With the moon flag true and index 3, the new body is a moon of body 3 and is inserted at
    // index 4, right after its planet, instead of at the end.
    PlanetoidMaker maker(system, EditorMode::Add, true, 3, context);
    EXPECT_EQ(maker.BodyIndex(), 4);
    // A moon's dialog hides all six moon and station buttons.
    for (const char* name :
         {"addMoon", "editMoon", "removeMoon", "addStation", "editStation", "removeStation"})
        EXPECT_TRUE(maker.Button(name)->isHidden()) << name;
    FillNewBody(&maker, "Zeta");
    maker.accept();
    // Only one body was added, 7 becoming 8, and Luna was pushed from index 4 to 5.
    ASSERT_EQ(system.bodies.size(), 8u);
    EXPECT_EQ(system.bodies[4].name, "Zeta");
    EXPECT_EQ(system.bodies[4].isMoon, 1);
    EXPECT_EQ(system.bodies[5].name, "Luna");
}

TEST_F(PlanetoidMakerTest, EditShowsTheBodyAndAFailedCheckKeepsTheDialogAndRecord) {
    // Odd values make the rounding of each field visible: 1.23456 shows as "1.2346" and -40.16 as
    // "-40.2".
    system.bodies[3].orbitRadius = 1.23456f;
    system.bodies[3].climateMin = -40.16f;
    system.bodies[3].meteorStorms = 1;
    // Taken before the dialog opens, so that the failed OK below can be checked against the
    // untouched record.
    const std::string before = Saved();
    PlanetoidMaker maker(system, EditorMode::Edit, false, 3, context);
    EXPECT_EQ(Shown(&maker, "name"), "Earthy");
    EXPECT_EQ(Shown(&maker, "equatorialRadius"), "1000.00");
    EXPECT_EQ(Shown(&maker, "orbitRadius"), "1.2346");
    EXPECT_EQ(Shown(&maker, "climateMin"), "-40.2");
    EXPECT_EQ(Find<QComboBox>(&maker, "type")->currentText(), "EARTHLIKE");
    EXPECT_TRUE(Find<QCheckBox>(&maker, "meteorStorms")->isChecked());
    EXPECT_TRUE(maker.Button("editMoon")->isEnabled());
    EXPECT_TRUE(maker.Button("removeStation")->isEnabled());

    // The name is changed before the failing field, yet after the refused OK the whole record is
    // still as before: nothing is written unless every check passes.
    Type(&maker, "name", "Earthier");
    Type(&maker, "equatorialRadius", "0");
    maker.accept();
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "Error in <equatorial radius> field. Value must be larger than 0."});
    // A refused OK leaves the dialog unaccepted, so the user can correct the field.
    EXPECT_NE(maker.result(), QDialog::Accepted);
    EXPECT_EQ(Saved(), before);

    // The second OK passes and stores the name typed before the failure.
    Type(&maker, "equatorialRadius", "6000");
    maker.accept();
    EXPECT_EQ(maker.result(), QDialog::Accepted);
    EXPECT_EQ(system.bodies[3].name, "Earthier");
    // An untouched field keeps its unrounded value.
    EXPECT_FLOAT_EQ(system.bodies[3].orbitRadius, 1.23456f);
}

// A value longer than its field shows its first digits: the cursor stands at the start.
TEST_F(PlanetoidMakerTest, LongNumbersShowFromTheirStart) {
    // Both values are far wider than their fields, so a cursor left at the end would hide the
    // leading digits.
    system.bodies[3].mass = 1e30f;
    system.bodies[3].orbitRadius = 123456789.0f;
    PlanetoidMaker maker(system, EditorMode::Edit, false, 3, context);
    // The dialog is shown and exposed before the cursor positions are read, so they are the ones a
    // visible field has.
    maker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&maker));
    for (const char* id : {"mass", "orbitRadius"}) {
        auto* field = Find<QLineEdit>(&maker, id);
        EXPECT_EQ(field->cursorPosition(), 0)
            << id << " shows \"" << field->text().toStdString() << "\" from its end";
    }
}

TEST_F(PlanetoidMakerTest, AConstructSlotIsACircumferenceWithoutTypeOrPrototypes) {
    // A star with a ring and a construct in slot 0 make body 0 a construct, which changes the
    // dialog's radius field into a circumference.
    system.stars[0].ring = 1;
    system.bodies[0] = BuildRingConstruct();
    PlanetoidMaker maker(system, EditorMode::Edit, false, 0, context);
    // For a construct, the radius label and unit change, the type list is disabled, and the
    // prototype list is empty and hidden.
    EXPECT_EQ(Find<QLabel>(&maker, "equatorialRadiusLabel")->text(), "Circumference :");
    EXPECT_EQ(Find<QLabel>(&maker, "equatorialRadiusUnit")->text(), "(10^8 Km)");
    EXPECT_FALSE(Find<QComboBox>(&maker, "type")->isEnabled());
    EXPECT_EQ(Find<QListWidget>(&maker, "worldPrototypes")->count(), 0);
    EXPECT_TRUE(Find<QListWidget>(&maker, "worldPrototypes")->isHidden());
    EXPECT_TRUE(Find<QLabel>(&maker, "worldPrototypesLabel")->isHidden());
    EXPECT_FALSE(Find<QCheckBox>(&maker, "rings")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(&maker, "noAxialTilt")->isEnabled());
    EXPECT_TRUE(maker.Button("addMoon")->isHidden());
    // Zero is accepted for a construct with no message and stored as 0, unlike the planet case
    // above where it was refused.
    Type(&maker, "equatorialRadius", "0");
    maker.accept();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(system.bodies[0].type, BuildRingConstruct().type);  // the type list is not read
    EXPECT_FLOAT_EQ(system.bodies[0].equatorialRadius, 0);
}

TEST_F(PlanetoidMakerTest, AnUnknownTypeShowsNoEntryAndIsKept) {
    // "LAVA" is not in the type list.
    system.bodies[6].type = "LAVA";
    PlanetoidMaker maker(system, EditorMode::Edit, false, 6, context);
    // The unknown type selects no entry (index -1), and OK stores the text as it was instead of
    // blanking it.
    EXPECT_EQ(Find<QComboBox>(&maker, "type")->currentIndex(), -1);
    maker.accept();
    EXPECT_EQ(system.bodies[6].type, "LAVA");
}

// A prototype fills every field and button at once; Cancel gives back the world as it was.
TEST_F(PlanetoidMakerTest, APrototypeFillsTheFieldsAndCancelRestoresTheBody) {
    // Sounds are switched on, so the prototype's Click2 is recorded in ui.sounds.
    context.ui.SetSoundSwitch([] { return true; });
    const std::string before = Saved();
    // Body 4 is the moon Luna opened with the moon flag; before a prototype it has no atmosphere
    // to remove.
    PlanetoidMaker maker(system, EditorMode::Edit, true, 4, context);
    EXPECT_FALSE(maker.Button("removeAtmosphere")->isEnabled());
    auto* list = Find<QListWidget>(&maker, "worldPrototypes");
    EXPECT_FALSE(list->isHidden());
    // The list holds 20 prototypes; entry 12 is Earth and entry 1 is "Random Barren".
    ASSERT_EQ(list->count(), 20);
    EXPECT_EQ(list->item(12)->text(), "Earth");
    // A double-click applies the prototype at once, filling the fields, enabling the atmosphere
    // and biosphere removal, and writing into the record, since system.bodies[4] is read below
    // before any OK.
    emit list->itemDoubleClicked(list->item(12));
    EXPECT_EQ(Shown(&maker, "name"), "Earth");
    EXPECT_EQ(Find<QComboBox>(&maker, "type")->currentText(), "EARTHLIKE");
    EXPECT_TRUE(maker.Button("removeAtmosphere")->isEnabled());
    EXPECT_TRUE(maker.Button("removeBiosphere")->isEnabled());
    EXPECT_EQ(system.bodies[4].isMoon, 1);  // the moon flag stays
    EXPECT_EQ(civDensity, 1);
    EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Click2});

    // Removing the atmosphere of the prototype and then taking another one.
    Click(&maker, "removeAtmosphere");
    // Removal also reaches the record at once: density drops to 0 while the dialog is still open.
    EXPECT_EQ(system.bodies[4].atmosphere.density, 0);
    emit list->itemDoubleClicked(list->item(1));  // "Random Barren"
    EXPECT_EQ(Find<QComboBox>(&maker, "type")->currentText(), "BARREN");
    // Cancel undoes both prototypes and the removal together, so the formatted system equals the
    // one taken before the dialog.
    maker.reject();
    EXPECT_EQ(Saved(), before);
}

// Cancel of an added planet takes away the moons added under it in nested dialogs.
TEST_F(PlanetoidMakerTest, CancelOfAnAddRemovesTheNewBodyAndItsMoons) {
    const std::string before = Saved();
    // The new planet is appended at index 7 when the dialog is built.
    PlanetoidMaker maker(system, EditorMode::Add, false, 0, context);
    FillNewBody(&maker, "Outer");
    // The handler must be set before the click, because the nested dialog is modal and blocks the
    // click until it closes.
    WhenModal([](QDialog* moon) {
        FillNewBody(moon, "Outer I");
        moon->accept();
    });
    Click(&maker, "addMoon");
    // The moon is stored at once, after its planet at 7, so the count goes from 8 to 9 while the
    // planet's own dialog is still open.
    ASSERT_EQ(system.bodies.size(), 9u);
    EXPECT_EQ(system.bodies[8].name, "Outer I");
    EXPECT_TRUE(maker.Button("editMoon")->isEnabled());
    EXPECT_TRUE(maker.Button("removeMoon")->isEnabled());
    // Cancel of the planet removes the planet and the moon accepted under it.
    maker.reject();
    EXPECT_EQ(Saved(), before);
}

// The moon chooser's root is the planet as typed: a new planet's name before its OK, a renamed
// planet's new name. Cancel still gives back the map as it was.
TEST_F(PlanetoidMakerTest, TheChooserRootShowsTheNameTyped) {
    const std::string before = Saved();
    // Each case opens the maker in one mode on one body and types a name that the chooser's root
    // must show.
    struct Case {
        EditorMode mode;
        int index;
        const char* typed;
    } cases[] = {{EditorMode::Add, 0, "Outer"}, {EditorMode::Edit, 3, "Terra"}};
    // All cases use the same system; each ends in a Cancel that restores it, so the next case
    // starts from the original.
    for (const Case& c : cases) {
        PlanetoidMaker maker(system, c.mode, false, c.index, context);
        // A new planet has no moon until one is added, and Edit Moon needs one; body 3 already has
        // Luna.
        if (c.mode == EditorMode::Add) {
            FillNewBody(&maker, c.typed);
            WhenModal([](QDialog* moon) {
                FillNewBody(moon, "Outer I");
                moon->accept();
            });
            Click(&maker, "addMoon");
        } else {
            Type(&maker, "name", c.typed);
        }
        QString root;
        // The chooser is only read and then cancelled; its root is the first top-level item of the
        // "tree" widget.
        WhenModal([&root](QDialog* chooser) {
            root = Find<QTreeWidget>(chooser, "tree")->topLevelItem(0)->text(0);
            chooser->reject();
        });
        Click(&maker, "editMoon");
        // The root shows the typed name even though the planet's OK has not yet stored it.
        EXPECT_EQ(root.toStdString(), c.typed);
        maker.reject();
        EXPECT_EQ(Saved(), before) << c.typed;
    }
}

TEST_F(PlanetoidMakerTest, MoonButtonsChooseAmongTheMoonsOnly) {
    // Body 3 is Earthy, with the moon Luna at 4 and the station Dock at 5.
    PlanetoidMaker maker(system, EditorMode::Edit, false, 3, context);
    // Edit Moon: the chooser lists Luna but not the station; the nested editor renames it.
    WhenModal([](QDialog* chooser) {
        auto* tree = Find<QTreeWidget>(chooser, "tree");
        QTreeWidgetItem* root = tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), "Earthy");
        // The root has only Luna as a child: the station at 5 is not offered as a moon.
        ASSERT_EQ(root->childCount(), 1);
        EXPECT_EQ(root->child(0)->text(0), "Luna");
        WhenModal([](QDialog* moon) {
            EXPECT_EQ(Shown(moon, "name"), "Luna");
            Type(moon, "name", "Selene");
            moon->accept();
        });
        // The child must be selected before OK; OK with the root selected is refused, as in the
        // removal below.
        tree->setCurrentItem(root->child(0));
        chooser->accept();
    });
    Click(&maker, "editMoon");
    // The nested editor's OK stores the new name in the system while Earthy's dialog is still
    // open.
    EXPECT_EQ(system.bodies[4].name, "Selene");

    // Remove Moon: the root is refused, No keeps the moon, Yes removes it.
    ui.yesNoAnswers = {false, true};
    // The answers are used in order: the first OK on the root gives the refusal message and asks
    // nothing, the second gets No and leaves the chooser open, the third gets Yes and removes
    // Selene.
    WhenModal([](QDialog* chooser) {
        auto* tree = Find<QTreeWidget>(chooser, "tree");
        chooser->accept();
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        chooser->accept();
        EXPECT_TRUE(chooser->isVisible());
        chooser->accept();
    });
    Click(&maker, "removeMoon");
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Sorry human being, cannot remove planet from this menu."});
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"Delete Selene? ", "Delete Selene? "}));
    // Removing Selene takes 7 bodies down to 6 and moves Dock from index 5 to 4.
    ASSERT_EQ(system.bodies.size(), 6u);
    EXPECT_EQ(system.bodies[4].name, "Dock");
    // With no moon left the moon buttons turn off, while the station buttons still follow Dock.
    EXPECT_FALSE(maker.Button("editMoon")->isEnabled());
    EXPECT_FALSE(maker.Button("removeMoon")->isEnabled());
    EXPECT_TRUE(maker.Button("removeStation")->isEnabled());
}

TEST_F(PlanetoidMakerTest, KeyboardStartsInNameEnterConfirmsEscapeCancels) {
    // Each pass edits a fresh copy so that the Escape pass does not see the name stored by the
    // Enter pass.
    for (bool enter : {true, false}) {
        CStarSystem copy = system;
        PlanetoidMaker maker(copy, EditorMode::Edit, false, 6, context);
        maker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&maker));
        // Focus starts in the name field, and Tab moves through name, equatorial radius and then
        // the type list.
        QWidget* name = Find<QWidget>(&maker, "name");
        EXPECT_EQ(QApplication::focusWidget(), name);
        QTest::keyClick(name, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(&maker, "equatorialRadius"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(&maker, "type"));
        // Type sets the name without moving focus, so the key below goes to the type list; Return
        // there accepts and Escape rejects.
        Type(&maker, "name", "Rockier");
        QTest::keyClick(QApplication::focusWidget(), enter ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_EQ(maker.result(), enter ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(copy.bodies[6].name, enter ? "Rockier" : "Rocky");
    }
}

// Atmosphere Editor

TEST_F(PlanetoidMakerTest, AnAtmosphereIsAddedEditedAndRemoved) {
    // Body 6, Rocky, starts without an atmosphere, so Add Atmosphere opens the editor with Normal
    // checked and every gas at 0.00.
    PlanetoidMaker maker(system, EditorMode::Edit, false, 6, context);
    WhenModal([](QDialog* editor) {
        EXPECT_TRUE(Find<QRadioButton>(editor, "normal")->isChecked());
        for (const char* gas : {"carbonDioxide", "nitrogen", "oxygen", "hydrogen", "helium",
                                "chlorine", "ammonia", "methane"})
            EXPECT_EQ(Shown(editor, gas), "0.00") << gas;
        // 120 per cent of oxygen is refused with the message checked below; the editor stays open
        // for the corrected value.
        Type(editor, "oxygen", "120");
        editor->accept();  // refused
        Type(editor, "oxygen", "21");
        Find<QRadioButton>(editor, "dense")->setChecked(true);
        Find<QCheckBox>(editor, "ozone")->setChecked(true);
        editor->accept();
    });
    Click(&maker, "addAtmosphere");
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Error in <oxygen> field. Value must be <= 100."});
    const CAtmosphere& a = system.bodies[6].atmosphere;
    // Dense is stored as density 3 and the ozone box as 1.
    EXPECT_EQ(a.density, 3);
    EXPECT_FLOAT_EQ(a.oxygen, 21);
    EXPECT_EQ(a.ozone, 1);
    EXPECT_TRUE(maker.Button("removeAtmosphere")->isEnabled());

    // Edit mode shows what is there; Cancel changes nothing.
    WhenModal([](QDialog* editor) {
        // The same Add Atmosphere button now opens the existing atmosphere: Dense is checked and
        // oxygen shows "21.00".
        EXPECT_TRUE(Find<QRadioButton>(editor, "dense")->isChecked());
        EXPECT_EQ(Shown(editor, "oxygen"), "21.00");
        Type(editor, "oxygen", "5");
        editor->reject();
    });
    Click(&maker, "addAtmosphere");
    EXPECT_FLOAT_EQ(a.oxygen, 21);

    // Removal only sets the density to 0, and the button turns off; the gas values stay, as
    // checked after the OK.
    Click(&maker, "removeAtmosphere");
    EXPECT_FALSE(maker.Button("removeAtmosphere")->isEnabled());
    maker.accept();
    EXPECT_EQ(system.bodies[6].atmosphere.density, 0);
    EXPECT_FLOAT_EQ(system.bodies[6].atmosphere.oxygen, 21);  // the gases stay in the record
}

// Biology

TEST_F(PlanetoidMakerTest, ABiosphereIsAddedWithItsChecksAndRemoved) {
    // Body 6 starts without a biosphere, so the Biology dialog opens blank with Remove
    // Civilization disabled.
    PlanetoidMaker maker(system, EditorMode::Edit, false, 6, context);
    WhenModal([](QDialog* biology) {
        auto* danger = Find<QComboBox>(biology, "wildlifeDanger");
        // The danger list has 10 entries, so positions 0 to 9 are valid ratings; position 6 is
        // stored as 6.
        ASSERT_EQ(danger->count(), 10);
        EXPECT_EQ(danger->itemText(2), "Predators are small and poisonous");
        EXPECT_FALSE(Find<QPushButton>(biology, "removeCivilization")->isEnabled());
        danger->setCurrentIndex(6);
        Find<QCheckBox>(biology, "simplePlants")->setChecked(true);
        // A '/' in a race name is refused with the message checked below; the second OK passes
        // with "Hivers".
        Type(biology, "race2", "Hivers/Drones");
        biology->accept();  // refused
        Type(biology, "race2", "Hivers");
        // A CR LF pair becomes one space: "wet\r\nand warm" is stored as "wet and warm".
        Type(biology, "biologyNotes", "wet\r\nand warm");
        biology->accept();
    });
    Click(&maker, "addBiosphere");
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "Error in <second intelligent race> field. Cannot use '/'."});
    // The biosphere is read through a dereference; present is 1 once the dialog has been accepted.
    const CBiosphere& b = *system.bodies[6].biosphere;
    EXPECT_EQ(b.present, 1);
    EXPECT_EQ(b.wildlifeDanger, 6);
    EXPECT_EQ(b.simplePlants, 1);
    EXPECT_EQ(b.race2, "Hivers");
    EXPECT_EQ(b.biologyNotes, "wet and warm");
    EXPECT_TRUE(maker.Button("removeBiosphere")->isEnabled());
    // Removal keeps the biosphere object and sets present to 0, which turns the button off.
    Click(&maker, "removeBiosphere");
    EXPECT_EQ(system.bodies[6].biosphere->present, 0);
    EXPECT_FALSE(maker.Button("removeBiosphere")->isEnabled());
}

// A danger rating outside the list selects nothing and is kept.
TEST_F(PlanetoidMakerTest, ADangerOutsideTheListIsKept) {
    // Edit() gives write access to the body's biosphere before the dialog opens.
    system.bodies[6].biosphere.Edit().present = 1;
    system.bodies[6].biosphere.Edit().wildlifeDanger = 42;
    // The Biology dialog is built directly on the body, without a Planetoid Maker around it.
    BiologyDialog biology(system.bodies[6], EditorMode::Edit, context);
    // 42 is beyond the 10 list positions, so nothing is selected, and OK stores 42 unchanged
    // instead of a list position.
    EXPECT_EQ(Find<QComboBox>(&biology, "wildlifeDanger")->currentIndex(), -1);
    biology.accept();
    EXPECT_EQ(system.bodies[6].biosphere->wildlifeDanger, 42);
}

}  // namespace
}  // namespace orvane
