// The Civilization Editor, the Biology dialog's civilization buttons and the two read-only
// viewers, through their widgets.

#include "editors/civilization_editor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>

#include "editors/field_form.h"
#include "editors/planetoid_maker.h"
#include "editors/read_only_views.h"
#include "forms/civilization_fields.h"
#include "generators/civilizations.h"
#include "model/settings_files.h"
#include "tests/editors/editor_test_support.h"

namespace orvane {
namespace {

using test::Choose;
using test::Click;
using test::Find;
using test::Shown;
using test::Type;
using test::WhenModal;

class CivilizationEditorTest : public test::EditorTest {
protected:
    // Slot 3 of the sample system, the body the support header builds as "Earthy"; every test here
    // edits or copies this body.
    CPlanet& World() { return system.bodies[3]; }
};

// Add mode must open every list on "Unknown", with each combo holding exactly its list's texts.
// The editor must also mark the civilization present on OK even when nothing was typed.
TEST_F(CivilizationEditorTest, ANewCivilizationStartsUnknownAndIsPresentAfterOk) {
    CivilizationEditor editor(World(), EditorMode::Add, context);
    // Iterates the shared table of list fields, so a list added to that table is checked here
    // without touching the test.
    for (const CivilizationListField& list : CivilizationListFields()) {
        auto* combo = Find<QComboBox>(&editor, std::string(list.id).c_str());
        EXPECT_EQ(combo->currentText(), "Unknown") << list.id;
        EXPECT_EQ(combo->count(), static_cast<int>(list.Texts().size()));
    }
    auto* prototypes = Find<QComboBox>(&editor, "civilizationPrototypes");
    // Eleven prototype entries. Entry 0 "None" is the resting choice, entry 1 is the one the
    // civ.ini tests use, and entry 2 is "Humans".
    EXPECT_EQ(prototypes->count(), 11);
    EXPECT_EQ(prototypes->currentText(), "None");
    EXPECT_EQ(prototypes->itemText(2), "Humans");
    EXPECT_EQ(Shown(&editor, "name"), "");
    auto* origin = Find<QComboBox>(&editor, "racialOrigin");
    EXPECT_EQ(origin->count(), 12);
    EXPECT_EQ(origin->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>(&editor, "techLevel")->itemText(2), "Hunter/Gatherer  - Stone Age");
    // Calling accept() directly runs the same path as the OK button, including the field checks.
    editor.accept();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(World().civilization->present, 1);
}

// A stored origin text is inserted as entry 0 and selected. The standard texts keep their own
// positions, so the same text can appear twice (here at 0 and 4).
TEST_F(CivilizationEditorTest, TheStoredOriginIsTheFirstEntryAndAmongTheStandardOnes) {
    World().civilization.Edit().present = 1;
    World().civilization.Edit().racialOrigin = "Recent Human Colonists.";
    World().civilization.Edit().spaceTravelSpeed = 0.5f;
    World().civilization.Edit().religion = 6;
    CivilizationEditor editor(World(), EditorMode::Edit, context);
    auto* origin = Find<QComboBox>(&editor, "racialOrigin");
    EXPECT_EQ(origin->itemText(0), "Recent Human Colonists.");
    EXPECT_EQ(origin->itemText(4), "Recent Human Colonists.");
    // Floats are shown with four decimals: 0.5 becomes "0.5000".
    EXPECT_EQ(Shown(&editor, "spaceTravelSpeed"), "0.5000");
    EXPECT_EQ(Find<QComboBox>(&editor, "religion")->currentIndex(), 6);
    // The origin is stored as the chosen entry's text, not its index: picking entry 6 stores
    // "Human Renegades.".
    origin->setCurrentIndex(6);
    Find<QComboBox>(&editor, "language")->setCurrentIndex(2);
    editor.accept();
    EXPECT_EQ(World().civilization->racialOrigin, "Human Renegades.");
    EXPECT_EQ(World().civilization->language, 2);
    EXPECT_EQ(World().civilization->religion, 6);
}

// A position from a damaged file selects nothing and is kept on OK.
TEST_F(CivilizationEditorTest, APositionOutsideItsListIsKept) {
    // A value beyond the list's end, as a damaged file could hold.
    World().civilization.Edit().present = 1;
    World().civilization.Edit().values = 99;
    CivilizationEditor editor(World(), EditorMode::Edit, context);
    // The combo selects nothing (-1). OK must not write that -1 back, so 99 survives.
    EXPECT_EQ(Find<QComboBox>(&editor, "values")->currentIndex(), -1);
    editor.accept();
    EXPECT_EQ(World().civilization->values, 99);
}

// For each rejected input, exactly one message must appear, the dialog must stay open and the body
// must be untouched.
TEST_F(CivilizationEditorTest, FieldChecksShowTheirMessagesAndStoreNothing) {
    struct Row {
        const char* field;
        const char* typed;
        const char* message;
    };
    const Row rows[] = {
        {"populationPlanet", "12.5.3",
         "Error in <population on planet> field. Too many '.' were used."},
        {"populationSystem", "12.5.3",
         "Error in <population on system> field. Too many '.' were used."},
        {"notes", "a/b", "Error in <notes> field. Cannot use '/'."},
        {"racialOrigin", "Star/born", kRacialOriginSlashMessage},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        // Clears the messages left by the previous row, so each row sees only its own.
        ui.ClearRecords();
        CivilizationEditor editor(World(), EditorMode::Add, context);
        // A valid change to another field, so an unchanged body proves the failed check blocked
        // the whole OK and not just its own field.
        Type(&editor, "name", "Changed");
        // The origin is an editable combo, so its text is set through the combo rather than
        // through Type.
        if (std::string(row.field) == "racialOrigin")
            Find<QComboBox>(&editor, "racialOrigin")->setEditText(row.typed);
        else
            Type(&editor, row.field, row.typed);
        editor.accept();
        // The list must hold exactly one message; a second message or none both fail.
        EXPECT_EQ(ui.messages, std::vector<std::string>{row.message});
        EXPECT_NE(editor.result(), QDialog::Accepted);
        EXPECT_EQ(World().civilization->present, 0);
        EXPECT_EQ(World().civilization->name, "");
    }
}

// Prototypes and "Random Civilization" fill the editor's copy; the body changes only on OK.
TEST_F(CivilizationEditorTest, PrototypesReachTheBodyOnlyOnOk) {
    // The same sequence is run twice, ending once in Cancel and once in OK.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Resets the body so the civilization accepted in the first pass cannot leak into the
        // second.
        World().civilization = CCivilization{};
        CivilizationEditor editor(World(), EditorMode::Add, context);
        Choose(&editor, "civilizationPrototypes", 2);
        EXPECT_EQ(Shown(&editor, "name"), "Humans");
        EXPECT_EQ(Find<QComboBox>(&editor, "racialOrigin")->currentText(),
                  "Evolved from a lesser lifeform on homeworld.");
        EXPECT_EQ(Find<QComboBox>(&editor, "militaryStructure")->currentIndex(), 11);
        // After loading, the prototype combo drops back to entry 0, so it acts as a command and
        // the same prototype can be chosen again.
        EXPECT_EQ(Find<QComboBox>(&editor, "civilizationPrototypes")->currentIndex(), 0);
        EXPECT_EQ(World().civilization->name, "");
        Click(&editor, "randomCivilization");
        // Copy() is the editor's working civilization. With the fixture's seeded random source
        // (seed 5), the generated name differs from "Humans".
        const std::string randomName = editor.Copy().name;
        EXPECT_NE(randomName, "Humans");
        EXPECT_EQ(Shown(&editor, "name"), QString::fromStdString(randomName));
        EXPECT_EQ(World().civilization->present, 0);
        // A later prototype replaces whatever the random button filled in.
        Choose(&editor, "civilizationPrototypes", 3);
        // The typed newline is expected to come back as a space in the stored notes (see the check
        // after OK).
        Type(&editor, "notes", "edited\nafter the prototype");
        if (!ok) {
            editor.reject();
            EXPECT_EQ(World().civilization->present, 0);
            EXPECT_EQ(World().civilization->name, "");
            continue;
        }
        editor.accept();
        // The test expects prototype entry 3 to match SampleCivilization(3), just as entry 2 and
        // sample 2 are both "Humans".
        const CCivilization sample = *SampleCivilization(3);
        EXPECT_EQ(World().civilization->name, sample.name);
        EXPECT_EQ(World().civilization->appearance, sample.appearance);
        EXPECT_EQ(World().civilization->notes, "edited after the prototype");
        EXPECT_EQ(World().civilization->present, 1);
    }
}

TEST_F(CivilizationEditorTest, SaveAsPrototypeWritesCivIniWhichSavedCivReadsBack) {
    CivilizationEditor editor(World(), EditorMode::Add, context);
    // Without "civ.ini": a message, nothing changes.
    Type(&editor, "name", "Typed");
    // Entry 1 reads the prototype from civ.ini in the context folder. With no file yet, it must
    // give one message naming civ.ini and leave the typed name alone.
    Choose(&editor, "civilizationPrototypes", 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("civ.ini"), std::string::npos);
    EXPECT_EQ(Shown(&editor, "name"), "Typed");

    // A field in error: the single prototype message, no file.
    ui.ClearRecords();
    // A '/' in notes is a field error; saving must refuse it with the generic message and write no
    // file.
    Type(&editor, "notes", "a/b");
    Click(&editor, "saveAsPrototype");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"There was an error in a field, cannot save."});
    EXPECT_FALSE(std::filesystem::exists(m_dir / "civ.ini"));

    ui.ClearRecords();
    Type(&editor, "notes", "kept");
    // These values are read back from the file below to prove they were written.
    Type(&editor, "populationPlanet", "1234");
    Find<QComboBox>(&editor, "values")->setCurrentIndex(8);
    Click(&editor, "saveAsPrototype");
    EXPECT_TRUE(ui.messages.empty());
    CCivilization saved;
    // ReadCivPrototype reads the same civ.ini that entry 1 of the combo loads.
    ASSERT_TRUE(ReadCivPrototype(m_dir, saved).ok);
    EXPECT_EQ(saved.name, "Typed");
    EXPECT_EQ(saved.values, 8);
    EXPECT_DOUBLE_EQ(saved.populationPlanet, 1234);
    // Saving a prototype must not touch the body; only OK does.
    EXPECT_EQ(World().civilization->present, 0);  // saving is not OK

    // A separate copy of the body, so the second editor cannot see the first one's state through
    // the planet.
    CPlanet other = World();
    CivilizationEditor second(other, EditorMode::Add, context);
    Choose(&second, "civilizationPrototypes", 1);
    EXPECT_EQ(Shown(&second, "name"), "Typed");
    EXPECT_EQ(Find<QComboBox>(&second, "values")->currentIndex(), 8);
}

