// Editing through the real main window: the Add and Edit commands with their dialogs, undo and
// redo with the modified mark, copy and paste of systems, Generate Starmap as one step, and the
// territories' colours and reach.

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/info_panel.h"
#include "app/rename_entity_dialog.h"
#include "app/starmap_generator_dialog.h"
#include "app/territories_dialog.h"
#include "editors/system_editor.h"
#include "tests/app/main_frame_fixture.h"

namespace orvane {
namespace {

class EditingTest : public MainFrameTest {
protected:
    std::string Saved() const { return FormatStarMap(doc.systems) + FormatRoutes(doc.routes); }

    // Answers the next System Editor with a new name and OK.
    void RenameInEditor(const char* name) {
        WhenModal([name](QWidget* modal) {
            auto* editor = qobject_cast<SystemEditor*>(modal);
            ASSERT_NE(editor, nullptr);
            editor->findChild<QLineEdit*>("systemName")->setText(QString::fromUtf8(name));
            editor->accept();
        });
    }
    std::string PanelTitle() {
        const auto& groups = frame->InfoPanel()->Content().groups;
        return groups.empty() ? std::string() : groups.front().title;
    }
};

TEST_F(EditingTest, AddSystemFromTheMenuIsSavedInNameOrder) {
    LoadSample();
    RenameInEditor("Alpha Centauri");
    Run(CommandId::AddSystem);
    ASSERT_EQ(doc.systems.size(), 3u);
    EXPECT_EQ(doc.systems[1].stars[0].systemName, "Alpha Centauri");
    EXPECT_TRUE(doc.IsModified());
    // The selection and the panel are on the new system.
    EXPECT_EQ(State().m_nSelection, 1);
    EXPECT_EQ(State().m_bReady, 1);

    const fs::path path = folder / "added.str";
    ui.fileAnswers = {path};
    Run(CommandId::FileSave);
    std::string text;
    ASSERT_TRUE(ReadWholeFile(path, text).ok);
    const auto alpha = text.find("/Alpha/"), added = text.find("Alpha Centauri"),
               beta = text.find("/Beta/");
    ASSERT_NE(added, std::string::npos);
    EXPECT_LT(alpha, added);
    EXPECT_LT(added, beta);
}

TEST_F(EditingTest, CancelledEditorsChangeNothingAndLeaveTheMapUnmodified) {
    LoadSample();
    const std::string before = Saved();
    for (CommandId command :
         {CommandId::AddSystem, CommandId::AddRandomSystem, CommandId::EditSelected}) {
        State().m_nSelection = 0;
        WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        Run(command);
        EXPECT_EQ(Saved(), before) << command;
        EXPECT_FALSE(doc.IsModified()) << command;
        EXPECT_FALSE(frame->History().CanUndo()) << command;
    }
    State().m_nSelection = PICK_NONE;
    Run(CommandId::EditSelected);
    EXPECT_EQ(ui.LastMessage(), "You must select a star, planet or moon for editing.");
}

TEST_F(EditingTest, UndoAndRedoFollowEveryStepAndTheSavedState) {
    LoadSample();
    const std::string original = Saved();
    RefreshMenus();
    EXPECT_FALSE(Menu(CommandId::Undo)->isEnabled());
    EXPECT_EQ(Menu(CommandId::Undo)->text(), "&Undo\tCtrl+Z");

    State().m_nSelection = 0;
    RenameInEditor("Omega");  // a later name: the system moves behind Beta
    Run(CommandId::EditSelected);
    const std::string renamed = Saved();
    EXPECT_EQ(doc.systems[1].stars[0].systemName, "Omega");
    EXPECT_EQ(State().m_nSelection, 1);  // on the map the selection follows the system
    ui.yesNoAnswers = {true};
    Run(CommandId::RemoveAllRoutes);
    EXPECT_TRUE(doc.routes.empty());
    RefreshMenus();
    EXPECT_EQ(Menu(CommandId::Undo)->text(), "&Undo Remove All Routes\tCtrl+Z");

    const fs::path path = folder / "saved.str";
    ui.fileAnswers = {path};
    Run(CommandId::FileSave);
    EXPECT_FALSE(doc.IsModified());

    QTest::keyClick(frame->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Saved(), renamed);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->windowTitle(), "saved.str[*]");
    EXPECT_TRUE(frame->isWindowModified());
    QTest::keyClick(frame->View(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(Saved(), original);
    EXPECT_EQ(State().m_nSelection, 0);  // the view is on the system that changed
    RefreshMenus();
    EXPECT_FALSE(Menu(CommandId::Undo)->isEnabled());
    EXPECT_EQ(Menu(CommandId::Redo)->text(), "&Redo Edit System\tCtrl+Y");

    QTest::keyClick(frame->View(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(frame->View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(doc.routes.empty());
    EXPECT_FALSE(doc.IsModified());  // back at the saved state
    EXPECT_FALSE(frame->isWindowModified());

    // New forgets the history.
    Run(CommandId::FileNew);
    RefreshMenus();
    EXPECT_FALSE(Menu(CommandId::Undo)->isEnabled());
}

TEST_F(EditingTest, EditingInsideASystemKeepsTheSelectionOnTheMainStar) {
    LoadSample();
    State().m_nSelection = 0;
    State().EnterSystem(doc);
    RenameInEditor("Zulu");
    Run(CommandId::EditSelected);
    EXPECT_EQ(State().m_bMapMode, 0);
    EXPECT_EQ(State().m_nCurrentSystem, 1);
    EXPECT_EQ(State().m_nSelection, 0);
    EXPECT_EQ(State().CurrentSystem(doc).stars[0].systemName, "Zulu");

    Run(CommandId::Undo);  // undo: the same system, back at index 0, still entered
    EXPECT_EQ(State().m_bMapMode, 0);
    EXPECT_EQ(State().m_nCurrentSystem, 0);
    EXPECT_EQ(State().CurrentSystem(doc).stars[0].systemName, "Alpha");
}

TEST_F(EditingTest, EditingACompanionIsOneStep) {
    LoadSample();
    State().m_nSelection = 0;
    State().EnterSystem(doc);
    State().m_nSelection = 1;
    WhenModal([](QWidget* modal) {
        auto* maker = qobject_cast<StarCompanionMaker*>(modal);
        ASSERT_NE(maker, nullptr);
        maker->findChild<QLineEdit*>("starName")->setText("Proxima");
        maker->findChild<QLineEdit*>("distanceAU")->setText("3");
        maker->accept();
    });
    Run(CommandId::EditSelected);
    EXPECT_EQ(doc.systems[0].stars[1].starName, "Proxima");
    EXPECT_EQ(State().CurrentSystem(doc).stars[1].starName, "Proxima");
    EXPECT_EQ(State().m_nSelection, 1);
    Run(CommandId::Undo);
    EXPECT_EQ(doc.systems[0].stars[1].starName, "Alpha B");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(EditingTest, AddRandomSystemGeneratesAtTheLowestPopulation) {
    LoadSample();
    State().m_nCivDensity = 4;
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
    Run(CommandId::AddRandomSystem);
    ASSERT_EQ(doc.systems.size(), 3u);
    EXPECT_EQ(State().m_nCivDensity, 1);
    const CStar& star = doc.systems[State().m_nSelection].stars[0];
    EXPECT_GE(star.x, -50);
    EXPECT_LE(star.x, 50);
    EXPECT_FALSE(star.systemName.empty());
    Run(CommandId::Undo);
    EXPECT_EQ(doc.systems.size(), 2u);
}

TEST_F(EditingTest, ACopiedSystemPastesIntoAnotherMapWithTheSameLines) {
    LoadSample();
    const fs::path source = WriteMap("source.str", doc);
    State().m_nSelection = 0;
    QTest::keyClick(frame->View(), Qt::Key_C, Qt::ControlModifier);
    const std::string alphaLines = FormatStarMap({doc.systems[0]});

    Run(CommandId::FileNew);  // a new map; nothing was changed, so no question
    QTest::keyClick(frame->View(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(doc.systems.size(), 1u);
    EXPECT_EQ(FormatStarMap(doc.systems), alphaLines);
    EXPECT_EQ(State().m_nSelection, 0);
    std::string sourceText;
    ASSERT_TRUE(ReadWholeFile(source, sourceText).ok);
    EXPECT_NE(sourceText.find(alphaLines), std::string::npos);

    QTest::keyClick(frame->View(), Qt::Key_Insert, Qt::ShiftModifier);  // twice: two Alphas
    EXPECT_EQ(doc.systems.size(), 2u);
    Run(CommandId::Undo);
    EXPECT_EQ(doc.systems.size(), 1u);

    QApplication::clipboard()->setText("Dear diary,\nno stars today.");
    Run(CommandId::Paste);
    EXPECT_EQ(doc.systems.size(), 1u);
    EXPECT_NE(ui.LastMessage().find("Nothing was pasted"), std::string::npos) << ui.LastMessage();
}

TEST_F(EditingTest, GenerateStarmapAsksFirstAndIsUndoneAsOneStep) {
    LoadSample();
    const std::string original = Saved();
    State().m_nSelection = 1;
    ui.yesNoAnswers = {true};
    Run(CommandId::RemoveAllRoutes);  // a change, so Generate asks
    const std::string changed = Saved();

    ui.yesNoAnswers = {false};
    Run(CommandId::GenerateStarmap);
    EXPECT_EQ(ui.questions.back(), "Generate a new starmap, discarding any unsaved changes?");
    EXPECT_EQ(Saved(), changed);

    ui.yesNoAnswers = {true};
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<StarmapGeneratorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("minStars")->setText("12");
        dialog->findChild<QLineEdit*>("maxStars")->setText("12");
        dialog->findChild<QPushButton*>("generateButton")->click();
    });
    Run(CommandId::GenerateStarmap);
    EXPECT_EQ(doc.systems.size(), 12u);
    EXPECT_EQ(State().m_nSelection, PICK_NONE);
    ExpectEverySystemInView("after Generate Starmap");
    Run(CommandId::Undo);
    EXPECT_EQ(Saved(), changed);
    Run(CommandId::Undo);
    EXPECT_EQ(Saved(), original);
    Run(CommandId::Redo);
    Run(CommandId::Redo);
    EXPECT_EQ(doc.systems.size(), 12u);
}

// Coordinates far beyond any map: typed into the System Editor (1e20 ly), or held by a file
// (infinity, which the editor refuses). The window draws what it can, the grid only where the
// eye can see, and keeps answering; what cannot be drawn is left out and the status bar says
// so, while the map keeps the value.
class HugeCoordinatesTest : public EditingTest {
protected:
    // A repaint that ends with a picture, and a view that still takes keys.
    void ExpectTheWindowRepaintsAndAnswers() {
        EXPECT_FALSE(frame->View()->grabFramebuffer().isNull());
        const float panBefore = State().m_fPanX;
        QTest::keyClick(frame->View(), Qt::Key_Left);
        EXPECT_NE(State().m_fPanX, panBefore) << "the view did not answer a key";
        EXPECT_FALSE(frame->View()->grabFramebuffer().isNull());
    }
    std::string StatusBarText() {
        auto* bar = frame->findChild<QStatusBar*>();
        return bar ? bar->currentMessage().toStdString() : "";
    }
};

TEST_F(HugeCoordinatesTest, TypedOrReadTheyDrawAndTheWindowAnswers) {
    LoadSample();
    State().m_settings.m_bGrid = true;
    State().m_nSelection = 0;
    const std::string name = doc.systems[0].stars[0].systemName;
    WhenModal([this](QWidget* modal) {
        auto* editor = qobject_cast<SystemEditor*>(modal);
        ASSERT_NE(editor, nullptr);
        editor->findChild<QLineEdit*>("x")->setText("100000000000000000000");
        editor->accept();
        // Never leave the modal dialog up: the test would hang instead of failing.
        if (editor->isVisible()) {
            ADD_FAILURE() << "the System Editor refused 1e20: " << ui.LastMessage();
            editor->reject();
        }
    });
    Run(CommandId::EditSelected);
    const auto edited = std::find_if(doc.systems.begin(), doc.systems.end(),
                                     [&](const auto& s) { return s.stars[0].systemName == name; });
    ASSERT_NE(edited, doc.systems.end());
    EXPECT_EQ(edited->stars[0].x, 1e20f) << "the map keeps the value typed";
    ExpectTheWindowRepaintsAndAnswers();
    EXPECT_EQ(StatusBarText(), "");

    edited->stars[0].x = std::numeric_limits<float>::infinity();
    doc.Changed();
    frame->View()->ResetAfterLoad();
    ExpectTheWindowRepaintsAndAnswers();
    EXPECT_EQ(StatusBarText().rfind("Not drawn: 1 system", 0), 0u)
        << "expected the status bar to say that one system is not drawn, saw \"" << StatusBarText()
        << "\"";
    // Back to a map that draws whole: the note goes.
    edited->stars[0].x = 1;
    doc.Changed();
    frame->View()->ResetAfterLoad();
    EXPECT_FALSE(frame->View()->grabFramebuffer().isNull());
    EXPECT_EQ(StatusBarText(), "");
}

// As a user with only a keyboard: Alt+E, A opens "&Add System"; a name and Enter add it;
// Ctrl+Z takes it away, Ctrl+Y brings it back, Ctrl+S saves it.
TEST_F(EditingTest, KeyboardOnlyAddUndoRedoSave) {
    bool typed = false;
    QTimer::singleShot(0, [&typed] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTimer::singleShot(0, [&typed] {
            auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            // Keys go to the focused field once the dialog's window is active.
            if (QTest::qWaitForWindowActive(editor)) {
                QTest::keyClicks(editor->focusWidget(), "Nova");
                QTest::keyClick(editor->focusWidget(), Qt::Key_Return);
                typed = true;
            }
            // Never leave the modal dialog up: the test would hang instead of failing.
            if (editor->isVisible()) {
                ADD_FAILURE() << "Enter did not close the System Editor";
                editor->reject();
            }
        });
        QTest::keyClick(menu, Qt::Key_A);
    });
    QTest::keyClick(frame.get(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed; }, 10000))
        << "the System Editor was not typed into within 10 s";
    ASSERT_EQ(doc.systems.size(), 1u);
    EXPECT_EQ(doc.systems[0].stars[0].systemName, "Nova");

    QTest::keyClick(frame->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(doc.systems.empty());
    QTest::keyClick(frame->View(), Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(doc.systems.size(), 1u);

    const fs::path path = folder / "nova.str";
    ui.fileAnswers = {path};
    QTest::keyClick(frame->View(), Qt::Key_S, Qt::ControlModifier);
    CTeskDoc reread;
    ASSERT_TRUE(ReadStarMap(reread, path).ok);
    ASSERT_EQ(reread.systems.size(), 1u);
    EXPECT_EQ(reread.systems[0].stars[0].systemName, "Nova");
}

TEST_F(EditingTest, RenameEntityRenamesEverySystemOfItAsOneStepThatUndoes) {
    Run(CommandId::RenameEntity);  // an empty map has no entity to rename
    EXPECT_EQ(ui.LastMessage(), kNoEntitiesMessage);

    LoadSample();
    doc.systems.push_back(MakeSystem("Gamma", 9));
    frame->View()->ResetAfterLoad();
    const char* entities[] = {"Humans", " humans", "Klingons"};
    for (int k = 0; k < 3; ++k) doc.systems[k].stars[0].controllingEntity = entities[k];
    const std::string before = Saved();
    State().m_nSelection = 1;  // the dialog opens on the selected system's entity
    ui.ClearRecords();
    bool answered = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<RenameEntityDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QComboBox*>("entity");
        auto* name = dialog->findChild<QLineEdit*>("newName");
        auto* note = dialog->findChild<QLabel*>("note");
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ASSERT_TRUE(list && name && note && ok);
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentText(), "Humans");
        EXPECT_EQ(name->text(), "Humans");
        name->setText("  ");
        ok->click();  // a blank name is refused and the dialog stays
        EXPECT_EQ(ui.LastMessage(), kBlankEntityNameMessage);
        EXPECT_TRUE(dialog->isVisible());
        name->setText(" klingons ");
        EXPECT_EQ(note->text(),
                  "\u201CKlingons\u201D is an entity already: its 1 system and the 2 systems of "
                  "\u201CHumans\u201D become one entity.");
        ok->click();
        answered = true;
    });
    Run(CommandId::RenameEntity);
    ASSERT_TRUE(answered);
    for (int k = 0; k < 3; ++k) {
        const std::string expected = k < 2 ? "klingons" : "Klingons";
        EXPECT_EQ(doc.systems[k].stars[0].controllingEntity, expected) << "system " << k;
    }
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->UndoMenuText(), "&Undo Rename Entity\tCtrl+Z");
    Run(CommandId::Undo);
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(frame->History().CanUndo());
}

// A colour no palette entry nor anything else of the map is drawn in.
constexpr Rgb kChosenColour = 0x10F0A0;

// Pixels of `image` within a step of `rgb`.
int PixelsOf(const QImage& image, Rgb rgb) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - static_cast<int>((rgb >> 16) & 0xFF)) <= 3 &&
                     std::abs(qGreen(p) - static_cast<int>((rgb >> 8) & 0xFF)) <= 3 &&
                     std::abs(qBlue(p) - static_cast<int>(rgb & 0xFF)) <= 3;
        }
    return count;
}

