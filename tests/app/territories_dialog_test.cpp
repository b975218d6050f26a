// The Territories dialog, driven through its widgets offscreen on the sample map: the list
// shows each entity in the colour the map draws it, a colour chosen or given back to the
// palette becomes the settings on OK, and a reach that is no decimal within the bounds is
// refused with a message while the dialog stays open.

#include "app/territories_dialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <vector>

#include "model/star_map_file.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"

namespace orvane {
namespace {

class TerritoriesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        ASSERT_TRUE(
            ReadStarMap(doc, std::filesystem::path(ORVANE_RES_DIR) / "maps" / "sample.str").ok);
        palette = BuildTerritories(doc.systems, TerritorySettings{});
        ASSERT_GE(palette.territories.size(), 3u) << "the sample map's entities";
    }
    // Opens the dialog with a colour chooser that hands out `answers` in turn and keeps the
    // colour each was asked with.
    void Open() {
        dialog = std::make_unique<TerritoriesDialog>(doc, ui);
        dialog->chooseColour = [this](Rgb current) -> std::optional<Rgb> {
            askedWith.push_back(current);
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected colour chooser";
                return std::nullopt;
            }
            const std::optional<Rgb> answer = answers.front();
            answers.pop_front();
            return answer;
        };
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        list = Find<QTreeWidget>("entities");
        reach = Find<QLineEdit>("reach");
        ASSERT_TRUE(list && reach);
    }
    template <class Widget>
    Widget* Find(const char* name) {
        auto* widget = dialog->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QPushButton* Button(QDialogButtonBox::StandardButton which) {
        return dialog->findChild<QDialogButtonBox*>()->button(which);
    }
    void Select(int row) { list->setCurrentItem(list->topLevelItem(row)); }
    // The colour of row `row`'s swatch.
    Rgb Swatch(int row) {
        const QImage image = list->topLevelItem(row)->icon(0).pixmap(16, 16).toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2).rgb() & 0xFFFFFF;
    }
    std::vector<Rgb> Swatches() {
        std::vector<Rgb> colours;
        for (int row = 0; row < list->topLevelItemCount(); ++row) colours.push_back(Swatch(row));
        return colours;
    }
    static std::vector<Rgb> ColoursOf(const TerritoryMap& map) {
        std::vector<Rgb> colours;
        for (const Territory& t : map.territories) colours.push_back(t.colour);
        return colours;
    }
    const std::string& EntityAt(int row) const { return palette.territories[row].name; }

    CTeskDoc doc;
    TerritoryMap palette;  // the sample map's territories in the palette's colours
    test::ScriptedUi ui;
    std::deque<std::optional<Rgb>> answers;
    std::vector<Rgb> askedWith;
    std::unique_ptr<TerritoriesDialog> dialog;
    QTreeWidget* list = nullptr;
    QLineEdit* reach = nullptr;
};

TEST_F(TerritoriesDialogTest, ListsEveryEntityInItsColourWithItsCountOfSystems) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Territories");
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(palette.territories.size()));
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const Territory& t = palette.territories[row];
        EXPECT_EQ(list->topLevelItem(row)->text(0).toStdString(), t.name);
        EXPECT_EQ(list->topLevelItem(row)->text(1).toInt(), static_cast<int>(t.systems.size()))
            << t.name;
    }
    EXPECT_EQ(Swatches(), ColoursOf(palette));
    // The map sets no reach: the field is empty and says what empty means.
    EXPECT_EQ(reach->text(), "");
    const QString placeholder = reach->placeholderText();
    ASSERT_TRUE(placeholder.startsWith("typical: ")) << placeholder.toStdString();
    const double typical = TypicalNeighbourDistance(doc.systems);
    EXPECT_NEAR(placeholder.mid(9).toDouble(), typical, 0.06 * typical)
        << placeholder.toStdString();
    EXPECT_FALSE(Find<QPushButton>("defaultColour")->isEnabled())
        << "the first entity has the palette's colour already";
}

