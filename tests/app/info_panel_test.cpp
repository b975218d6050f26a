// The information panel widget and the splash window on the offscreen platform.

#include "app/info_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "app/about_box.h"
#include "tests/support/qt_application.h"

namespace orvane {
namespace {

// Gathers the text of every label under the page, at any depth, in findChildren order.
QStringList Texts(const QWidget* page) {
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

TEST(CComView, ShowsTheGroupsOfTheBodyAndClears) {
    test::EnsureApplication();
    CComView panel;
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = "Tau";
    CPlanet p;
    p.name = "Caf\xE9";  // Windows-1252 e-acute
    p.type = "OCEAN";
    p.civilization.Edit().present = 1;
    p.biosphere.Edit().present = 1;
    s.bodies.push_back(p);
    // Index 3 is the planet pushed above, after the three bodies that MakeNew puts in the system.
    panel.ShowBodyInfo(s, 3);

    QStringList groups;
    for (const QGroupBox* box : panel.widget()->findChildren<QGroupBox*>()) groups << box->title();
    // Both the names and their order are checked.
    EXPECT_EQ(groups, (QStringList{"Coordinates :", "Body Data", "Notes :", "Hydrosphere",
                                   "Climate", "Biosphere"}));
    // The Windows-1252 name is shown as the same character in UTF-8.
    EXPECT_TRUE(Texts(panel.widget()).contains(QString::fromUtf8("Caf\xC3\xA9")));
    // Both buttons ask for the body's civilization.
    const auto buttons = panel.widget()->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    int requests = 0;
    // Each of the two buttons emits civilizationRequested once, so two clicks count two.
    QObject::connect(&panel, &CComView::civilizationRequested, [&requests] { ++requests; });
    for (QPushButton* b : buttons) b->click();
    EXPECT_EQ(requests, 2);

    // Clearing removes every group box and every label from the page.
    panel.ClearInfo();
    EXPECT_TRUE(panel.widget()->findChildren<QGroupBox*>().isEmpty());
    EXPECT_TRUE(Texts(panel.widget()).isEmpty());
}

// A system of every kind of object the panel shows: a main star with a companion and a Dyson
// sphere, a planet with an atmosphere, a biosphere and a civilization, its moon, an asteroid
// field and a station in orbit.
CStarSystem EveryKind() {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = "Tau Ceti";
    s.stars[0].starName = "Tau Ceti A";
    s.stars[0].controllingEntity = "The United Worlds of the Outer Reach";
    s.stars[0].dysonSphereII = 1;
    s.stars[1].stellarType = 3;
    s.stars[1].starName = "Tau Ceti B";
    // bodies[0] is one of the bodies that MakeNew creates; the test below shows it as the
    // construct slot.
    s.bodies[0].name = "Tau Shell";
    CPlanet planet;
    planet.name = "New Terra";
    planet.type = "EARTHLIKE";
    planet.equatorialRadius = 6378;
    planet.mass = 5.972f;
    planet.orbitRadius = 149597.5f;
    planet.atmosphere.density = 1;
    planet.atmosphere.toxicTraceMetals = 1;
    planet.biosphere.Edit().present = 1;
    planet.civilization.Edit().present = 1;
    s.bodies.push_back(planet);  // 3
    // The moon starts as a copy of the planet, with its atmosphere, biosphere and civilization,
    // and differs only by name and isMoon.
    CPlanet moon = planet;
    moon.name = "Luna";
    moon.isMoon = 1;
    s.bodies.push_back(moon);  // 4
    CPlanet field;
    field.name = "The Belt";
    field.type = "ASTEROIDS";
    s.bodies.push_back(field);  // 5
    CPlanet station;
    station.name = "Dock";
    station.type = "DISK_CYLINDER";
    station.civilization.Edit().name = "Guild of Free Traders";
    s.bodies.push_back(station);  // 6
    return s;
}

// U+2060 WORD JOINER is a zero-width character that forbids a line break where it stands.
// ShownLines drops it so that lines compare as plain text.
constexpr QChar kWordJoiner(0x2060);

// The lines `label` shows at its width, broken as its text layout breaks them, read as plain
// text: no-break spaces as spaces, without word joiners.
QStringList ShownLines(const QLabel* label) {
    const QString text = label->text();
    // The label's text is laid out again with word wrap, one QTextLine per shown line, and sliced
    // by each line's start and length.
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets the label's full content width, the same width the label wraps at.
        line.setLineWidth(label->contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength())
                     .replace(QChar::Nbsp, u' ')
                     .remove(kWordJoiner)
                     .trimmed();
    }
    layout.endLayout();
    return lines;
}

QString Plain(const std::string& text) { return QString::fromStdString(text).trimmed(); }

// A narrow panel wraps between a label and its value, never inside a label or between a number
// and its unit; a wide one keeps its values in a column.
TEST(CComView, WrapsOnlyBetweenALabelAndItsValue) {
    test::EnsureApplication();
    const CStarSystem system = EveryKind();
    CStarSystem outstation = system;
    // An outstation takes its station from bodies[0], so the station at index 6 is copied there.
    outstation.stars[0].stellarType = kOutstationBase;
    outstation.bodies[0] = system.bodies[6];
    const std::pair<const char*, std::function<void(CComView&)>> objects[] = {
        {"main star", [&](CComView& p) { p.ShowStarInfo(system, 0); }},
        {"companion", [&](CComView& p) { p.ShowStarInfo(system, 1); }},
        {"construct slot", [&](CComView& p) { p.ShowBodyInfo(system, 0); }},
        {"planet", [&](CComView& p) { p.ShowBodyInfo(system, 3); }},
        {"moon", [&](CComView& p) { p.ShowBodyInfo(system, 4); }},
        {"asteroid field", [&](CComView& p) { p.ShowBodyInfo(system, 5); }},
        {"habitat", [&](CComView& p) { p.ShowBodyInfo(system, 6); }},
        {"outstation", [&](CComView& p) { p.ShowStarInfo(outstation, 0); }},
    };
    CComView panel;
    // 220 pixels is narrow enough to make the panel's lines wrap.
    panel.resize(220, 800);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    for (const auto& [kind, show] : objects) {
        show(panel);
        QWidget* page = panel.widget();
        // Activating the layout sizes the page and its labels now, before their widths and
        // positions are read.
        page->layout()->activate();
        // A page wider than the viewport would be cut off at the right.
        EXPECT_LE(page->width(), panel.viewport()->width()) << kind << ": the page is cut";
        QStringList shown;
        for (const QLabel* label : page->findChildren<QLabel*>()) shown << ShownLines(label);
        QStringList units;
        for (const InfoGroup& group : panel.Content().groups)
            for (const InfoLine& line : group.lines)
                if (!line.unit.empty()) units << Plain(line.unit).split(u' ');
        for (const QString& line : shown) {
            // A line starting with a colon means the break fell between a label and its colon.
            EXPECT_FALSE(line.startsWith(u':')) << kind << ": " << line.toStdString();
            for (const QString& unit : units)
                EXPECT_FALSE(line.startsWith(unit + u' ') || line == unit)
                    << kind << ": a line starts with the unit " << unit.toStdString();
        }
        const auto onOneLine = [&](const QString& part) {
            return std::any_of(shown.begin(), shown.end(),
                               [&](const QString& line) { return line.contains(part); });
        };
        for (const InfoGroup& group : panel.Content().groups)
            for (const InfoLine& line : group.lines) {
                const QString label = Plain(line.label);
                // Only labels with a value, or ending in a colon, must stand whole on one line;
                // list items such as "- Rings" are not checked.
                if (!line.value.empty() || label.endsWith(u':')) {
                    EXPECT_TRUE(onOneLine(label))
                        << kind << ": the label \"" << label.toStdString() << "\" is split";
                }
                if (!line.unit.empty()) {
                    // A number and its unit, joined by one space as they read once no-break spaces
                    // become spaces, must appear together in one shown line.
                    const QString number = Plain(line.value) + u' ' + Plain(line.unit);
                    EXPECT_TRUE(onOneLine(number))
                        << kind << ": \"" << number.toStdString() << "\" is split";
                }
            }
    }

    // Wide enough, the planet's values stand in a column of their own.
    panel.resize(700, 800);
    // At 700 pixels the radius and mass value labels, 6378.000000 and 5.972, must share one left
    // edge in page coordinates.
    panel.ShowBodyInfo(system, 3);
    panel.widget()->layout()->activate();
    std::set<int> valueColumns;
    for (const QLabel* label : panel.widget()->findChildren<QLabel*>())
        if (label->text() == "6378.000000" || label->text() == "5.972")
            valueColumns.insert(label->mapTo(panel.widget(), QPoint()).x());
    EXPECT_EQ(valueColumns.size(), 1u) << "two values, at as many left edges";
}

// Copying a line gives the text as it reads, whatever holds it together on screen.
TEST(CComView, CopiesPlainText) {
    test::EnsureApplication();
    CComView panel;
    panel.resize(220, 800);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.ShowBodyInfo(EveryKind(), 3);
    QLabel* density = nullptr;
    for (QLabel* label : panel.widget()->findChildren<QLabel*>())
        if (label->text().startsWith("Density")) density = label;
    ASSERT_NE(density, nullptr);
    // The label is focused and fully selected so that Ctrl+C copies the whole line.
    density->setFocus();
    density->setSelection(0, density->text().size());
    QTest::keyClick(density, Qt::Key_C, Qt::ControlModifier);
    // The clipboard gets ordinary spaces and no word joiners, whatever the label's own text holds.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Density : 0.000000 (Kg/m^3)");
}

TEST(SplashWindow, ClosesAtTheFirstKeyAndAfterItsTime) {
    test::EnsureApplication();
    // The QPointer becomes null once the window is deleted. The long time keeps the timer from
    // closing this first splash.
    QPointer<SplashWindow> byKey = new SplashWindow(60000);
    byKey->show();
    QWidget other;
    other.show();
    // A key pressed in another window still closes the splash.
    QTest::keyClick(&other, Qt::Key_A);
    QApplication::processEvents();
    // The window is deleted later, so pending deferred deletes are run before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(byKey.isNull());

    QPointer<SplashWindow> byTime = new SplashWindow(20);
    byTime->show();
    // qWaitFor polls up to its default timeout and runs deferred deletes on each try, until the
    // short time closes the window.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return byTime.isNull();
    }));
}

}  // namespace
}  // namespace orvane
