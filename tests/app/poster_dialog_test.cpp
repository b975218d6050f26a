// The Export Poster dialog, driven through its widgets offscreen: its options become the
// poster's, the paper list fills the size, the preview follows the options, and the view
// offered is the window's.

#include "app/poster_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "model/star_map_file.h"
#include "tests/support/qt_application.h"

namespace orvane {
namespace {

// Each test loads the sample map in SetUp and then opens a fresh dialog on it. Find fails the test
// when a named widget is missing, but it still returns nullptr.
class PosterDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        ASSERT_TRUE(
            ReadStarMap(doc, std::filesystem::path(ORVANE_RES_DIR) / "maps" / "sample.str").ok);
    }
    // Calling Open again replaces the unique_ptr, which destroys the previous dialog before the
    // next checks run.
    void Open(PosterCamera camera = {}) {
        dialog = std::make_unique<PosterDialog>(doc, camera, "sample");
        dialog->show();
    }
    template <class Widget>
    Widget* Find(const char* name) {
        auto* widget = dialog->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Waits for the preview drawn after the last change.
    void WaitForPreview(int drawnBefore) {
        // This polls while the event loop runs, for up to five seconds. Passing the count taken
        // before a change makes it wait for a draw made after that change, not an earlier one.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->PreviewsDrawn() > drawnBefore, 5000);
    }

    CTeskDoc doc;
    std::unique_ptr<PosterDialog> dialog;
};

TEST_F(PosterDialogTest, WidgetsSetTheOptionsAndThePreviewFollows) {
    Open();
    ASSERT_FALSE(dialog->Preview().isNull());
    // The default paper is A2, 420 by 594 mm, so the first preview is taller than it is wide.
    EXPECT_LT(dialog->Preview().width(), dialog->Preview().height()) << "A2 portrait at first";
    PosterOptions o = dialog->Options();
    EXPECT_EQ(o.paperWidthMm, 420);
    EXPECT_EQ(o.paperHeightMm, 594);
    EXPECT_TRUE(o.flat);
    EXPECT_EQ(dialog->Format(), PosterFormat::Svg);
    EXPECT_FALSE(Find<QSpinBox>("dpi")->isEnabled()) << "the resolution is for PNG only";

    int drawn = dialog->PreviewsDrawn();
    Find<QCheckBox>("landscape")->click();
    WaitForPreview(drawn);
    EXPECT_GT(dialog->Preview().width(), dialog->Preview().height());

    // The light theme's white paper shows in the preview's corner.
    drawn = dialog->PreviewsDrawn();
    Find<QComboBox>("theme")->setCurrentIndex(1);
    WaitForPreview(drawn);
    // Pixel (1, 1) lies in the corner, clear of the map.
    EXPECT_EQ(dialog->Preview().pixelColor(1, 1), QColor(Qt::white));

    // Only one count is taken for the whole series of changes. The wait below needs just one new
    // draw after them, and the polled comparison then allows for a draw that began mid-burst.
    const int beforeBurst = dialog->PreviewsDrawn();
    Find<QComboBox>("paper")->setCurrentText("A4");
    EXPECT_EQ(Find<QDoubleSpinBox>("paperWidth")->value(), 210);
    // A named paper fills in the size and locks the spin boxes; "Custom" unlocks them for the 600
    // by 300 mm values set next.
    EXPECT_FALSE(Find<QDoubleSpinBox>("paperWidth")->isEnabled());
    Find<QComboBox>("paper")->setCurrentText("Custom");
    ASSERT_TRUE(Find<QDoubleSpinBox>("paperWidth")->isEnabled());
    Find<QDoubleSpinBox>("paperWidth")->setValue(600);
    Find<QDoubleSpinBox>("paperHeight")->setValue(300);
    Find<QDoubleSpinBox>("margin")->setValue(5);
    QTest::keyClicks(Find<QLineEdit>("title"), "Frontier");
    Find<QCheckBox>("labels")->click();
    Find<QCheckBox>("routes")->click();
    // Index 2 is the PNG format, as the later Format check shows, and only then is the resolution
    // box enabled.
    Find<QComboBox>("format")->setCurrentIndex(2);
    ASSERT_TRUE(Find<QSpinBox>("dpi")->isEnabled());
    Find<QSpinBox>("dpi")->setValue(150);

    o = dialog->Options();
    EXPECT_EQ(o.paperWidthMm, 600);
    EXPECT_EQ(o.paperHeightMm, 300);
    EXPECT_EQ(o.marginMm, 5);
    EXPECT_EQ(o.theme, PosterTheme::Light);
    EXPECT_EQ(o.title, "Frontier");
    EXPECT_FALSE(o.labels);
    EXPECT_FALSE(o.routes);
    EXPECT_EQ(dialog->Format(), PosterFormat::Png);
    EXPECT_EQ(dialog->Dpi(), 150);
    EXPECT_EQ(o.date.size(), 10u) << "today, as YYYY-MM-DD: " << o.date;

    // The preview is drawn again for the 600 x 300 mm sheet once the changes stop.
    WaitForPreview(beforeBurst);
    // 600 by 300 mm is a 2:1 sheet, so the final preview's width is twice its height.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->Preview().width(), 2 * dialog->Preview().height(), 5000);
}

TEST_F(PosterDialogTest, OffersTheWindowsViewAndTakesItsCamera) {
    // A camera whose first field is false starts the view list at index 1 with flat off, and the
    // dialog takes its -35 pitch and 20 turn. Choosing index 0 switches to the flat view.
    Open({false, -35, 20});
    EXPECT_EQ(Find<QComboBox>("view")->currentIndex(), 1);
    PosterOptions o = dialog->Options();
    EXPECT_FALSE(o.flat);
    EXPECT_EQ(o.pitch, -35);
    EXPECT_EQ(o.turn, 20);
    Find<QComboBox>("view")->setCurrentIndex(0);
    o = dialog->Options();
    EXPECT_TRUE(o.flat);

    Open({true, -35, 20});
    EXPECT_EQ(Find<QComboBox>("view")->currentIndex(), 0);
}

TEST_F(PosterDialogTest, ExportAcceptsAndCancelRejects) {
    Open();
    // The dialog was only shown, not run with exec, so result() can be read right after the click.
    Find<QPushButton>("export")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    Open();
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace orvane