TEST_F(TerritoriesDialogTest, ChosenColoursAndReachBecomeTheSettingsOnOk) {
    Open();
    answers = {std::nullopt, 0x123456, 0xABCDEF};
    Select(1);
    QTest::mouseClick(Find<QPushButton>("colour"), Qt::LeftButton);  // the chooser cancelled
    EXPECT_EQ(Swatches(), ColoursOf(palette));
    QTest::mouseClick(Find<QPushButton>("colour"), Qt::LeftButton);
    EXPECT_EQ(Swatch(1), 0x123456u);
    EXPECT_TRUE(Find<QPushButton>("defaultColour")->isEnabled());
    // A double click on a row chooses its colour too.
    const QRect row2 = list->visualItemRect(list->topLevelItem(2));
    ASSERT_TRUE(list->viewport()->rect().contains(row2.center())) << "row 2 is out of sight";
    // As the window system sends it: the first click's press and release, then the second.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row2.center());
    EXPECT_EQ(Swatch(2), 0xABCDEFu);
    EXPECT_EQ(askedWith,
              (std::vector<Rgb>{palette.territories[1].colour, palette.territories[1].colour,
                                palette.territories[2].colour}))
        << "the chooser opens on the colour the entity is drawn in";
    reach->setText("2.5");
    QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();

    TerritorySettings expected;
    expected.reach = 2.5;
    expected.SetColour(EntityAt(1), 0x123456);
    expected.SetColour(EntityAt(2), 0xABCDEF);
    EXPECT_EQ(FormatTerritorySettings(dialog->Settings()), FormatTerritorySettings(expected));
}

TEST_F(TerritoriesDialogTest, DefaultColourGivesTheEntityBackThePalettesColour) {
    doc.territories.reach = 4;
    doc.territories.SetColour(EntityAt(0), 0x0000FF);
    doc.territories.SetColour(EntityAt(2), 0x00FF00);
    Open();
    EXPECT_EQ(reach->text(), "4");
    EXPECT_EQ(Swatches(), ColoursOf(BuildTerritories(doc.systems, doc.territories)));
    Select(2);
    auto* defaultColour = Find<QPushButton>("defaultColour");
    ASSERT_TRUE(defaultColour->isEnabled());
    QTest::mouseClick(defaultColour, Qt::LeftButton);
    EXPECT_FALSE(defaultColour->isEnabled());
    TerritorySettings expected;
    expected.reach = 4;
    expected.SetColour(EntityAt(0), 0x0000FF);
    EXPECT_EQ(Swatches(), ColoursOf(BuildTerritories(doc.systems, expected)));

    Select(0);
    QTest::mouseClick(defaultColour, Qt::LeftButton);
    EXPECT_EQ(Swatches(), ColoursOf(BuildTerritories(
                              doc.systems, TerritorySettings{.reach = 4, .colours = {}})));
    QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(FormatTerritorySettings(dialog->Settings()), "reach\t4\n");
}

TEST_F(TerritoriesDialogTest, AReachThatIsNoDecimalWithinTheBoundsIsRefused) {
    const struct {
        const char* typed;
        std::string message;
    } refused[] = {
        {"abc", kReachBadMessage},      {"-1", kReachBadMessage},
        {"1e3", kReachBadMessage},      {" 2", kReachBadMessage},
        {"1.2.3", kReachPointsMessage}, {"0", ReachRangeMessage()},
        {"0.001", ReachRangeMessage()}, {"2000000", ReachRangeMessage()},
    };
    EXPECT_EQ(ReachRangeMessage(), "Error in reach field. Value must be from 0.01 to 1000000.");
    Open();
    for (const auto& c : refused) {
        ui.messages.clear();
        reach->setText(c.typed);
        QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << "\"" << c.typed << "\"";
        EXPECT_TRUE(dialog->isVisible()) << "\"" << c.typed << "\" closed the dialog";
    }
    // The bounds themselves pass, and so does an empty field: the map's typical reach.
    for (const auto& [typed, expected] :
         {std::pair{"0.01", 0.01}, {"1000000", 1e6}, {"", 0.0}, {"12.", 12.0}}) {
        ui.messages.clear();
        Open();
        reach->setText(typed);
        QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_TRUE(ui.messages.empty()) << "\"" << typed << "\": " << ui.messages.front();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << "\"" << typed << "\"";
        EXPECT_EQ(dialog->Settings().reach, expected) << "\"" << typed << "\"";
    }
}

// A reach beyond what may be typed can come from a file edited by hand: left as shown, it
// stays, as the editors keep a field the user did not touch.
TEST_F(TerritoriesDialogTest, AnUntouchedReachKeepsTheFilesValue) {
    doc.territories.reach = 0.001;
    Open();
    EXPECT_EQ(reach->text(), "0.001");
    QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(dialog->Settings().reach, 0.001);
}

}  // namespace
}  // namespace orvane
