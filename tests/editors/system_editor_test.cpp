// The System Editor and the Star Companion Maker driven through their real widgets (offscreen).

#include "editors/system_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "model/star_map_file.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"

namespace orvane {
namespace {

// Builds its own system and context without test::EditorTest: a main star, Vega, with a coordinate
// that does not round to two decimals, and a dwarf M companion at 40 AU.
class SystemEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application must exist before any widget is created.
        test::EnsureApplication();
        system = CStarSystem::MakeNew();
        CStar& main = system.stars[0];
        main.systemName = "Vega";
        main.starName = "Vega";
        // 1.23456 makes it visible whether OK stores the shown rounded text or the exact value.
        main.x = 1.23456f;
        main.y = -2;
        main.z = 3;
        main.mass = 2.1f;
        main.description = "Bright";
        CStar& companion = system.stars[1];
        companion.stellarType = kDwarf;
        companion.spectralClass = 'M';
        companion.starName = "Vega B";
        companion.distanceAU = 40;
    }

    template <class W>
    static W* Find(QWidget& dialog, const char* name) {
        // A missing widget records a failure naming it, but the null pointer is still returned to
        // the caller.
        auto* widget = dialog.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void Set(QWidget& dialog, const char* field, const char* text) {
        // Sets the text directly, without key events or focus changes.
        Find<QLineEdit>(dialog, field)->setText(QString::fromUtf8(text));
    }
    // Chooses a list entry as the user does, so that the dialog hears of it.
    static void Choose(QWidget& dialog, const char* list, int position) {
        QComboBox* box = Find<QComboBox>(dialog, list);
        box->setCurrentIndex(position);
        // setCurrentIndex alone does not emit activated, which QComboBox emits only on user
        // interaction, so it is emitted by hand.
        emit box->activated(position);
    }

    CStarSystem system;
    test::ScriptedUi ui;
    // Seed 1 makes every random choice repeatable from run to run.
    SeededRandomSource random{1};
    EditorContext context{ui, random, {}, nullptr};
};

TEST_F(SystemEditorTest, OkStoresTheMainStarAndCancelGivesBackEverything) {
    const std::string before = FormatStarMap({system});
    {
        // The inner scope destroys this editor before the second one opens on the same system.
        SystemEditor editor(system, context);
        // Removing star 2 changes the system at once, before OK, and disables its own button.
        Find<QPushButton>(editor, "removeStar2")->click();
        EXPECT_EQ(system.stars[1].stellarType, kNoSun);
        EXPECT_FALSE(Find<QPushButton>(editor, "removeStar2")->isEnabled());
        Set(editor, "systemName", "Changed");
        editor.reject();
    }
    // Cancel gives back the removed companion as well as the typed name.
    EXPECT_EQ(FormatStarMap({system}), before);

    SystemEditor editor(system, context);
    Set(editor, "systemName", "Vega Prime");
    Set(editor, "z", "-7.5");
    // Both LF and CR LF line breaks become single spaces, as checked below.
    Find<QPlainTextEdit>(editor, "description")->setPlainText("Two\nlines\r\nhere");
    // kGiant is used as the list position, so the list positions match the stellar type constants.
    Choose(editor, "stellarType", kGiant);
    // Position 1 of the spectral list is stored as 'B'.
    Choose(editor, "spectralClass", 1);
    editor.accept();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    const CStar& main = system.stars[0];
    EXPECT_EQ(main.systemName, "Vega Prime");
    EXPECT_EQ(main.z, -7.5f);
    EXPECT_EQ(main.description, "Two lines here");  // the file keeps one line
    EXPECT_EQ(main.stellarType, kGiant);
    EXPECT_EQ(main.spectralClass, 'B');
    // Fields the user did not touch keep their exact values, not the rounded text shown.
    EXPECT_EQ(main.x, 1.23456f);
    // The successful OK plays one Click.
    EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Click});
}

