// Opening and saving a large map in the window: the progress bar shows, and Cancel there
// leaves the open map and the file on disk as they were.

#include <QProgressDialog>
#include <QPushButton>

#include "app/progress_window.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

class FileProgressTest : public MainFrameTest {
protected:
    void SetUp() override {
        // The bar shows at once and answers at every step, so that a map read in a moment
        // can still be cancelled half-way.
        ProgressWindow::SetTimings(0, 0);
        MainFrameTest::SetUp();
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            auto* progress = frame->findChild<QProgressDialog*>("fileProgress");
            if (!progress || !progress->isVisible() || cancelled) return;
            EXPECT_GT(progress->value(), 0);
            EXPECT_LT(progress->value(), progress->maximum());
            progress->findChild<QPushButton*>()->click();
            cancelled = true;
        });
        watcher.start(0);
    }
    void TearDown() override {
        watcher.stop();
        ProgressWindow::SetTimings(ProgressWindow::kShowAfterMs, ProgressWindow::kUpdateEveryMs);
        MainFrameTest::TearDown();
    }

    static CTeskDoc LargeDoc() {
        CTeskDoc large;
        for (int i = 0; i < 3000; ++i)
            large.systems.push_back(MakeSystem(("Far " + std::to_string(10000 + i)).c_str(), i));
        return large;
    }
    std::string Shown() const { return FormatStarMap(doc.systems) + FormatRoutes(doc.routes); }

    QTimer watcher;  // clicks Cancel on the file progress once it shows
    bool cancelled = false;
};

TEST_F(FileProgressTest, CancelledOpenLeavesTheOpenMapAsItWas) {
    const fs::path large = WriteMap("large.str", LargeDoc());
    ASSERT_GT(fs::file_size(large), 8u * 64 * 1024);
    ui.fileAnswers = {WriteMap("sample.str", SampleDoc())};
    watcher.stop();
    Run(CommandId::FileOpen);
    watcher.start(0);
    ASSERT_EQ(doc.systems.size(), 2u);
    doc.SetModifiedFlag();
    const std::string before = Shown();

    ui.yesNoAnswers = {true};
    ui.fileAnswers = {large};
    Run(CommandId::FileOpen);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->windowTitle(), "sample.str[*]");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(State().m_bReady, 1);
}

TEST_F(FileProgressTest, CancelledSaveKeepsTheOldFileAndTheMapUnsaved) {
    const fs::path path = WriteMap("old.str", SampleDoc());
    const std::string oldBytes = test::Slurp(path);
    doc = LargeDoc();
    doc.SetModifiedFlag();
    frame->View()->ResetAfterLoad();

    const auto files = [&] {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };
    const auto filesBefore = files();

    ui.fileAnswers = {path};
    Run(CommandId::FileSave);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(test::Slurp(path), oldBytes);
    EXPECT_EQ(files(), filesBefore) << "a temporary file was left behind";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

}  // namespace
}  // namespace orvane
