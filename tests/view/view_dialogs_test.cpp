// The view's dialogs driven through their real fields and buttons (offscreen platform).

#include "view/view_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"

namespace orvane {
namespace {

// The messages users see, as the program has always worded them.
constexpr const char* kDecimalOnly = "Error in a coordinate field. Use only decimal values.";
// Tests compare these strings exactly, so they must match the dialogs' wording character for
// character.
constexpr const char* kPositiveDecimalOnly =
    "Error in a coordinate field. Use only positive decimal values.";
constexpr const char* kTooManyPoints = "Error in a coordinate field. Too many '.' were used.";

class ViewDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApplication(); }
    // Finds the field by object name. The ASSERT inside a void helper ends only the helper, not
    // the test.
    static void Set(QDialog& dialog, const char* field, const char* text) {
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setText(QString::fromLatin1(text));
    }
    test::ScriptedUi ui;
};

TEST_F(ViewDialogsTest, DefineViewShowsTheLastFailingFieldAndStaysOpen) {
    // smallestX has too many points and largestY a bad character. Only one message appears, the
    // decimal-only one for largestY, so the last failing field wins.
    DefineViewDialog dialog(DefinedBox{}, ui);
    Set(dialog, "smallestX", "1.2.3");
    Set(dialog, "largestY", "4a");
    dialog.accept();
    EXPECT_EQ(ui.messages, std::vector<std::string>{kDecimalOnly});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    Set(dialog, "largestY", "");  // empty is a bad character too
    dialog.accept();
    EXPECT_EQ(ui.LastMessage(), kDecimalOnly);
    // With largestY fixed, the remaining fault is smallestX, and its own message appears.
    Set(dialog, "largestY", "12");
    dialog.accept();
    EXPECT_EQ(ui.LastMessage(), kTooManyPoints);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    Set(dialog, "smallestX", "-20");
    Set(dialog, "largestX", "30.5");
    Set(dialog, "smallestY", "-.5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The expected box reads largestX, largestY, smallestX, smallestY from the values set, and
    // "-.5" parses as -0.5.
    EXPECT_EQ(dialog.Box(), (DefinedBox{30.5f, 12, -20, -0.5f}));
}

TEST_F(ViewDialogsTest, GasGiantScaleTakesPositiveDecimalsOnly) {
    GasGiantScaleDialog dialog(0.3f, ui);
    auto* edit = dialog.findChild<QLineEdit*>("percentage");
    ASSERT_NE(edit, nullptr);
    // A scale of 0.3 is shown as the percentage 30.
    EXPECT_EQ(edit->text(), "30");
    const struct {
        const char* text;
        const char* message;
    } faults[] = {
        {"", kPositiveDecimalOnly}, {"-5", kPositiveDecimalOnly}, {"3..5", kTooManyPoints}};
    for (const auto& f : faults) {
        Set(dialog, "percentage", f.text);
        dialog.accept();
        EXPECT_EQ(ui.LastMessage(), f.message) << f.text;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    Set(dialog, "percentage", "35");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ViewState state;
    // A percentage of 35 gives a scale of 0.35.
    state.GasGiantScale(dialog.Percentage());
    EXPECT_FLOAT_EQ(state.m_settings.m_fGasGiantScale, 0.35f);
}

TEST_F(ViewDialogsTest, TextSizeTakesDigitsOnly) {
    TextSizeDialog dialog(1.5f, nullptr);
    auto* edit = dialog.findChild<QLineEdit*>("textSize");
    ASSERT_NE(edit, nullptr);
    // A size of 1.5 is shown as 15, ten times the value.
    EXPECT_EQ(edit->text(), "15");
    edit->clear();
    // Typed text is filtered: the letter and the point are dropped, so "2x.5" becomes "25".
    QTest::keyClicks(edit, "2x.5");
    EXPECT_EQ(edit->text(), "25");
    EXPECT_EQ(dialog.Value(), 25);
    // Too many digits for an int: the field rules' conversion saturates instead of overflowing.
    edit->setText("99999999999999999999");
    EXPECT_EQ(dialog.Value(), 2147483647);
    edit->clear();
    // An empty field reads as 0.
    EXPECT_EQ(dialog.Value(), 0);
}

}  // namespace
}  // namespace orvane