TEST_F(SystemEditorTest, AFieldErrorKeepsTheDialogOpenAndTheSystemAsItWas) {
    SystemEditor editor(system, context);
    // Three bad fields at once: a '/' in the name, two dots in x, and letters in the mass.
    Set(editor, "systemName", "Vega/Prime");
    Set(editor, "x", "1.2.3");
    Set(editor, "mass", "heavy");
    editor.accept();
    // One message: the last failing field in check order.
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Error in mass field. Use only decimal values."});
    // The refused OK keeps the dialog open and stores nothing, not even the name.
    EXPECT_NE(editor.result(), QDialog::Accepted);
    EXPECT_EQ(system.stars[0].systemName, "Vega");
    // With the mass emptied, the last failing field in check order is the x coordinate; an empty
    // mass raises no message of its own here.
    Set(editor, "mass", "");
    editor.accept();
    EXPECT_EQ(ui.LastMessage(), "Error in coordinate field. Too many '.' were used.");
}

TEST_F(SystemEditorTest, LinkedControls) {
    SystemEditor editor(system, context);
    auto* spectral = Find<QComboBox>(editor, "spectralClass");
    // A black hole disables the spectral list, and a giant enables it again.
    Choose(editor, "stellarType", kBlackHole);
    EXPECT_FALSE(spectral->isEnabled());
    Choose(editor, "stellarType", kGiant);
    EXPECT_TRUE(spectral->isEnabled());

    auto* typeI = Find<QCheckBox>(editor, "dysonSphereI");
    auto* typeII = Find<QCheckBox>(editor, "dysonSphereII");
    auto* ring = Find<QCheckBox>(editor, "ring");
    // The construct boxes exclude each other: checking Type II clears Type I, and checking Ring
    // clears Type II.
    typeI->setChecked(true);
    typeII->setChecked(true);
    EXPECT_FALSE(typeI->isChecked());
    ring->setChecked(true);
    EXPECT_FALSE(typeII->isChecked());
    editor.accept();
    // Only the ring is stored; both sphere flags are 0.
    EXPECT_EQ(system.stars[0].ring, 1);
    EXPECT_EQ(system.stars[0].dysonSphereI + system.stars[0].dysonSphereII, 0);
}

// What a stored spectral letter and stellar type give on opening and keep on OK.
TEST_F(SystemEditorTest, SpectralClassAndStellarTypeLists) {
    struct Case {
        const char* what;
        char stored;
        int storedType;
        int chooseType;  // -1: leave the list alone
        bool listEnabled;
        char kept;
        int keptType;
    } cases[] = {
        {"a letter selects its entry", 'K', kMainSequence, -1, true, 'K', kMainSequence},
        {"'0' shows G, disabled, and stores G", '0', kMainSequence, -1, false, 'G', kMainSequence},
        {"a type without a class keeps '0'", '0', kNoSun, -1, false, '0', kNoSun},
        {"changing to a black hole keeps the letter", 'A', kMainSequence, kBlackHole, true, 'A',
         kBlackHole},
        {"an unknown type is kept", 'G', 12, -1, true, 'G', 12},
    };
    // Each case opens a fresh system holding the stored letter and type, optionally changes the
    // type, and checks what OK stores.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStarSystem s = CStarSystem::MakeNew();
        s.stars[0].spectralClass = c.stored;
        s.stars[0].stellarType = c.storedType;
        SystemEditor editor(s, context);
        auto* spectral = Find<QComboBox>(editor, "spectralClass");
        EXPECT_EQ(spectral->isEnabled(), c.listEnabled);
        // A stored '0' shows as "G (yellow)" whether the list is enabled or not.
        if (c.stored == '0') EXPECT_EQ(spectral->currentText(), "G (yellow)");
        if (c.chooseType >= 0) Choose(editor, "stellarType", c.chooseType);
        editor.accept();
        ASSERT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(s.stars[0].spectralClass, c.kept);
        EXPECT_EQ(s.stars[0].stellarType, c.keptType);
    }
}

