// The Asteroid Field Design and the Space Habitat editor (around the star, around a planet, an
// outstation new and edited) through their widgets, and the editor a body is edited in.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "editors/asteroid_field_design.h"
#include "editors/edit_body.h"
#include "editors/space_habitat.h"
#include "forms/body_edits.h"
#include "model/star_map_file.h"
#include "tests/editors/editor_test_support.h"

namespace orvane {
namespace {

using test::Click;
using test::Find;
using test::Shown;
using test::Type;
using test::WhenModal;

// Saved turns one system into star map file text, so comparing two of these snapshots checks every
// stored field at once.
class FieldHabitatTest : public test::EditorTest {
protected:
    std::string Saved(const CStarSystem& s) const { return FormatStarMap({s}); }
};

// Shows the dialog and checks that the visible ones of the controls `ids`, one per row, follow
// at one pitch: rows hidden for a variant, or spare height, leave no gap between rows.
void ExpectEvenRows(QDialog* dialog, std::initializer_list<const char*> ids) {
    // Showing the dialog and activating its layout gives the controls their real positions before
    // they are read.
    dialog->show();
    dialog->layout()->activate();
    std::vector<int> tops;
    for (const char* id : ids) {
        const auto* control = Find<QWidget>(dialog, id);
        // Controls hidden for this variant add no top, so the gaps are measured only between the
        // rows that are shown.
        if (control->isVisible()) tops.push_back(control->mapTo(dialog, QPoint(0, 0)).y());
    }
    // Three tops are needed: the first two set the pitch and at least one more gap is compared
    // against it.
    ASSERT_GE(tops.size(), 3u);
    // Every later gap must be within 4 px of the first, so a hidden row or stretched spare height
    // shows up as an uneven gap.
    for (std::size_t i = 2; i < tops.size(); ++i)
        EXPECT_NEAR(tops[i] - tops[i - 1], tops[1] - tops[0], 4) << "row " << i;
}

TEST_F(FieldHabitatTest, ANewAsteroidFieldIsAppendedAndStoredOnOk) {
    // Add mode appends the new field while the dialog is being built. The fixture's seven bodies
    // become eight, and the field sits at index 7.
    AsteroidFieldDesign design(system, EditorMode::Add, 0, context);
    ASSERT_EQ(system.bodies.size(), 8u);
    EXPECT_EQ(design.BodyIndex(), 7);
    EXPECT_EQ(system.bodies[7].type, "ASTEROIDS");
    // New fields show orbits with four decimals, inclination with three and standing water with
    // one.
    EXPECT_EQ(Shown(&design, "innerOrbit"), "0.0000");
    EXPECT_EQ(Shown(&design, "orbitInclination"), "0.000");
    EXPECT_EQ(Shown(&design, "standingWater"), "0.0");
    // There is no civilization yet, so there is nothing to remove.
    EXPECT_FALSE(Find<QPushButton>(&design, "removeCivilization")->isEnabled());
    ExpectEvenRows(&design, {"name", "innerOrbit", "outerOrbit", "orbitInclination", "mass",
                             "meanDensity", "highRadiation", "meteorStorms"});

    Type(&design, "name", "Rubble");
    Type(&design, "innerOrbit", "2.5");
    Type(&design, "outerOrbit", "3.25");
    Type(&design, "climateMin", "-80");
    Type(&design, "notes", "dusty\nbelt");
    Find<QCheckBox>(&design, "meteorStorms")->setChecked(true);
    design.accept();
    EXPECT_EQ(design.result(), QDialog::Accepted);
    const CPlanet& field = system.bodies[7];
    EXPECT_EQ(field.name, "Rubble");
    // The inner orbit is stored in equatorialRadius and the outer in orbitRadius: 2.5 and 3.25
    // here. The newline in the notes is saved as a space.
    EXPECT_FLOAT_EQ(field.equatorialRadius, 2.5f);
    EXPECT_FLOAT_EQ(field.orbitRadius, 3.25f);
    EXPECT_FLOAT_EQ(field.climateMin, -80);
    EXPECT_EQ(field.notes, "dusty belt");
    EXPECT_EQ(field.meteorStorms, 1);
    EXPECT_EQ(field.highRadiation, 0);
    // A successful OK plays exactly one sound.
    EXPECT_EQ(ui.sounds.size(), 1u);
}

TEST_F(FieldHabitatTest, AFailedOkWritesNothingAndCancelTakesTheFieldAway) {
    // The snapshot is taken before the dialog exists, because Add already appends a body when it
    // opens.
    const std::string before = Saved(system);
    {
        AsteroidFieldDesign design(system, EditorMode::Add, 0, context);
        Type(&design, "name", "Half");
        Type(&design, "innerOrbit", "1");
        // An outer orbit of 0 is refused. None of the typed values reach the body: the name stays
        // empty, the radius stays 0 and the checked radiation box stays unset.
        Type(&design, "outerOrbit", "0");
        Find<QCheckBox>(&design, "highRadiation")->setChecked(true);
        design.accept();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], "Error in <outer orbit> field. Value must be larger than 0.");
        EXPECT_NE(design.result(), QDialog::Accepted);
        const CPlanet& field = system.bodies[design.BodyIndex()];
        EXPECT_EQ(field.name, "");
        EXPECT_EQ(field.equatorialRadius, 0);
        EXPECT_EQ(field.highRadiation, 0);
        // Rejecting in Add mode takes the appended field away again, so the system matches the
        // snapshot.
        design.reject();
    }
    EXPECT_EQ(Saved(system), before);
}

