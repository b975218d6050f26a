// The information panel widget and the splash window on the offscreen platform.

#include "app/info_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/about_box.h"
#include "tests/support/qt_application.h"

namespace orvane {
namespace {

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
    panel.ShowBodyInfo(s, 3);

    QStringList groups;
    for (const QGroupBox* box : panel.widget()->findChildren<QGroupBox*>()) groups << box->title();
    EXPECT_EQ(groups, (QStringList{"Coordinates :", "Body Data", "Notes :", "Hydrosphere",
                                   "Climate", "Biosphere"}));
    EXPECT_TRUE(Texts(panel.widget()).contains(QString::fromUtf8("Caf\xC3\xA9")));
    // Both buttons ask for the body's civilization.
    const auto buttons = panel.widget()->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    int requests = 0;
    QObject::connect(&panel, &CComView::civilizationRequested, [&requests] { ++requests; });
    for (QPushButton* b : buttons) b->click();
    EXPECT_EQ(requests, 2);

    panel.ClearInfo();
    EXPECT_TRUE(panel.widget()->findChildren<QGroupBox*>().isEmpty());
    EXPECT_TRUE(Texts(panel.widget()).isEmpty());
}

TEST(SplashWindow, ClosesAtTheFirstKeyAndAfterItsTime) {
    test::EnsureApplication();
    QPointer<SplashWindow> byKey = new SplashWindow(60000);
    byKey->show();
    QWidget other;
    other.show();
    QTest::keyClick(&other, Qt::Key_A);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(byKey.isNull());

    QPointer<SplashWindow> byTime = new SplashWindow(20);
    byTime->show();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return byTime.isNull();
    }));
}

}  // namespace
}  // namespace orvane
