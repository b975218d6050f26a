#pragma once

// The menu and the accelerator keys of the main window as data: which text or key runs which
// handler of CMainFrame, and which display flag gives a menu item its check mark. The handlers
// themselves are in main_frame_commands.cpp.

#include <QKeySequence>
#include <string>
#include <vector>

#include "model/settings_files.h"
#include "view/view_state.h"

namespace orvane {

// The command numbers of the menu and the accelerator keys. The numbers are those of the
// menu's resource; several keys have numbers of their own that run a menu item's handler.
enum class CommandId : int {
    Separator = 0,
    // Menu items
    FileNew = 32790,
    FileOpen = 32788,
    FileSave = 32787,
    Print = 57607,
    PrintPreview = 57609,
    PrintSettings = 32879,
    GenerateStarmap = 32873,
    ImportStars = 32895,
    ExportSystems = 32896,
    ExportBodies = 32897,
    ExportPoster = 32900,
    RunScript = 32901,
    Exit = 57665,
    Undo = 57643,
    Redo = 57644,
    Copy = 57634,
    Paste = 57637,
    AddRandomSystem = 32827,
    AddSystem = 32779,
    AddOutstation = 32822,
    EditSelected = 32781,
    RemoveSelected = 32780,
    AddRoutes = 32871,
    RemoveAllRoutes = 32875,
    RenameEntity = 32910,
    Textures = 32816,
    Animation = 32798,
    DrawRings = 32819,
    AsteroidRocks = 32820,
    Grid = 32821,
    LargeGridSquares = 32860,
    Overview = 32828,
    CentricView = 32837,
    Map2D = 32883,
    HighQuality = 32882,
    BlackAndWhite = 32886,
    Text = 32838,
    TextSize = 32876,
    LabelAll = 32884,
    DisplayRoutes = 32872,
    DisplayRouteText = 32877,
    ViewZAxis = 32885,
    DeclutterLabels = 32898,
    ZoomToFit = 32899,
    Territories = 32911,
    TerritoryColours = 32912,
    EnterSystem = 32845,
    EnterOrbit = 32846,
    LeaveOrbit = 32847,
    LeaveSystem = 32848,
    MoveLeft = 32791,
    MoveRight = 32792,
    MoveUp = 32793,
    MoveDown = 32794,
    ZoomIn = 32795,
    ZoomInFast = 32808,
    ZoomOut = 32796,
    ZoomOutFast = 32809,
    DefaultView = 32797,
    FitInView = 32857,
    DefinedView = 32861,
    Search = 32813,
    Guide = 32824,
    SoundFX = 32823,
    GasGiantScale = 32864,
    Autosave = 32890,
    HelpContents = 32826,
    About = 57664,
    // Accelerator keys
    KeyMoveLeft = 32774,
    KeyMoveRight = 32775,
    KeyMoveUp = 32771,
    KeyMoveDown = 32772,
    KeyMoveLeftFast = 32831,
    KeyMoveRightFast = 32832,
    KeyMoveUpFast = 32829,
    KeyMoveDownFast = 32830,
    KeyZoomIn = 32776,
    KeyZoomOut = 32777,
    KeypadZoomIn = 32815,
    KeypadZoomOut = 32814,
    KeyZoomInFast = 32817,
    KeyZoomOutFast = 32818,
    KeyTurnLeft = 32867,
    KeyTurnRight = 32866,
    KeyTiltUp = 32868,
    KeyTiltDown = 32869,
    KeyDefaultView = 32773,
    KeyAnimation = 32778,
    KeyGrid = 32835,
    KeyOverview = 32833,
    KeyTextures = 32834,
    KeyDrawRings = 32836,
    KeyHelpContents = 32840,
    StandardNew = 57600,
    StandardOpen = 57601,
    StandardSave = 57603,
    NextPane = 57680,
    PreviousPane = 57681,
};

class CMainFrame;
struct Command;

using CommandHandler = void (CMainFrame::*)(const Command&);

struct Command {
    CommandId id = CommandId::Separator;
    const char* text = nullptr;        // menu text ("&Grid (G)"); keys only when empty
    CommandHandler handler = nullptr;  // nullptr: shown but always greyed
    // The view operation the handler runs, for the movement, zoom and toggle commands.
    void (ViewState::*viewOperation)() = nullptr;
    // The display flag the command switches; its menu item carries a check mark while the
    // flag is set (while it is clear when `checkedWhenOff`).
    bool DisplaySettings::*flag = nullptr;
    bool checkedWhenOff = false;
    // Commands whose text and state follow the document (Undo, Redo): asked each time the
    // menu opens.
    std::string (CMainFrame::*dynamicText)() const = nullptr;
    bool (CMainFrame::*isEnabled)() const = nullptr;
    // The title of the submenu the item sits in; adjacent items with one title share it.
    const char* submenu = nullptr;

    bool IsSeparator() const { return id == CommandId::Separator; }
};

struct Menu {
    const char* title;
    std::vector<Command> items;
};

struct Accelerator {
    QKeySequence keys;
    Command command;
};

// The menu bar, left to right, each menu's items top to bottom.
const std::vector<Menu>& MenuTable();
// Every accelerator key; several keys may run the same command.
const std::vector<Accelerator>& AcceleratorTable();

}  // namespace orvane
