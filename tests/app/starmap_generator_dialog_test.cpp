/*
 * Drives StarmapGeneratorDialog offscreen through its named child widgets, with a ScriptedUi that
 * records messages, sounds and busy counts, a random source seeded with 7 so every run generates
 * the same map, and an int the dialog writes the chosen population density into. Each test sets
 * fields by object name, presses the generate button, then checks the dialog's result, what
 * TakeSystems hands back and what the UI recorded. Refused entries come from a parameterised table
 * in which each row must produce exactly one message, no systems and a dialog still open. The long
 * run is cancelled from a timer, because pressing generate does not return until generation has
 * ended.
 */
#include "app/starmap_generator_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "generators/world_generator.h"
#include "model/entities.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"

namespace orvane {
namespace {

class StarmapGeneratorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        // The application must exist before any widget is built. The dialog gets the recording UI,
        // the seeded source and the density int that the tests read back afterwards.
        dialog = std::make_unique<StarmapGeneratorDialog>(ui, random, civDensity);
    }
    template <class W>
    W* Find(const char* name) {
        // A missing child is reported with its object name, so a renamed widget shows up in the
        // test output.
        W* w = dialog->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void SetText(const char* field, const char* text) { Find<QLineEdit>(field)->setText(text); }
    void PressGenerate() { Find<QPushButton>("generateButton")->click(); }

    test::ScriptedUi ui;
    SeededRandomSource random{7};
    // Starts at -1, so the later comparisons with kCivDense and kCivNone show that the dialog
    // really wrote a choice.
    int civDensity = -1;
    std::unique_ptr<StarmapGeneratorDialog> dialog;
};

TEST_F(StarmapGeneratorDialogTest, OpensWithItsDefaults) {
    EXPECT_EQ(dialog->windowTitle(), "Starmap Generator");
    EXPECT_TRUE(Find<QRadioButton>("populationLow")->isChecked());
    // Every field the dialog starts with, as its text is shown; population starts on Low.
    const std::pair<const char*, const char*> defaults[] = {
        {"minStars", "20"}, {"maxStars", "50"}, {"minX", "-50.0"},
        {"maxX", "50.0"},   {"minY", "-50.0"},  {"maxY", "50.0"},
        {"minZ", "-50.0"},  {"maxZ", "50.0"},   {"powers", "0"}};
    for (const auto& [field, text] : defaults)
        EXPECT_EQ(Find<QLineEdit>(field)->text().toStdString(), text) << field;
}

// The fields are set in the order listed, and then exactly this one message is expected.
struct Refusal {
    std::vector<std::pair<const char*, const char*>> fields;
    const char* message;
};

class StarmapGeneratorRefusals : public StarmapGeneratorDialogTest,
                                 public ::testing::WithParamInterface<Refusal> {};

TEST_P(StarmapGeneratorRefusals, ShowOneMessageAndLeaveTheMapAlone) {
    for (const auto& [field, text] : GetParam().fields) SetText(field, text);
    Find<QRadioButton>("populationDense")->setChecked(true);
    // The dialog is shown before pressing, so isVisible afterwards proves that the refusal did not
    // close it.
    dialog->show();
    PressGenerate();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], GetParam().message);
    EXPECT_TRUE(dialog->TakeSystems().empty());
    EXPECT_TRUE(dialog->isVisible());  // stays open with the entries
    EXPECT_EQ(civDensity, kCivDense);  // the choice is taken before the checks
    // A refusal happens before any generation starts, so the busy state is never entered.
    EXPECT_EQ(ui.busyCount, 0);
}

