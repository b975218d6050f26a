// Actions > Run Script... in the real window: a script's change is one undo step, a script that
// raises changes nothing, and a running script can be cancelled.

#include <QPushButton>
#include <fstream>

#include "app/script_dialog.h"
#include "tests/app/main_frame_fixture.h"

namespace orvane {
namespace {

// Every test runs its script on the sample map, and compares with the map as it was.
class ScriptFrameTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        if (HasFatalFailure()) return;
        LoadSample();
        before = MapText();
    }
    fs::path WriteScript(const char* name, const char* text) {
        const fs::path path = folder / name;
        std::ofstream(path) << text;
        return path;
    }
    // Starts the script through the menu; its dialog, or nullptr.
    ScriptDialog* StartScript(const fs::path& script) {
        ui.fileAnswers.push_back(script);
        Run(CommandId::RunScript);
        auto* dialog = frame->findChild<ScriptDialog*>("scriptDialog");
        EXPECT_NE(dialog, nullptr) << "Run Script opened no dialog";
        return dialog;
    }
    // Waits up to a minute for the script to end.
    static bool Ended(ScriptDialog* dialog) {
        const bool ended = QTest::qWaitFor([&] { return !dialog->Running(); }, 60000);
        EXPECT_TRUE(ended) << "the script still runs after a minute; output so far:\n"
                           << dialog->Output().toStdString();
        return ended;
    }
    ScriptDialog* RunScript(const fs::path& script) {
        ScriptDialog* dialog = StartScript(script);
        return dialog && Ended(dialog) ? dialog : nullptr;
    }
    std::string MapText() { return FormatStarMap(doc.systems) + FormatRoutes(doc.routes); }
    // A script that did not finish leaves the map as it was, unmodified, with no undo step.
    void ExpectUnchanged() {
        EXPECT_EQ(MapText(), before);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(frame->History().Steps(), 0u);
    }

    std::string before;  // the sample map's text before the script
};

TEST_F(ScriptFrameTest, AScriptsChangeIsOneUndoStepThatUndoesByteExactly) {
    const fs::path script = WriteScript("rename.py",
                                        "import orvane\n"
                                        "m = orvane.current_map\n"
                                        "m.find('Alpha').name = 'Zeta'\n"
                                        "m.add_system('Gamma', x=3)\n"
                                        "print('renamed', len(m.systems))\n");
    ScriptDialog* dialog = RunScript(script);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Output().contains("renamed 3")) << dialog->Output().toStdString();
    std::vector<std::string> names;
    for (const CStarSystem& s : doc.systems) names.push_back(s.DisplayName());
    EXPECT_EQ(names, (std::vector<std::string>{"Beta", "Gamma", "Zeta"}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->History().UndoText(), "rename.py");
    EXPECT_EQ(frame->History().Steps(), 1u);
    QTest::mouseClick(dialog->findChild<QPushButton*>("scriptButton"), Qt::LeftButton);

    RefreshMenus();
    EXPECT_EQ(Menu(CommandId::Undo)->text(), "&Undo rename.py\tCtrl+Z");
    Run(CommandId::Undo);
    EXPECT_EQ(MapText(), before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ScriptFrameTest, AScriptThatRaisesLeavesTheMapUnmodified) {
    const fs::path script = WriteScript("broken.py",
                                        "import orvane\n"
                                        "orvane.current_map.find('Alpha').name = 'Zeta'\n"
                                        "raise RuntimeError('half done')\n");
    ScriptDialog* dialog = RunScript(script);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Output().contains("RuntimeError: half done"))
        << dialog->Output().toStdString();
    ExpectUnchanged();
}

TEST_F(ScriptFrameTest, CancelStopsARunningScriptAndTheWindowKeepsWorking) {
    const fs::path script = WriteScript("forever.py",
                                        "import orvane\n"
                                        "orvane.current_map.find('Alpha').name = 'Zeta'\n"
                                        "print('started', flush=True)\n"
                                        "while True:\n"
                                        "    pass\n");
    ScriptDialog* dialog = StartScript(script);
    ASSERT_NE(dialog, nullptr);
    // The event loop goes on while the script runs: its output reaches the panel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Output().contains("started"); }, 60000))
        << "no output from the running script";
    EXPECT_TRUE(dialog->Running());
    QTest::mouseClick(dialog->findChild<QPushButton*>("scriptButton"), Qt::LeftButton);
    ASSERT_TRUE(Ended(dialog));
    EXPECT_TRUE(dialog->Output().contains("Stopped")) << dialog->Output().toStdString();
    ExpectUnchanged();
}

}  // namespace
}  // namespace orvane
