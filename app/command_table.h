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

class CMainFrame;
struct Command;

using CommandHandler = void (CMainFrame::*)(const Command&);

struct Command {
    int id = 0;                        // the command number; 0 marks a menu separator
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

    bool IsSeparator() const { return id == 0; }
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