TEST_F(SystemEditorTest, SolPrototypeShowsItsValuesAndOkKeepsThem) {
    // Sol Prototype replaces the whole system in the dialog: name, entity, no companion and all
    // its bodies.
    SystemEditor editor(system, context);
    Find<QPushButton>(editor, "solPrototype")->click();
    EXPECT_EQ(Find<QLineEdit>(editor, "systemName")->text(), "Sol");
    // Sol has no second star, so its Remove button turns off.
    EXPECT_FALSE(Find<QPushButton>(editor, "removeStar2")->isEnabled());
    editor.accept();
    EXPECT_EQ(system.stars[0].systemName, "Sol");
    EXPECT_EQ(system.stars[0].controllingEntity, "Humans");
    EXPECT_EQ(system.stars[1].stellarType, kNoSun);
    // The prototype's bodies are stored with the OK: 74 in all.
    EXPECT_EQ(system.bodies.size(), 74u);
}

TEST_F(SystemEditorTest, AddModeStartsWithOnlyWhatANewSystemHas) {
    // In a fresh system only the buttons that add something, and Sol Prototype, are enabled.
    CStarSystem fresh = CStarSystem::MakeNew();
    SystemEditor editor(fresh, context);
    for (const char* name :
         {"removeStar2", "removeStar3", "editPlanet", "removePlanet", "editAsteroids",
          "removeAsteroids", "editStation", "removeStation", "sphereRing"})
        EXPECT_FALSE(Find<QPushButton>(editor, name)->isEnabled()) << name;
    for (const char* name : {"addStar2", "addStar3", "solPrototype"})
        EXPECT_TRUE(Find<QPushButton>(editor, name)->isEnabled()) << name;
}

TEST_F(SystemEditorTest, KeyboardFocusStartsInTheNameTabFollowsTheFieldsEnterConfirms) {
    CStarSystem fresh = CStarSystem::MakeNew();
    SystemEditor editor(fresh, context);
    // The window must be active for focus and key events to reach it.
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "systemName");
    // The tab order after systemName, which holds the first focus.
    const char* order[] = {"x",
                           "y",
                           "z",
                           "constellation",
                           "controllingEntity",
                           "starName",
                           "spectralClass",
                           "mass",
                           "stellarType",
                           "description"};
    for (const char* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
    // Focus is moved back by hand, and the typed name is added to the empty field.
    Find<QLineEdit>(editor, "systemName")->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "Nova");
    // Return accepts from the text field and stores the typed name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(fresh.stars[0].systemName, "Nova");
}

TEST_F(SystemEditorTest, TheEntityFieldOffersTheMapsEntitiesAndStoresWhatIsTypedAsTyped) {
    // Four map systems give the entity list its entries; each entity spelling is written into one
    // system.
    std::vector<CStarSystem> map(4, CStarSystem::MakeNew());
    const char* written[] = {"Klingons", " humans", "Humans ", ""};
    // " humans" and "Humans " are the same entity apart from case and spaces, and the empty one
    // offers nothing.
    for (int k = 0; k < 4; ++k) map[k].stars[0].controllingEntity = written[k];
    context.mapSystems = &map;
    system.stars[0].controllingEntity = "Klingons";
    struct Case {
        int pick;           // the list entry chosen, or -1
        const char* typed;  // typed over the field after that, or nothing
        const char* stored;
    } cases[] = {
        {-1, nullptr, "Klingons"},  // untouched
        {0, nullptr, "humans"},
        {1, nullptr, "Klingons"},
        {0, "HUMANS  ", "HUMANS  "},  // not swapped for the entry of another case
        {-1, "Humans", "Humans"},
        {-1, "Romulans", "Romulans"},  // a new entity
        {1, "", ""},
    };
    for (const Case& c : cases) {
        CStarSystem edited = system;
        SystemEditor editor(edited, context);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        auto* list = Find<QComboBox>(editor, "controllingEntity");
        QStringList items;
        for (int k = 0; k < list->count(); ++k) items << list->itemText(k);
        // The list is trimmed, merged to one "humans", free of the empty entry, and ordered
        // without regard to case, since "humans" comes before "Klingons".
        EXPECT_EQ(items, (QStringList{"humans", "Klingons"}));
        auto* field = Find<QLineEdit>(editor, "controllingEntity");
        // The field opens with the system's own entity, "Klingons".
        EXPECT_EQ(field->text(), "Klingons");
        if (c.pick >= 0) Choose(editor, "controllingEntity", c.pick);
        if (c.typed) {
            // Select all and Delete empty the field the way a user would before the typed keys.
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, c.typed);
            // Leaving the field is where a list would put its own entry in place of the text.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Return accepts, storing the typed text as typed: "HUMANS  " keeps its case and spaces,
        // and an empty field stores "".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(editor.result(), QDialog::Accepted) << "pick " << c.pick;
        EXPECT_EQ(edited.stars[0].controllingEntity, c.stored)
            << "pick " << c.pick << ", typed \"" << (c.typed ? c.typed : "") << "\"";
    }
}