TEST_F(CivilizationEditorTest, ACivIniThatCannotBeWrittenGivesAMessage) {
    // Points the context at a folder that does not exist, so writing civ.ini fails.
    context.folder = m_dir / "no such folder";
    CivilizationEditor editor(World(), EditorMode::Add, context);
    Click(&editor, "saveAsPrototype");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("civ.ini"), std::string::npos);
    // The failure is reported by message only; the editor must stay enabled and usable.
    EXPECT_TRUE(editor.isEnabled());
}

// "Remove Civilization" follows the body after the editor closes, whichever way.
TEST_F(CivilizationEditorTest, BiologyCivilizationButtonsFollowTheBody) {
    // The Remove button is enabled only while the body holds a present civilization.
    BiologyDialog biology(World(), EditorMode::Add, context);
    auto* remove = Find<QPushButton>(&biology, "removeCivilization");
    EXPECT_FALSE(remove->isEnabled());
    // Opening the editor blocks inside the click until it closes. The callback is therefore set up
    // first, and it drives the editor that the click opens.
    WhenModal([](QDialog* editor) {
        Choose(editor, "civilizationPrototypes", 2);
        editor->reject();
    });
    Click(&biology, "addCivilization");
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(World().civilization->present, 0);
    WhenModal([](QDialog* editor) {
        Choose(editor, "civilizationPrototypes", 2);
        editor->accept();
    });
    Click(&biology, "addCivilization");
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(World().civilization->name, "Humans");
    // Removing must clear the present flag at once and disable the button again.
    remove->click();
    EXPECT_EQ(World().civilization->present, 0);
    EXPECT_FALSE(remove->isEnabled());
}

