// File > Import and File > Export in the real main window (under Xvfb): the catalogue becomes
// one undo step, the column dialog appears for unknown headers, bad rows are asked about, and
// nothing changes unless the import succeeded.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <algorithm>

#include "app/poster_dialog.h"
#include "exchange/csv_export.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/support/hyg_sample.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

// Fixture on top of MainFrameTest with two helpers for the import and export tests below.
class ExchangeWindowTest : public MainFrameTest {
protected:
    // Writes the text into the test's folder and returns the path, so a test can queue it in
    // ui.fileAnswers as the answer to the next file dialog.
    fs::path Write(const char* name, const std::string& text) {
        const fs::path path = folder / name;
        test::Spit(path, text);
        return path;
    }
    // Display names in document order, used to check the order in which imported systems end up in
    // the map.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const CStarSystem& s : doc.systems) names.push_back(s.DisplayName());
        return names;
    }
};

// The File menu is taken as the first menu-bar action; each entry that has a submenu has its items
// recorded under its own text, so the checks cover both the submenu names and their items in
// order.
TEST_F(ExchangeWindowTest, FileMenuHasImportAndExportSubmenus) {
    QMenu* file = frame->menuBar()->actions().at(0)->menu();
    std::map<QString, QStringList> submenus;
    for (QAction* a : file->actions())
        if (a->menu())
            for (QAction* item : a->menu()->actions()) submenus[a->text()] << item->text();
    EXPECT_EQ(submenus[QStringLiteral("&Import")], QStringList{"Stars from CSV..."});
    EXPECT_EQ(submenus[QStringLiteral("&Export")],
              (QStringList{"Systems as CSV...", "Bodies as CSV..."}));
}

TEST_F(ExchangeWindowTest, ImportIsOneUndoStepAndReportsWhatItDid) {
    ui.fileAnswers.push_back(Write("hyg.csv", test::HygCsv(test::HygSampleStars())));
    Run(CommandId::ImportStars);
    EXPECT_EQ(doc.systems.size(), 12u);
    const std::vector<std::string> names = Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->UndoMenuText(), "&Undo Import Stars\tCtrl+Z");
    // Exactly one message, the import report, which must begin with the two counts: 15 rows read
    // and 12 systems added.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage().rfind("Rows read: 15\nSystems added: 12\n", 0), 0u)
        << ui.LastMessage();
    EXPECT_EQ(ui.fileDialogs.at(0).title, "Import Stars");
    EXPECT_EQ(frame->State().m_bReady, 1);
    ExpectEverySystemInView("after the import");

    // The same catalogue again: nothing added, no new undo step.
    ui.fileAnswers.push_back(folder / "hyg.csv");
    Run(CommandId::ImportStars);
    EXPECT_EQ(doc.systems.size(), 12u);
    EXPECT_NE(ui.LastMessage().find("unchanged: 12"), std::string::npos) << ui.LastMessage();
    EXPECT_EQ(frame->History().Steps(), 1u);

    // One Ctrl+Z removes the whole import, leaving the map empty and unmodified again.
    QTest::keyClick(frame->View(), Qt::Key_Z, Qt::ControlModifier);  // Undo
    EXPECT_TRUE(doc.systems.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ExchangeWindowTest, UnknownHeadersOpenTheColumnDialog) {
    // None of these headers is recognised, so the import must stop and show the column-mapping
    // dialog before reading any rows.
    const std::string csv = "star,east,north,up\r\nHome,1,2,3\r\nAway,10,0,0\r\n";
    ui.fileAnswers.push_back(Write("own.csv", csv));
    bool dialogSeen = false;
    // A zero timer fires once the dialog's modal loop is running, so the lambda finds the dialog
    // as the active modal widget and answers it; without it, Run would block on the dialog.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        dialogSeen = modal->objectName() == "columnMappingDialog";
        // Each combo box is picked by index: the name from the first column, x, y and z from the
        // next three, and unit index 1, which the check below reads as light years (Home's z of 3
        // is kept as 3).
        const std::pair<const char*, int> choices[] = {{"column_proper", 1},
                                                       {"column_x", 2},
                                                       {"column_y", 3},
                                                       {"column_z", 4},
                                                       {"coordinateUnit", 1}};
        for (const auto& [name, index] : choices)
            modal->findChild<QComboBox*>(name)->setCurrentIndex(index);
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Run(CommandId::ImportStars);
    EXPECT_TRUE(dialogSeen);
    // Away comes before Home in the map although Home is the first row of the file, so the import
    // sorts by name.
    ASSERT_EQ(Names(), (std::vector<std::string>{"Away", "Home"}));
    EXPECT_EQ(doc.systems[1].stars[0].z, 3);  // light years, as chosen

    // Cancel in the dialog imports nothing.
    ui.fileAnswers.push_back(folder / "own.csv");
    // Closing the dialog counts as Cancel; the step count staying at 1 shows that nothing was
    // imported.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    Run(CommandId::ImportStars);
    EXPECT_EQ(frame->History().Steps(), 1u);
}