TEST_F(SystemEditorTest, EscapeCancels) {
    SystemEditor editor(system, context);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    // The keys go into the focused name field and are dropped by Escape, so the name stays "Vega".
    QTest::keyClicks(QApplication::focusWidget(), "xyz");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_EQ(system.stars[0].systemName, "Vega");
}

TEST_F(SystemEditorTest, CompanionMakerStoresOnlyOnOk) {
    // A copy, so the maker's changes do not reach the fixture system.
    CStarSystem copy = system;
    {
        StarCompanionMaker maker(copy, 1, context);
        // Cancel drops the typed star name.
        Set(maker, "starName", "Other");
        maker.reject();
    }
    EXPECT_EQ(copy.stars[1].starName, "Vega B");

    StarCompanionMaker maker(copy, 1, context);
    // The maker opens with the stored type and letter selected.
    EXPECT_EQ(Find<QComboBox>(maker, "stellarType")->currentText(), "Dwarf");
    EXPECT_EQ(Find<QComboBox>(maker, "spectralClass")->currentText(), "M (bright red)");
    // A distance of 0 is refused with the message below, and the stored 40 stays.
    Set(maker, "distanceAU", "0");
    maker.accept();
    EXPECT_EQ(ui.LastMessage(),
              "Error in <distance from main sun> field. Value must be greater than 0.");
    EXPECT_EQ(copy.stars[1].distanceAU, 40);
    Set(maker, "distanceAU", "12.5");
    // The companion list's positions are the stored type minus kCompanionTypeOffset; the stored
    // value comes back as kNeutron.
    Choose(maker, "stellarType", kNeutron - kCompanionTypeOffset);
    // A neutron star disables the spectral list, but the stored 'M' is kept on OK.
    EXPECT_FALSE(Find<QComboBox>(maker, "spectralClass")->isEnabled());
    maker.accept();
    EXPECT_EQ(copy.stars[1].distanceAU, 12.5f);
    EXPECT_EQ(copy.stars[1].stellarType, kNeutron);
    EXPECT_EQ(copy.stars[1].spectralClass, 'M');
}

TEST_F(SystemEditorTest, AddingStar3ThroughItsButtonEnablesItsRemoval) {
    SystemEditor editor(system, context);
    ASSERT_FALSE(Find<QPushButton>(editor, "removeStar3")->isEnabled());
    // The button opens the maker modally, so a zero-delay timer answers it: the timer fires once
    // the modal loop is running and finds the maker as the active modal widget.
    bool offered = false;
    // The maker is modal: answer it once it is up.
    QTimer::singleShot(0, [&] {
        auto* maker = qobject_cast<StarCompanionMaker*>(QApplication::activeModalWidget());
        ASSERT_NE(maker, nullptr);
        // An absent companion is offered as a main-sequence yellow star.
        offered = Find<QComboBox>(*maker, "stellarType")->currentText() == "Main Sequence" &&
                  Find<QComboBox>(*maker, "spectralClass")->currentText() == "G (yellow)";
        // A distance of 5 passes the check, so the maker's OK stores the offered main-sequence G
        // star.
        Set(*maker, "distanceAU", "5");
        maker->accept();
    });
    Find<QPushButton>(editor, "addStar3")->click();
    EXPECT_TRUE(offered);
    EXPECT_EQ(system.stars[2].stellarType, kMainSequence);
    EXPECT_EQ(system.stars[2].spectralClass, 'G');
    // With a third star present, its Remove button turns on.
    EXPECT_TRUE(Find<QPushButton>(editor, "removeStar3")->isEnabled());
}

}  // namespace
}  // namespace orvane
