#pragma once

// What the program keeps besides the fixed-layout settings files: the recent-file list, the
// autosave interval and whether labels are decluttered, in "orvane.conf" (an ini file) in the
// working folder, so that a portable folder keeps them too.

#include <QDialog>
#include <filesystem>
#include <vector>

#include "model/settings_files.h"

class QSpinBox;

namespace orvane {

inline constexpr int kRecentFileCount = 4;
inline constexpr int kDefaultAutosaveSeconds = 120;
inline constexpr const char* kPreferencesFileName = "orvane.conf";

// Puts `path` first in `list`, removing an older entry of the same file, and keeps at most
// kRecentFileCount entries.
void AddRecentFile(std::vector<std::filesystem::path>& list, const std::filesystem::path& path);

class Preferences {
public:
    explicit Preferences(std::filesystem::path workingFolder);

    // Read from the file each time, so that two running programs do not undo each other's list.
    std::vector<std::filesystem::path> RecentFiles() const;
    void SetRecentFiles(const std::vector<std::filesystem::path>& list) const;
    // Seconds between autosaves; 0 = off.
    int AutosaveSeconds() const;
    void SetAutosaveSeconds(int seconds) const;
    // The view's switches kept here, since the settings files' lines are fixed: whether the
    // map's labels are placed apart ("Declutter Labels") and whether territories are drawn
    // ("Territories"). Each is on unless turned off.
    void ReadKeptSwitches(DisplaySettings& settings) const;
    // Keeps one of those switches; a switch kept elsewhere is left to its own file.
    void KeepSwitch(bool DisplaySettings::*flag, bool on) const;

private:
    std::filesystem::path m_file;
};

// "Autosave every N minutes": a spin box of whole minutes, 0 = off.
class AutosaveDialog : public QDialog {
    Q_OBJECT
public:
    AutosaveDialog(int seconds, QWidget* parent = nullptr);
    int Seconds() const;

private:
    QSpinBox* m_pMinutes = nullptr;
};

}  // namespace orvane