// Cancel, or OK on settings left as they were, is no step; OK on a new colour and reach is one
// step that the view draws at once, that undoes to the very same settings and that Save writes
// beside the map.
TEST_F(EditingTest, TerritoryColoursAreOneStepThatUndoesAndIsSavedBesideTheMap) {
    Run(CommandId::TerritoryColours);  // a map with no entity has no territories
    EXPECT_EQ(ui.LastMessage(), kNoTerritoriesMessage);

    LoadSample();
    doc.systems[0].stars[0].controllingEntity = "Humans";
    doc.systems[1].stars[0].controllingEntity = "Klingons";
    doc.territories.SetColour("Klingons", 0xFF8000);
    const TerritorySettings before = doc.territories;
    State().m_settings.m_b2DMap = true;
    State().m_settings.m_bGrid = false;
    State().m_settings.m_bTerritories = true;
    Run(CommandId::ZoomToFit);
    // Answers the dialog with OK or Cancel, after giving Humans the chosen colour and a reach
    // when `change`.
    const auto answer = [this](bool change, QDialogButtonBox::StandardButton button) {
        bool answered = false;
        WhenModal([&, change, button](QWidget* modal) {
            auto* dialog = qobject_cast<TerritoriesDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (change) {
                dialog->chooseColour = [](Rgb) { return std::optional<Rgb>(kChosenColour); };
                auto* list = dialog->findChild<QTreeWidget*>("entities");
                ASSERT_NE(list, nullptr);
                list->setCurrentItem(list->topLevelItem(0));
                ASSERT_EQ(list->currentItem()->text(0), "Humans");
                QTest::mouseClick(dialog->findChild<QPushButton*>("colour"), Qt::LeftButton);
                dialog->findChild<QLineEdit*>("reach")->setText("6");
            }
            dialog->findChild<QDialogButtonBox*>()->button(button)->click();
            // Never leave the modal dialog up: the test would hang instead of failing.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open: " << ui.LastMessage();
                dialog->reject();
            }
            answered = true;
        });
        Run(CommandId::TerritoryColours);
        EXPECT_TRUE(answered) << "no Territories dialog";
    };

    answer(true, QDialogButtonBox::Cancel);
    answer(false, QDialogButtonBox::Ok);
    EXPECT_EQ(FormatTerritorySettings(doc.territories), FormatTerritorySettings(before));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(frame->History().CanUndo());
    EXPECT_EQ(PixelsOf(frame->View()->grabFramebuffer(), kChosenColour), 0);

    answer(true, QDialogButtonBox::Ok);
    EXPECT_EQ(FormatTerritorySettings(doc.territories),
              "reach\t6\ncolour\t#FF8000\tKlingons\ncolour\t#10F0A0\tHumans\n");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->UndoMenuText(), "&Undo Territory Colours\tCtrl+Z");
    EXPECT_GT(PixelsOf(frame->View()->grabFramebuffer(), kChosenColour), 50)
        << "the view draws Humans' territory in the new colour";

    Run(CommandId::Undo);
    EXPECT_EQ(FormatTerritorySettings(doc.territories), FormatTerritorySettings(before));
    EXPECT_TRUE(doc.territories == before);
    EXPECT_FALSE(doc.IsModified());

    Run(CommandId::Redo);
    const fs::path path = folder / "coloured.str";
    ui.fileAnswers = {path};
    Run(CommandId::FileSave);
    EXPECT_FALSE(doc.IsModified());
    std::string saved;
    ASSERT_TRUE(ReadWholeFile(TerritoriesPathFor(path), saved).ok);
    EXPECT_NE(saved.find("colour\t#10F0A0\tHumans\n"), std::string::npos) << saved;
}

}  // namespace
}  // namespace orvane
