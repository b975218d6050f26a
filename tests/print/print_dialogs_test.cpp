// "Print Settings" and "Advanced Printer Settings" driven through their real widgets
// (offscreen platform).

#include "print/print_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"

namespace orvane {
namespace {

// Each test drives dialogs over the fixture's own PrintSettings and ScriptedUi, so what a dialog
// stores and any message it shows can be checked afterwards; SetUp makes sure an application
// exists before any widget is built.
class PrintDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApplication(); }

    template <class T>
    static T* Find(QWidget& parent, const char* name) {
        // A missing widget is recorded as a non-fatal failure that names it, and the null pointer
        // is still returned to the caller.
        T* widget = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void Set(QWidget& dialog, const char* field, const char* text) {
        Find<QLineEdit>(dialog, field)->setText(QString::fromLatin1(text));
    }
    static void Press(QWidget& dialog, QDialogButtonBox::StandardButton which) {
        // Clicking the button runs the dialog's own accept or reject handling, as a user's click
        // would.
        Find<QDialogButtonBox>(dialog, "")->button(which)->click();
    }
    // Runs `action` on the next modal dialog once it is up.
    static void WhenModal(std::function<void(QWidget&)> action) {
        // A zero-delay timer fires only once an event loop runs, here the modal dialog's own, so
        // this must be set up before the click that opens the dialog, since that click does not
        // return until the dialog closes.
        QTimer::singleShot(0, [action] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            action(*modal);
        });
    }

    PrintSettings settings;
    test::ScriptedUi ui;
};

TEST_F(PrintDialogsTest, ModeOnOkAndAdvancedOnlyForTheListings) {
    settings.m_nPrintMode = PrintMode::SelectedObject;
    const char* modes[] = {"simpleStarmap", "completeStarmap", "selectedObject", "currentSystem",
                           "graphics"};
    {
        PrintSettingsDialog dialog(settings, ui);
        EXPECT_TRUE(Find<QRadioButton>(dialog, "selectedObject")->isChecked());
        QPushButton* advanced = Find<QPushButton>(dialog, "advancedButton");
        EXPECT_FALSE(advanced->isEnabled());
        // Only the first two modes, the star map listings, enable the advanced button, hence m <
        // 2.
        for (int m = 0; m < 5; ++m) {
            Find<QRadioButton>(dialog, modes[m])->click();
            EXPECT_EQ(advanced->isEnabled(), m < 2) << modes[m];
        }
        Find<QRadioButton>(dialog, "completeStarmap")->click();
        // Cancel must leave the stored mode as it was, although another mode was clicked first.
        Press(dialog, QDialogButtonBox::Cancel);
        EXPECT_EQ(settings.m_nPrintMode, PrintMode::SelectedObject);
    }
    PrintSettingsDialog dialog(settings, ui);
    Find<QRadioButton>(dialog, "completeStarmap")->click();
    Press(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(settings.m_nPrintMode, PrintMode::CompleteStarmap);
}

TEST_F(PrintDialogsTest, AdvancedStoresItsFiltersOnOkEvenWhenPrintSettingsIsCancelled) {
    PrintSettingsDialog dialog(settings, ui);
    // Runs while the advanced dialog's loop holds the click below; OK there writes the filters
    // into settings at once.
    WhenModal([](QWidget& advanced) {
        EXPECT_EQ(advanced.windowTitle(), "Advanced Printer Settings");
        EXPECT_TRUE(Find<QCheckBox>(advanced, "classG")->isChecked());
        Find<QCheckBox>(advanced, "boxOnly")->setChecked(true);
        Set(advanced, "printMinX", "-10");
        Set(advanced, "printMaxX", "10.5");
        Find<QCheckBox>(advanced, "classG")->setChecked(false);
        Find<QCheckBox>(advanced, "type10")->setChecked(false);
        Find<QCheckBox>(advanced, "includeCompanions")->setChecked(false);
        Find<QCheckBox>(advanced, "dysonOnly")->setChecked(true);
        Press(advanced, QDialogButtonBox::Ok);
    });
    Find<QPushButton>(dialog, "advancedButton")->click();
    Press(dialog, QDialogButtonBox::Cancel);

    // An unchecked classG sets classExcluded[4], an unchecked type10 sets the outstation slot, and
    // an unchecked includeCompanions sets m_bNoCompanions; the box starts with min and max x.
    PrintSettings expected;
    expected.m_bPrintBoxOnly = true;
    expected.box = {-10, 10.5f, 0, 0, 0, 0};
    expected.classExcluded[4] = true;
    expected.typeExcluded[kOutstationExclusion] = true;
    expected.m_bNoCompanions = true;
    expected.m_bDysonOnly = true;
    EXPECT_EQ(settings, expected);

    // The dialog opens again with what was stored.
    AdvancedPrinterSettingsDialog again(settings, ui);
    EXPECT_FALSE(Find<QCheckBox>(again, "classG")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(again, "classK")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(again, "printMaxX")->text(), "10.5");
}

TEST_F(PrintDialogsTest, AdvancedRefusesABadBoxAndStaysOpen) {
    AdvancedPrinterSettingsDialog dialog(settings, ui);
    Set(dialog, "printMinY", "3");  // above its largest, 0
    Find<QCheckBox>(dialog, "type3")->setChecked(false);
    // A refused accept puts the order message through ScriptedUi and leaves the dialog unaccepted.
    dialog.accept();
    EXPECT_EQ(ui.messages, std::vector<std::string>{kPrintBoxOrderMessage});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    Set(dialog, "printMaxZ", "1-");
    dialog.accept();
    EXPECT_EQ(ui.LastMessage(), "Error in a coordinate field. Use only decimal values.");
    EXPECT_FALSE(dialog.Settings().typeExcluded[3]);  // nothing taken from a refused OK
    // Once every field parses and each minimum is at most its maximum, accept succeeds and the
    // unchecked type3 is stored.
    Set(dialog, "printMaxY", "3");
    Set(dialog, "printMaxZ", "1");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Settings().typeExcluded[3]);
    // The box reads minX, maxX, minY, maxY, minZ, maxZ here.
    EXPECT_EQ(dialog.Settings().box, (PrintBox{0, 0, 3, 3, 0, 1}));
}

}  // namespace
}  // namespace orvane