TEST_F(FieldHabitatTest, TheCivilizationButtonsChangeTheFieldAndCancelRestoresIt) {
    // Appended as the eighth body, index 7, with a civilization present, so the remove button
    // starts enabled.
    system.bodies.push_back(test::Body("Belt", "ASTEROIDS", 0, 3));
    system.bodies.back().civilization.Edit().present = 1;
    system.bodies.back().civilization.Edit().name = "Miners";
    const std::string before = Saved(system);
    AsteroidFieldDesign design(system, EditorMode::Edit, 7, context);
    auto* remove = Find<QPushButton>(&design, "removeCivilization");
    ASSERT_TRUE(remove->isEnabled());
    // Remove writes to the system at once, without waiting for OK, and disables itself.
    Click(&design, "removeCivilization");
    EXPECT_EQ(system.bodies[7].civilization->present, 0);
    EXPECT_FALSE(remove->isEnabled());

    // Runs once the civilization editor opens modally; it names the new civilization and accepts
    // it.
    WhenModal([](QDialog* editor) {
        EXPECT_EQ(editor->objectName(), "civilizationEditor");
        Type(editor, "name", "Settlers");
        editor->accept();
    });
    Click(&design, "addCivilization");
    EXPECT_EQ(system.bodies[7].civilization->present, 1);
    EXPECT_EQ(system.bodies[7].civilization->name, "Settlers");
    EXPECT_TRUE(remove->isEnabled());

    // Cancel undoes both the removal and the re-adding, so the saved text matches the snapshot.
    design.reject();
    EXPECT_EQ(Saved(system), before);
}

struct HabitatCase {
    const char* name;
    HabitatPlace place;
    int index;
    // The Planet case with index 3 puts the habitat right after that planet, at 4, as a moon. The
    // Star case appends it at 7.
    int expectedIndex;  // where the new habitat goes
    int isMoon;
};

class HabitatVariantTest : public FieldHabitatTest,
                           public ::testing::WithParamInterface<HabitatCase> {};