TEST_F(ExchangeWindowTest, BadRowsAreAskedAboutAndNothingChangesUnlessSkipped) {
    std::string csv = test::HygCsv(test::HygSampleStars());
    csv += "17,oops\r\n";
    ui.fileAnswers.push_back(Write("bad.csv", csv));
    // Answering No to the bad-row question abandons the whole import: no systems, no step, no
    // modified mark.
    ui.yesNoAnswers.push_back(false);
    Run(CommandId::ImportStars);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(ui.questions[0].find("bad.csv: line 17: the row has 2 of 37 fields"),
              std::string::npos)
        << ui.questions[0];
    EXPECT_TRUE(doc.systems.empty());
    EXPECT_EQ(frame->History().Steps(), 0u);
    EXPECT_FALSE(doc.IsModified());

    ui.fileAnswers.push_back(folder / "bad.csv");
    // Answering Yes skips the bad row; the other 12 systems are added, and the report lists the
    // skipped row under malformed with its line.
    ui.yesNoAnswers.push_back(true);
    Run(CommandId::ImportStars);
    EXPECT_EQ(doc.systems.size(), 12u);
    EXPECT_NE(ui.LastMessage().find("- malformed: 1\n  line 17:"), std::string::npos)
        << ui.LastMessage();

    // A file that is not CSV: a message with the line, the map as it was.
    ui.fileAnswers.push_back(Write("binary.csv", std::string("x,y\n\0\1\2", 7)));
    Run(CommandId::ImportStars);
    EXPECT_NE(ui.LastMessage().find("binary.csv: line 2:"), std::string::npos) << ui.LastMessage();
    EXPECT_EQ(doc.systems.size(), 12u);
    EXPECT_EQ(frame->History().Steps(), 1u);
}

TEST_F(ExchangeWindowTest, ExportWritesTheTablesWhereChosen) {
    LoadSample();
    const fs::path systems = folder / "systems.csv", bodies = folder / "bodies.csv";
    ui.fileAnswers.push_back(systems);
    Run(CommandId::ExportSystems);
    ui.fileAnswers.push_back(bodies);
    Run(CommandId::ExportBodies);
    // Each file must equal what SystemsCsv or BodiesCsv writes for the same systems; the find then
    // checks the Alpha row of the sample.
    EXPECT_EQ(test::Slurp(systems), SystemsCsv(doc.systems));
    EXPECT_EQ(test::Slurp(bodies), BodiesCsv(doc.systems));
    EXPECT_NE(test::Slurp(systems).find("\r\nAlpha,-5,0,0,G,Main Sequence,Alpha B,1,1,1,2,no,"),
              std::string::npos);
    // One click sound for each successful export.
    EXPECT_EQ(ui.sounds, (std::vector<Sound>{Sound::Click, Sound::Click}));
    EXPECT_TRUE(ui.fileDialogs.back().overwritePrompt);
    EXPECT_EQ(ui.fileDialogs.back().defaultExtension, "csv");

    // A folder that cannot be written: a message, and the map stays as it was.
    ui.fileAnswers.push_back(folder / "missing" / "systems.csv");
    Run(CommandId::ExportSystems);
    // Exactly one message, naming the file, because the two exports above reported nothing.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("systems.csv"), std::string::npos) << ui.LastMessage();
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ExchangeWindowTest, ExportPosterWritesTheDialogsPosterWhereChosen) {
    LoadSample();
    State().m_settings.m_b2DMap = false;
    State().m_fPitch = -45;
    // Queues the output file, then answers the poster dialog from a zero timer: it checks that the
    // dialog starts from the view's 3D camera (pitch -45, set above), picks the format by index
    // and presses export.
    const auto exportWith = [&](const char* format, int formatIndex) {
        ui.fileAnswers.push_back(folder / (std::string("wall.") + format));
        bool dialogSeen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PosterDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the poster dialog is not the modal window";
            dialogSeen = true;
            EXPECT_FALSE(dialog->Options().flat) << "the view's 3D camera is offered first";
            EXPECT_EQ(dialog->Options().pitch, -45);
            dialog->findChild<QComboBox*>("format")->setCurrentIndex(formatIndex);
            dialog->findChild<QPushButton*>("export")->click();
        });
        Run(CommandId::ExportPoster);
        EXPECT_TRUE(dialogSeen);
    };
    exportWith("pdf", 1);
    // The PDF is checked by its header bytes and the SVG by its drop-lines class.
    EXPECT_EQ(test::Slurp(folder / "wall.pdf").substr(0, 5), "%PDF-");
    const FileDialogOptions& asked = ui.fileDialogs.back();
    EXPECT_EQ(asked.title, "Export Poster");
    EXPECT_EQ(asked.defaultExtension, "pdf");
    EXPECT_TRUE(asked.overwritePrompt);
    exportWith("svg", 0);
    EXPECT_NE(test::Slurp(folder / "wall.svg").find("class=\"drop-lines\""), std::string::npos);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();

    // Cancel in the dialog asks for no file.
    const std::size_t asks = ui.fileDialogs.size();
    // Closing the poster dialog cancels it before any file is asked for, so the number of file
    // dialogs stays the same.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    Run(CommandId::ExportPoster);
    EXPECT_EQ(ui.fileDialogs.size(), asks);
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace orvane