// The maxStars "10" row fails against the default minimum of 20. In the "2000000000" row both
// fields pass the max >= min check and then meet the 1000000 cap on the maximum field. "-1" counts
// as non-decimal in powers, while the coordinate fields take "-5" in another test.
INSTANTIATE_TEST_SUITE_P(
    Fields, StarmapGeneratorRefusals,
    ::testing::Values(
        Refusal{{{"minStars", "0"}}, "Minimum must be larger than 0."},
        Refusal{{{"minStars", ""}}, "Minimum must be larger than 0."},
        Refusal{{{"minStars", "2a"}}, "Error in a field. Use only decimal values."},
        Refusal{{{"maxStars", "1.2.3"}}, "Error in a field. Too many '.' were used."},
        Refusal{{{"maxStars", "10"}}, "Max must be larger or equal to minimum."},
        Refusal{{{"minX", "5"}, {"maxX", "5"}},
                "Largest x, y or z coordinate must be a greater than the smallest coordinate "
                "of the same axis."},
        Refusal{{{"maxY", "5-"}}, "Error in a field. Use only decimal values."},
        Refusal{{{"minZ", "-1..0"}}, "Error in a field. Too many '.' were used."},
        Refusal{{{"maxStars", "1000001"}},
                "Error in <maximum number of stars> field. Value must be <= 1000000."},
        Refusal{{{"minStars", "2000000000"}, {"maxStars", "2000000000"}},
                "Error in <maximum number of stars> field. Value must be <= 1000000."},
        Refusal{{{"powers", "101"}}, "Error in <number of powers> field. Value must be <= 100."},
        Refusal{{{"powers", "-1"}}, "Error in a field. Use only decimal values."}));

// Forty stars with three powers: exactly three entities are found across the generated systems.
TEST_F(StarmapGeneratorDialogTest, ThePowersFieldFoundsThatManyEntities) {
    SetText("minStars", "40");
    SetText("maxStars", "40");
    SetText("powers", "3");
    dialog->show();
    PressGenerate();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::vector<CStarSystem> systems = dialog->TakeSystems();
    ASSERT_EQ(systems.size(), 40u);
    EXPECT_EQ(MapEntities(systems).size(), 3u);
}

TEST_F(StarmapGeneratorDialogTest, GeneratesTheMapInTheBoxAndCloses) {
    // Sounds are switched on, so the single Click at the end is all a successful generate plays.
    ui.SetSoundSwitch([] { return true; });
    SetText("minStars", "6");
    SetText("maxStars", "6");
    SetText("minX", "-5");
    SetText("maxX", "5.5");
    Find<QRadioButton>("populationNone")->setChecked(true);
    dialog->show();
    PressGenerate();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(civDensity, kCivNone);
    const std::vector<CStarSystem> systems = dialog->TakeSystems();
    ASSERT_EQ(systems.size(), 6u);
    for (const CStarSystem& s : systems) {
        EXPECT_GE(s.stars[0].x, -5.0f);
        EXPECT_LE(s.stars[0].x, 5.5f);
        for (const CPlanet& b : s.bodies) EXPECT_EQ(b.civilization->present, 0) << b.name;
    }
    // A successful run enters the busy state exactly once.
    EXPECT_EQ(ui.busyCount, 1);
    EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Click});
}

// A long run shows its progress; Cancel there stops it, makes nothing and keeps the dialog
// open with the entries.
TEST_F(StarmapGeneratorDialogTest, LongRunShowsProgressAndCanBeCancelled) {
    // Two hundred thousand stars is large enough for the progress dialog to appear, and its
    // maximum is expected to equal this count.
    SetText("minStars", "200000");
    SetText("maxStars", "200000");
    dialog->show();
    bool cancelled = false;
    // PressGenerate blocks while generating, so the checks run from this timer, which fires every
    // 20 ms inside the event loop that the progress dialog keeps running.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = dialog->findChild<QProgressDialog*>("starmapProgress");
        // Waits until the progress dialog is visible. The flag makes sure only one click is made.
        if (!progress || !progress->isVisible() || cancelled) return;
        EXPECT_EQ(progress->maximum(), 200000);
        EXPECT_GT(progress->value(), 0);
        // Clicks the first push button found in the progress dialog, its Cancel button, after some
        // progress has been made.
        progress->findChild<QPushButton*>()->click();
        cancelled = true;
    });
    watcher.start(20);
    PressGenerate();
    EXPECT_TRUE(cancelled);
    // A cancelled run is not accepted, leaves the dialog open and empty of systems, raises no
    // message and keeps the typed count.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->TakeSystems().empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Find<QLineEdit>("minStars")->text(), "200000");
}

}  // namespace
}  // namespace orvane
