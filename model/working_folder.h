#pragma once

// The one folder from which the settings and prototype files, textures and sounds are read by
// their bare names.

#include <filesystem>
#include <optional>
#include <string_view>

#include "model/star_map_file.h"

namespace orvane {

struct WorkingFolder {
    enum class Source {
        Option,   // named with --workdir
        Current,  // the current directory, which holds "setting.ini" (a portable folder)
        PerUser,  // the per-user folder, filled with the installed defaults
    };
    std::filesystem::path path;  // absolute
    Source source = Source::PerUser;

    // A bare file name ("mars.bmp") in this folder.
    std::filesystem::path File(std::string_view name) const { return path / name; }
};

struct WorkingFolderRequest {
    std::optional<std::filesystem::path> workdirOption;  // --workdir DIR, relative to currentDir
    std::filesystem::path currentDir;
    std::filesystem::path perUserDir;   // see DefaultPerUserFolder
    std::filesystem::path defaultsDir;  // see FindDefaultFolders
};

// Picks the working folder: the --workdir folder when given (it must exist), else the current
// directory when it holds "setting.ini", else the per-user folder, which is made when missing
// and given a copy of every default file it lacks (the user's own files are never replaced).
// The first two get only the default "civ.ini" when they lack it. Fails only when no usable folder results; defaults that could not
// be copied are listed in `problems`, as the files they lack are recreated or reported when
// read.
FileResult ResolveWorkingFolder(const WorkingFolderRequest& request, WorkingFolder& folder);

// Copies every file under `defaultsDir` that `folder` lacks, sub-folders included. Each copy
// is written atomically, so an interrupted first run never leaves a cut file behind.
FileResult CopyMissingDefaults(const std::filesystem::path& defaultsDir,
                               const std::filesystem::path& folder);

// $XDG_DATA_HOME/orvane, or ~/.local/share/orvane when XDG_DATA_HOME is unset or not absolute;
// empty when neither gives an absolute folder.
std::filesystem::path DefaultPerUserFolder(const char* xdgDataHome, const char* home);
// The same from this process's environment.
std::filesystem::path DefaultPerUserFolder();

// Where the default files are: the settings and prototype files, and the sounds and textures
// made at build time.
struct DefaultFolders {
    std::filesystem::path settings;
    std::filesystem::path generated;
};

// An installed program keeps all its defaults in one folder under the prefix, found from the
// program's own folder (so an installed tree still works after it was moved, or when it was
// installed under another prefix than the one it was built for). A program that has no such
// folder beside it runs from the build tree and uses the sources' and the build's folders.
DefaultFolders FindDefaultFolders(const std::filesystem::path& programDir);
// The same for the running program.
DefaultFolders FindDefaultFolders();

// The sample map shipped beside the defaults ("maps/sample.str" next to the settings folder,
// installed or in the sources); empty when there is none. A first start opens it.
std::filesystem::path SampleMapFile(const DefaultFolders& defaults);

}  // namespace orvane