TEST_P(HabitatVariantTest, TheNewHabitatGoesInItsPlaceAndShowsItsFields) {
    const HabitatCase& c = GetParam();
    CStarSystem outstation = NewOutstation();
    // The Outstation case edits a fresh outstation; the other cases edit the fixture's system.
    CStarSystem& target = c.place == HabitatPlace::Outstation ? outstation : system;
    const std::size_t count = target.bodies.size();
    SpaceHabitat habitat(target, EditorMode::Add, c.place, c.index, context);
    EXPECT_EQ(habitat.BodyIndex(), c.expectedIndex);
    // An outstation already has its slot, so nothing is added; the other places append one body.
    EXPECT_EQ(target.bodies.size(), count + (c.place == HabitatPlace::Outstation ? 0 : 1));
    const CPlanet& made = target.bodies[c.expectedIndex];
    EXPECT_EQ(made.type, "NO_GRAV");
    EXPECT_EQ(made.isMoon, c.isMoon);
    EXPECT_EQ(Find<QComboBox>(&habitat, "type")->currentText(), "NO_GRAV");
    const bool outstationFields = c.place == HabitatPlace::Outstation;
    // Coordinates are shown only for an outstation, and orbit fields only for the other places.
    for (const char* id : {"x", "y", "z"})
        EXPECT_EQ(Find<QWidget>(&habitat, id)->isVisibleTo(&habitat), outstationFields) << id;
    for (const char* id :
         {"orbitRadius", "orbitStartAngle", "orbitInclination", "orbitSpeed", "orbitEccentricity"})
        EXPECT_EQ(Find<QWidget>(&habitat, id)->isVisibleTo(&habitat), !outstationFields) << id;

    // The list covers both variants; ExpectEvenRows skips whichever of them are hidden.
    ExpectEvenRows(&habitat,
                   {"name", "x", "type", "orbitRadius", "orbitStartAngle", "orbitInclination",
                    "orbitSpeed", "orbitEccentricity", "dayLength", "mass"});

    Type(&habitat, "name", "Haven");
    if (!outstationFields) Type(&habitat, "orbitRadius", "0.75");
    // Type index 2 is saved as CYLINDER. Index 1 is TORUS, as the outstation test below shows.
    Find<QComboBox>(&habitat, "type")->setCurrentIndex(2);
    habitat.accept();
    // The first message, if any, is printed with the failure.
    ASSERT_EQ(habitat.result(), QDialog::Accepted) << (ui.messages.empty() ? "" : ui.messages[0]);
    EXPECT_EQ(target.bodies[c.expectedIndex].name, "Haven");
    EXPECT_EQ(target.bodies[c.expectedIndex].type, "CYLINDER");
}

