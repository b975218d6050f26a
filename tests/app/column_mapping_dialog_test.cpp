/*
 * Tests the dialog that assigns each star column to one of a file's header columns and picks a
 * coordinate unit. The fixture maps the header by name, builds the dialog over a scripted UI that
 * records messages, and finds each combo by its object name. On OK the dialog either writes the
 * choices into the mapping and accepts, or reports what is missing and stays open.
 */
#include "app/column_mapping_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"

namespace orvane {
namespace {

class ColumnMappingDialogTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApplication(); }
    // The combos show the mapping as it is when the dialog is built, so tests change `mapping`
    // before calling this.
    void Open() { dialog = std::make_unique<ColumnMappingDialog>(header, mapping, options, ui); }
    QComboBox* Combo(const char* name) {
        auto* combo = dialog->findChild<QComboBox*>(name);
        EXPECT_NE(combo, nullptr) << name;
        return combo;
    }
    void PressOk() {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    std::vector<std::string> header = {"name",   "x (ly)",         "y (ly)",
                                       "z (ly)", "spectral class", "Caf\xE9"};
    ColumnMapping mapping = MapColumnsByName(header);
    CatalogueOptions options;
    test::ScriptedUi ui;
    std::unique_ptr<ColumnMappingDialog> dialog;
};

TEST_F(ColumnMappingDialogTest, ListsTheFilesColumnsAndStoresTheChoiceOnOk) {
    mapping[StarColumn::Spect] = 4;  // what was found by name is preselected
    Open();
    QComboBox* x = Combo("column_x");
    // Index 0 is "(none)" and the six header columns follow, so combo index = column + 1: spect at
    // column 4 shows as 5, and x set to index 2 stores 1.
    ASSERT_EQ(x->count(), 7);
    EXPECT_EQ(x->itemText(0), "(none)");
    EXPECT_EQ(x->itemText(6), "Café");  // a Windows-1252 header shown as the panel shows it
    // x (ly) was not matched by name, so its -1 shows as "(none)".
    EXPECT_EQ(x->currentIndex(), 0);
    EXPECT_EQ(Combo("column_spect")->currentIndex(), 5);
    Combo("column_proper")->setCurrentIndex(1);
    x->setCurrentIndex(2);
    Combo("column_y")->setCurrentIndex(3);
    Combo("column_z")->setCurrentIndex(4);
    Combo("coordinateUnit")->setCurrentIndex(1);
    PressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(mapping[StarColumn::Proper], 0);
    EXPECT_EQ(mapping[StarColumn::X], 1);
    EXPECT_EQ(mapping[StarColumn::Z], 3);
    EXPECT_EQ(mapping[StarColumn::Spect], 4);
    EXPECT_EQ(mapping.unit, CoordinateUnit::LightYears);
}

TEST_F(ColumnMappingDialogTest, OkWithoutAPositionOrANameSaysWhatIsMissingAndStaysOpen) {
    Open();
    dialog->show();
    Combo("column_proper")->setCurrentIndex(1);
    Combo("column_x")->setCurrentIndex(2);
    PressOk();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("\"y\""), std::string::npos) << ui.LastMessage();
    EXPECT_TRUE(dialog->isVisible());
    // A refused OK writes nothing back, so x keeps the -1 it had before.
    EXPECT_EQ(mapping[StarColumn::X], -1);  // nothing stored

    // Positions are now complete but no name column is chosen, so the message names "proper"
    // instead.
    Combo("column_proper")->setCurrentIndex(0);
    Combo("column_y")->setCurrentIndex(3);
    Combo("column_z")->setCurrentIndex(4);
    PressOk();
    EXPECT_NE(ui.LastMessage().find("\"proper\""), std::string::npos) << ui.LastMessage();
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
}  // namespace orvane
