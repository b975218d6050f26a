/*
 * Tests the UI layer: turning filter strings into Qt name filters, the sound switch and
 * busy-cursor nesting on ScriptedUi, and QtUi's real message boxes. The message box tests post a
 * zero-delay timer before the blocking call. The timer's callback then runs inside the box's own
 * event loop. It reads the active modal widget and clicks a button, which ends the box and lets
 * the call return.
 */
#include "app/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"

namespace orvane {
namespace {

TEST(QtNameFilters, KeepsNamedFiltersAndDropsBarePatterns) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Parenthesised descriptions such as "All Files (*.*)" are kept and joined by ";;", while bare
    // patterns such as "*.*" or "*.str" are dropped; an empty input gives an empty result.
    const Case cases[] = {
        {"star system file (*.str)|All Files (*.*)|*.*||",
         "star system file (*.str);;All Files (*.*)"},
        {"Star Sytem Files (*.str)|*.str||", "Star Sytem Files (*.str)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(QtNameFilters(c.in).toStdString(), c.out) << c.in;
}

TEST(UiSoundSwitch, PlaysOnlyWhileTheSwitchIsOn) {
    test::ScriptedUi ui;
    bool on = false;
    // The switch is asked at each Play, so flipping `on` later takes effect on the next sound
    // without setting the switch again.
    ui.SetSoundSwitch([&] { return on; });
    ui.Play(Sound::Click);
    EXPECT_TRUE(ui.sounds.empty());
    on = true;
    ui.Play(Sound::Save);
    ASSERT_EQ(ui.sounds.size(), 1u);
    EXPECT_EQ(ui.sounds[0], Sound::Save);
}

// busyDepth counts the guards alive now and busyCount counts every guard ever started, so two
// nested guards end at depth 0 and count 2.
TEST(UiBusyCursor, NestedGuardsEndWhereTheyBegan) {
    test::ScriptedUi ui;
    {
        Ui::BusyCursor outer(ui);
        {
            Ui::BusyCursor inner(ui);
            EXPECT_EQ(ui.busyDepth, 2);
        }
        EXPECT_EQ(ui.busyDepth, 1);
    }
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(ui.busyCount, 2);
}

// The recovery question: the two buttons carry the given texts, and the answer is the one pressed.
TEST(QtUiAskChoice, AnswersWithTheButtonPressed) {
    test::EnsureApplication();
    QtUi ui("");
    for (const char* press : {"Recover", "Discard"}) {
        QStringList shown;
        QString text;
        // Queued before AskChoice blocks, so it fires while the box is open. An ASSERT inside the
        // lambda leaves only the lambda; the EXPECTs after AskChoice still run.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            for (QAbstractButton* button : box->buttons()) {
                shown << button->text();
                // The loop keeps going after the click so that every button's text is collected.
                if (button->text() == press) button->click();
            }
        });
        const bool first = ui.AskChoice("Recover the changes?", "Recover", "Discard");
        EXPECT_EQ(first, std::string(press) == "Recover");
        EXPECT_EQ(text, "Recover the changes?");
        // Sorted so the check does not rest on the order in which the box lays out its buttons.
        shown.sort();
        EXPECT_EQ(shown, (QStringList{"Discard", "Recover"}));
    }
}

// Errors and warnings show the warning icon, what was done the information icon, questions
// the question icon; a question's detail stands beside its text.
TEST(QtUiMessageBoxes, IconsFollowWhatTheBoxSays) {
    test::EnsureApplication();
    QtUi ui("");
    const struct {
        const char* what;
        std::function<void()> show;
        QMessageBox::Icon icon;
        QString detail;
    } cases[] = {
        {"message", [&] { ui.Message("Error in <name> field."); }, QMessageBox::Warning, ""},
        {"inform", [&] { ui.Inform("3 stars were imported."); }, QMessageBox::Information, ""},
        {"yes/no", [&] { ui.AskYesNo("Delete Mars? "); }, QMessageBox::Question, ""},
        {"yes/no with detail", [&] { ui.AskYesNo("Delete Mars? ", "2 moons go with it."); },
         QMessageBox::Question, "2 moons go with it."},
        {"save", [&] { ui.AskSaveChanges("Save changes?"); }, QMessageBox::Question, ""},
        {"choice", [&] { ui.AskChoice("Recover?", "Recover", "Discard"); }, QMessageBox::Question,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // These starting values make a box that never appeared fail both checks, since "not shown"
        // matches no expected detail.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString detail = "not shown";
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            detail = box->informativeText();
            // Whichever button comes last ends the box; these cases check only the icon and
            // detail, not the answer.
            box->buttons().back()->click();
        });
        c.show();
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(detail, c.detail);
    }
}

}  // namespace
}  // namespace orvane