INSTANTIATE_TEST_SUITE_P(
    Places, HabitatVariantTest,
    ::testing::Values(HabitatCase{"AroundTheStar", HabitatPlace::Star, 0, 7, 0},
                      HabitatCase{"AroundAPlanet", HabitatPlace::Planet, 3, 4, 1},
                      HabitatCase{"Outstation", HabitatPlace::Outstation, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The outstation's three coordinates share the room of one field and its unit, so they widen
// neither the column of fields nor the dialog: both variants open as wide as their rows need.
TEST_F(FieldHabitatTest, BothVariantsOpenAtTheWidthTheirFieldsNeed) {
    CStarSystem outstation = NewOutstation();
    SpaceHabitat inOrbit(system, EditorMode::Edit, HabitatPlace::Planet, 5, context);
    SpaceHabitat station(outstation, EditorMode::Edit, HabitatPlace::Outstation, 0, context);
    for (SpaceHabitat* dialog : {&inOrbit, &station}) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // At the size it asks for, which a screen smaller than that would cut down.
        dialog->resize(dialog->sizeHint());
        dialog->layout()->activate();
        // The column is as wide as its widest control asks to be; no field goes past that.
        const char* const column[] = {"name",
                                      "type",
                                      "orbitRadius",
                                      "orbitStartAngle",
                                      "orbitInclination",
                                      "orbitSpeed",
                                      "orbitEccentricity",
                                      "dayLength",
                                      "mass",
                                      "meanDensity",
                                      "surfaceGravity"};
        // The natural width is the widest size hint among the visible column controls; no visible
        // control may be laid out wider than that.
        int natural = 0;
        for (const char* id : column)
            if (const auto* control = Find<QWidget>(dialog, id); control->isVisible())
                natural = std::max(natural, control->sizeHint().width());
        for (const char* id : column) {
            if (const auto* control = Find<QWidget>(dialog, id); control->isVisible()) {
                EXPECT_LE(control->width(), natural)
                    << dialog->objectName().toStdString() << " " << id << " is stretched";
            }
        }
    }
    // The rows of both stand in the same columns, and the outstation's own row (the
    // coordinates) needs no more than a field and its unit; a few pixels of rounding aside.
    const int stationWidth = station.sizeHint().width();
    const int inOrbitWidth = inOrbit.sizeHint().width();
    // The outstation may ask for at most 8 px more than the orbiting variant.
    EXPECT_LE(stationWidth, inOrbitWidth + 8)
        << "the outstation asks for " << stationWidth << " px, in orbit " << inOrbitWidth;
    for (const char* id : {"x", "y", "z"}) {
        const auto* coordinate = Find<QLineEdit>(&station, id);
        // Each coordinate field must fit the text "-1000.0" plus 8 px.
        EXPECT_GE(coordinate->width(), coordinate->fontMetrics().horizontalAdvance("-1000.0") + 8)
            << id << " cannot show a coordinate";
    }
}

TEST_F(FieldHabitatTest, ANewOutstationHasItsSlotsAndStoresShapeAndPlace) {
    CStarSystem outstation = NewOutstation();
    ASSERT_EQ(outstation.bodies.size(), 3u);
    EXPECT_TRUE(outstation.IsOutstation());
    // A new outstation starts with stellar type 504 and class G, and its companion slot is empty.
    EXPECT_EQ(outstation.stars[0].stellarType, 504);
    EXPECT_EQ(outstation.stars[0].spectralClass, 'G');
    EXPECT_FALSE(CompanionPresent(outstation.stars[1]));

    SpaceHabitat habitat(outstation, EditorMode::Add, HabitatPlace::Outstation, 0, context);
    EXPECT_EQ(Shown(&habitat, "x"), "0.0");
    Type(&habitat, "name", "Waypoint");
    Type(&habitat, "x", "-12.5");
    Type(&habitat, "z", "40");
    // TORUS is stored both as the body's type and as stellar type 501, so the shape is kept in the
    // star record too.
    Find<QComboBox>(&habitat, "type")->setCurrentIndex(1);
    // A hidden orbit field is neither checked nor stored.
    Type(&habitat, "orbitRadius", "not a number");
    habitat.accept();
    ASSERT_EQ(habitat.result(), QDialog::Accepted);
    EXPECT_EQ(outstation.DisplayName(), "Waypoint");
    EXPECT_EQ(outstation.bodies[0].type, "TORUS");
    EXPECT_EQ(outstation.stars[0].stellarType, 501);
    EXPECT_FLOAT_EQ(outstation.stars[0].x, -12.5f);
    EXPECT_FLOAT_EQ(outstation.stars[0].z, 40);
    EXPECT_EQ(outstation.bodies[0].orbitRadius, 0);

    // Saved and read back, it is the same outstation.
    std::vector<FileProblem> problems;
    // Parsing the saved text reports no problems and gives back one system that saves to the same
    // text.
    const std::vector<CStarSystem> read = ParseStarMap(Saved(outstation), problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(Saved(read[0]), Saved(outstation));
}

// A failing field after the coordinates and the type must not leave them written: the drawn
// shape and the panel would disagree with what Cancel keeps.
TEST_F(FieldHabitatTest, AFailedOkLeavesTheOutstationAsItWas) {
    CStarSystem outstation = NewOutstation();
    outstation.bodies[0].name = "Depot";
    outstation.stars[0].x = 3;
    const std::string before = Saved(outstation);
    SpaceHabitat habitat(outstation, EditorMode::Edit, HabitatPlace::Outstation, 0, context);
    Type(&habitat, "name", "Renamed");
    Type(&habitat, "x", "99");
    Find<QComboBox>(&habitat, "type")->setCurrentIndex(0);
    // Only the crew field fails, after the name, x and type were typed: none of these may be
    // written.
    Type(&habitat, "numberOfCrew", "12x");
    habitat.accept();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Error in the <Number of Crew> field. Use only decimal values.");
    EXPECT_EQ(Saved(outstation), before);
    // Cancel after the failed OK still leaves the snapshot unchanged.
    habitat.reject();
    EXPECT_EQ(Saved(outstation), before);
}

TEST_F(FieldHabitatTest, OwnersAreThreeValuesOfTheCivilizationAndNothingMore) {
    // Runs for both presence values. Owners sets the name, crew sets populationPlanet and total
    // population sets populationSystem; founderRace and present keep their values.
    for (const int present : {0, 1}) {
        system.bodies[5].civilization = CCivilization{};
        system.bodies[5].civilization.Edit().present = present;
        system.bodies[5].civilization.Edit().founderRace = "Kept";
        SpaceHabitat habitat(system, EditorMode::Edit, HabitatPlace::Planet, 5, context);
        Type(&habitat, "owners", "Guild/Union");
        habitat.accept();
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back(), "Error in name field. Cannot use '/'.");
        EXPECT_EQ(system.bodies[5].civilization->name, "");

        // The same dialog is accepted again after the refusal, now with valid entries.
        Type(&habitat, "owners", "Guild");
        Type(&habitat, "numberOfCrew", "120");
        Type(&habitat, "totalPopulation", "4500");
        habitat.accept();
        ASSERT_EQ(habitat.result(), QDialog::Accepted);
        const CCivilization& civ = *system.bodies[5].civilization;
        EXPECT_EQ(civ.name, "Guild");
        EXPECT_EQ(civ.populationPlanet, 120);
        EXPECT_EQ(civ.populationSystem, 4500);
        EXPECT_EQ(civ.founderRace, "Kept");
        EXPECT_EQ(civ.present, present);
    }
}

// Every kind of body opens in its own editor, an asteroid field that is a moon too.
TEST_F(FieldHabitatTest, EachBodyOpensInItsEditor) {
    // Inserting at 6 shifts the later bodies: Rubble, an asteroid field that is a moon, sits at 6,
    // Ring lands at 8 and Port at 9.
    system.bodies.insert(system.bodies.begin() + 6, test::Body("Rubble", "ASTEROIDS", 1, 0.03f));
    system.bodies.push_back(test::Body("Ring", "ASTEROIDS", 0, 5));
    system.bodies.push_back(test::Body("Port", "DISK_CYLINDER", 0, 6));
    system.bodies[0].orbitRadius = 1;
    const std::pair<int, const char*> cases[] = {
        {3, "planetoidMaker"},      {4, "planetoidMaker"},      {5, "spaceHabitat"},
        {6, "asteroidFieldDesign"}, {8, "asteroidFieldDesign"}, {9, "spaceHabitat"},
        {0, "planetoidMaker"},
    };
    for (const auto& [body, dialog] : cases) {
        const std::string name = system.bodies[body].name;
        // Renames the body and accepts it. If the dialog is still open, the OK was refused, so it
        // is rejected and the modal call can return.
        WhenModal([dialog = dialog, name](QDialog* opened) {
            EXPECT_EQ(opened->objectName(), dialog) << name;
            Type(opened, "name", "Edited");
            opened->accept();
            if (opened->isVisible()) opened->reject();  // refused: the message says why
        });
        // Returns the index of the edited body, or nothing when no edit was made.
        const auto edited = EditBodyOfSystem(system, body, context, nullptr);
        ASSERT_TRUE(edited.has_value()) << name << (ui.messages.empty() ? "" : ui.messages.back());
        EXPECT_EQ(*edited, body);
        EXPECT_EQ(system.bodies[body].name, "Edited");
        // Puts the name back, so each case edits the map as it was.
        system.bodies[body].name = name;
    }
}

}  // namespace
}  // namespace orvane