// Whatever the civilization buttons did inside Biology, its Cancel puts back the civilization
// the dialog opened with, and the Planetoid Maker's OK around it saves that one.
TEST_F(CivilizationEditorTest, BiologyCancelRestoresTheCivilizationItOpenedWith) {
    // Each case changes the civilization through Biology's buttons in a different way before
    // Biology is cancelled.
    struct Case {
        const char* what;
        std::function<void(QDialog* biology)> inside;
    };
    const Case cases[] = {
        {"renamed in the Civilization Editor",
         [](QDialog* biology) {
             WhenModal([](QDialog* editor) {
                 Type(editor, "name", "Renamed");
                 editor->accept();
             });
             Click(biology, "addCivilization");
         }},
        {"replaced by a prototype",
         [](QDialog* biology) {
             WhenModal([](QDialog* editor) {
                 Choose(editor, "civilizationPrototypes", 4);
                 editor->accept();
             });
             Click(biology, "addCivilization");
         }},
        {"removed", [](QDialog* biology) { Click(biology, "removeCivilization"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh system for each case, so a failure in one case does not carry into the next.
        system = test::SampleSystem();
        World().civilization = *SampleCivilization(kFirstSampleCivilization);
        World().biosphere.Edit().present = 1;
        // A value copy of the civilization at opening, compared against later.
        const CCivilization opened = *World().civilization;
        // The 3 matches the slot World() reads, so the maker and the test look at the same body.
        PlanetoidMaker maker(system, EditorMode::Edit, false, 3, context);
        bool civilizationChanged = false;
        WhenModal([&](QDialog* biology) {
            c.inside(biology);
            // Recorded before Biology's Cancel so the test can confirm the case really changed
            // something; otherwise restoring would be trivially true.
            civilizationChanged = !(*World().civilization == opened);
            biology->reject();
        });
        Click(&maker, "addBiosphere");
        EXPECT_TRUE(civilizationChanged) << "the buttons inside Biology changed nothing";
        // The maker's OK saves the body, so the civilization it stores must be the one Biology
        // opened with.
        maker.accept();
        ASSERT_EQ(maker.result(), QDialog::Accepted);
        EXPECT_TRUE(*World().civilization == opened)
            << "expected \"" << opened.name << "\" present, saw \"" << World().civilization->name
            << "\" present " << World().civilization->present;
    }
}

// Each dialog starts in its first field, tabs in its table's order, and takes Enter as OK
// and Escape as Cancel.
TEST_F(CivilizationEditorTest, KeyboardOfTheBodyDialogs) {
    struct Row {
        const char* what;
        std::function<std::unique_ptr<QDialog>(CPlanet&)> open;
        std::vector<const char*> tabOrder;  // the first fields, in order
        // Tells whether the dialog wrote to the body. It must be true after Enter and false after
        // Escape.
        std::function<bool(const CPlanet&)> stored;
    };
    const Row rows[] = {
        {"atmosphere",
         [this](CPlanet& b) {
             // The atmosphere editor takes only the atmosphere and the Ui, not the whole body or
             // the context.
             return std::make_unique<AtmosphereEditor>(b.atmosphere, EditorMode::Add, ui);
         },
         {"normal", "toxicTraceMetals", "contaminants"},
         [](const CPlanet& b) { return b.atmosphere.density == 2; }},
        {"biology",
         [this](CPlanet& b) {
             return std::make_unique<BiologyDialog>(b, EditorMode::Add, context);
         },
         {"biotoxins", "singleCelled", "simpleInvertebrates"},
         [](const CPlanet& b) { return b.biosphere->present == 1; }},
        {"civilization",
         [this](CPlanet& b) {
             return std::make_unique<CivilizationEditor>(b, EditorMode::Add, context);
         },
         {"name", "founderRace", "populationPlanet", "populationSystem", "appearance",
          "racialOrigin"},
         [](const CPlanet& b) { return b.civilization->present == 1; }},
    };
    for (const Row& row : rows) {
        for (bool enter : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (enter ? " Enter" : " Escape"));
            // Each pass works on a copy, so the fixture's body stays as it was for the next pass.
            CPlanet body = World();
            auto dialog = row.open(body);
            dialog->show();
            // Focus only exists once the window is shown and exposed; without the wait the focus
            // widget could be null.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            for (std::size_t k = 0; k < row.tabOrder.size(); ++k) {
                // The first field must already hold focus; each later field must be reached by one
                // Tab from the previous one.
                if (k > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                EXPECT_EQ(focus->objectName(), row.tabOrder[k]);
            }
            // The key goes to whatever field has focus. Return must reach the dialog's default
            // button, and Escape must cancel.
            QTest::keyClick(QApplication::focusWidget(), enter ? Qt::Key_Return : Qt::Key_Escape);
            EXPECT_EQ(dialog->result(), enter ? QDialog::Accepted : QDialog::Rejected);
            EXPECT_EQ(row.stored(body), enter);
        }
    }
}

TEST_F(CivilizationEditorTest, TheViewerShowsTextsOfTheStoredPositions) {
    CCivilization civ = *SampleCivilization(2);
    // An out-of-range position must show as an empty text, not a crash or a wrong entry.
    civ.xenoTolerance = 99;  // from a damaged file
    CivilizationDialog viewer(civ);
    EXPECT_EQ(viewer.Value("name")->text(), "Humans");
    EXPECT_EQ(viewer.Value("populationPlanet")->text(), "6000000000");
    EXPECT_EQ(viewer.Value("religion")->text(),
              "Monotheism; all regarded as work of one god or creative force.");
    EXPECT_EQ(viewer.Value("techLevel")->text(), "Industrial       - Twentieth Century");
    EXPECT_EQ(viewer.Value("xenoTolerance")->text(), "");
    // The sample's speed is shown with four decimals, the same format the editor uses.
    EXPECT_EQ(viewer.Value("spaceTravelSpeed")->text(), "0.0000");
}

// Lists whose texts line their second part up with spaces ("Industrial       - Steam Age")
// show it as a column in the viewer and the editor: each text's second part starts at the
// same place in the font the widget draws with.
TEST_F(CivilizationEditorTest, SpacePaddedListsLineUp) {
    EXPECT_TRUE(IsSpacePadded(CivilizationList::TechLevel));
    EXPECT_TRUE(IsSpacePadded(CivilizationList::XenoTolerance));
    EXPECT_FALSE(IsSpacePadded(CivilizationList::Religion));
    CivilizationDialog viewer(*SampleCivilization(2));
    CivilizationEditor editor(World(), EditorMode::Edit, context);
    for (const CivilizationListField& list : CivilizationListFields()) {
        if (!IsSpacePadded(list.list)) continue;
        const QString id = ToQString(list.id);
        // The viewer shows each list value in a QLabel and the editor in a QComboBox, both named
        // by the list's id.
        const QWidget* both[] = {viewer.findChild<QLabel*>(id), editor.findChild<QComboBox*>(id)};
        for (const QWidget* shown : both) {
            ASSERT_NE(shown, nullptr) << list.id;
            const QFontMetrics metrics(shown->font());
            QSet<int> columns;
            for (std::string_view text : list.Texts()) {
                // The first run of two spaces marks the padding. Texts without one have no second
                // part and are skipped.
                const std::size_t run = text.find("  ");
                if (run == text.npos) continue;
                // For "Industrial       - Steam Age", the run starts right after "Industrial", and
                // the second part starts at the '-'.
                const std::size_t second = text.find_first_not_of(' ', run);
                // The pixel width of everything before the second part. The set keeps only
                // distinct widths.
                columns.insert(metrics.horizontalAdvance(ToQString(text.substr(0, second))));
            }
            // One width means every second part starts at the same x in this widget's font.
            EXPECT_EQ(columns.size(), 1)
                << list.id << " in " << shown->metaObject()->className()
                << ": second parts start at " << columns.size() << " different places";
        }
    }
}

// Long values wrap, and the read-only dialogs are as tall as the wrapped lines need, at the
// width they open with and at their narrowest.
TEST_F(CivilizationEditorTest, ReadOnlyDialogsShowLongValuesWhole) {
    const std::string paragraph =
        "Tall and slender, with four arms, of which the upper two end in hands of six long "
        "fingers and the lower two in broad pads for climbing; their skin shifts its colour "
        "with their mood, and they speak with whistles too high for human ears.";
    CCivilization civ = *SampleCivilization(2);
    civ.appearance = paragraph;
    civ.shortHistory = paragraph;
    // Notes get two paragraphs, so at least one value needs many more lines than the others.
    civ.notes = paragraph + " " + paragraph;
    CPlanet body = World();
    // A long body name gives the data viewer a value that must wrap as well.
    body.name = paragraph;
    CivilizationDialog viewer(civ);
    PlanetDataDialog data(body, false);
    for (QDialog* dialog : {static_cast<QDialog*>(&viewer), static_cast<QDialog*>(&data)}) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Checked at the opening width and again at the narrowest, where wrapping adds the most
        // lines.
        for (const int width : {dialog->width(), dialog->minimumWidth()}) {
            // Shrinks to the minimum height, so only the dialog's own minimum size can keep the
            // values whole.
            dialog->resize(width, dialog->minimumHeight());
            // Lets the layout apply the resize before the label heights are read.
            QApplication::processEvents();
            for (const QLabel* value : dialog->findChildren<QLabel*>()) {
                // Only named, word-wrapping labels are treated as values; captions and fixed
                // labels are skipped.
                if (value->objectName().isEmpty() || !value->wordWrap()) continue;
                // A label shorter than heightForWidth at its current width would cut off wrapped
                // lines.
                EXPECT_GE(value->height(), value->heightForWidth(value->width()))
                    << dialog->objectName().toStdString() << " "
                    << value->objectName().toStdString() << " at a width of " << width
                    << ": a value is cut";
            }
        }
    }
}

TEST_F(CivilizationEditorTest, TheDataViewerShowsABodyReadOnly) {
    CPlanet body = World();
    body.orbitRadius = 1.5f;
    body.standingWater = 71.25f;
    body.rings = 1;
    body.highRadiation = 0;
    PlanetDataDialog planet(body, false);
    // The orbit radius is shown with six decimals and the standing water with two.
    EXPECT_EQ(planet.Value("orbitRadius")->text(), "1.500000");
    EXPECT_EQ(planet.Value("standingWater")->text(), "71.25");
    // Yes/no values are shown by enabling or disabling their label, not by text.
    EXPECT_TRUE(planet.Value("rings")->isEnabled());
    EXPECT_FALSE(planet.Value("highRadiation")->isEnabled());
    // With the second argument false, the atmosphere group is disabled.
    EXPECT_FALSE(Find<QGroupBox>(&planet, "atmosphere")->isEnabled());

    body.atmosphere.density = 3;
    body.atmosphere.oxygen = 12;
    // With the second argument true, rings are disabled, the atmosphere group is enabled, its
    // values are shown as texts, and a Circumference label appears.
    PlanetDataDialog construct(body, true);
    EXPECT_FALSE(construct.Value("rings")->isEnabled());
    EXPECT_TRUE(Find<QGroupBox>(&construct, "atmosphere")->isEnabled());
    EXPECT_EQ(construct.Value("density")->text(), "Dense Atmosphere");
    EXPECT_EQ(construct.Value("oxygen")->text(), "12.00");
    bool circumference = false;
    // The label's object name is not given, so its caption text is searched for among all labels.
    for (QLabel* label : construct.findChildren<QLabel*>())
        circumference |= label->text().startsWith("Circumference");
    EXPECT_TRUE(circumference);
}

}  // namespace
}  // namespace orvane
