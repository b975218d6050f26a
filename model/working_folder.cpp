/*
 * Chooses and prepares the working folder. ResolveWorkingFolder tries the --workdir folder first,
 * then a current directory that holds the settings file, then the per-user folder. It fills the
 * folder it picks with the default files that folder lacks, through CopyMissingDefaults or
 * AddMissingCivPrototype. Both copy with ReadWholeFile and WriteFileAtomically, and both record
 * each failed copy as a problem instead of failing. DefaultPerUserFolder and FindDefaultFolders
 * supply the per-user and defaults paths of the request from the environment and from the
 * program's own location. SampleMapFile looks for the sample map one level above the settings
 * defaults.
 */
#include "model/working_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "model/settings_files.h"

namespace orvane {

namespace fs = std::filesystem;

FileResult CopyMissingDefaults(const fs::path& defaultsDir, const fs::path& folder) {
    std::error_code ec;
    fs::recursive_directory_iterator it(defaultsDir, ec);
    if (ec) return FileResult::Failure(defaultsDir, "read the defaults folder", ec.message());
    FileResult result;
    auto problem = [&](const FileResult& failed) { result.problems.push_back({0, failed.error}); };
    // The loop stops as soon as advancing the iterator sets `ec`; that error is reported after the
    // loop, so the files already copied stay copied.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path target = folder / it->path().lexically_relative(defaultsDir);
        std::error_code step;
        if (it->is_directory(step)) {
            fs::create_directories(target, step);
            if (step) problem(FileResult::Failure(target, "make", step.message()));
            continue;
        }
        // symlink_status makes a dangling link at the target count as existing, so a link the user
        // placed there is never replaced by a copy.
        if (!it->is_regular_file(step) || fs::exists(fs::symlink_status(target, step))) continue;
        std::string contents;
        FileResult copied = ReadWholeFile(it->path(), contents);
        if (copied.ok) copied = WriteFileAtomically(target, contents);
        if (!copied.ok) problem(copied);
    }
    if (ec) problem(FileResult::Failure(defaultsDir, "read the defaults folder", ec.message()));
    return result;
}

namespace {

// A folder the user chose keeps its own files, but gets the default civilization prototype
// when it has none, so that "Saved Civ." always has something to read.
FileResult AddMissingCivPrototype(const fs::path& defaultsDir, const fs::path& folder) {
    FileResult result;
    std::error_code ec;
    const fs::path target = folder / kCivPrototypeFileName;
    // Any existing entry at the target, whatever its kind, leaves the folder as it is and returns
    // a result without problems.
    if (fs::exists(fs::symlink_status(target, ec))) return result;
    std::string contents;
    FileResult copied = ReadWholeFile(defaultsDir / kCivPrototypeFileName, contents);
    if (copied.ok) copied = WriteFileAtomically(target, contents);
    if (!copied.ok) result.problems.push_back({0, copied.error});
    return result;
}

}  // namespace

FileResult ResolveWorkingFolder(const WorkingFolderRequest& request, WorkingFolder& folder) {
    std::error_code ec;
    if (request.workdirOption) {
        // Because path operator/ replaces the left side with an absolute right side, an absolute
        // --workdir ignores currentDir.
        const fs::path dir = fs::absolute(request.currentDir / *request.workdirOption, ec);
        // A folder named for the first time is made, as a new working folder would be.
        if (!ec) fs::create_directories(dir, ec);
        // is_directory clears `ec` on success. So when the path exists but is not a folder, `ec`
        // is empty and the fixed message is chosen.
        if (ec || !fs::is_directory(dir, ec))
            return FileResult::Failure(*request.workdirOption, "use the working folder",
                                       ec ? ec.message() : "a file of that name is in the way");
        folder = {dir.lexically_normal(), WorkingFolder::Source::Option};
        return AddMissingCivPrototype(request.defaultsDir, folder.path);
    }
    // A settings file in the current directory marks that directory as a portable working folder.
    if (fs::is_regular_file(request.currentDir / kSettingsFileName, ec)) {
        folder = {fs::absolute(request.currentDir, ec).lexically_normal(),
                  WorkingFolder::Source::Current};
        return AddMissingCivPrototype(request.defaultsDir, folder.path);
    }
    // An empty or relative per-user path would resolve against the current directory, so it is
    // rejected before anything is created.
    if (request.perUserDir.empty() || !request.perUserDir.is_absolute())
        return FileResult::Failure(request.perUserDir, "use the per-user folder",
                                   "no absolute per-user folder is known (is HOME set?)");
    fs::create_directories(request.perUserDir, ec);
    if (ec || !fs::is_directory(request.perUserDir, ec))
        return FileResult::Failure(request.perUserDir, "make the per-user folder",
                                   ec ? ec.message() : "a file of that name is in the way");
    FileResult result = CopyMissingDefaults(request.defaultsDir, request.perUserDir);
    // A failure here only means the defaults folder could not be read. It is turned into a
    // problem, and the per-user folder is still chosen.
    if (!result.ok) {
        // The folder is usable without the defaults: the settings files are recreated when read.
        result.problems.push_back({0, result.error});
        result.ok = true;
        result.error.clear();
    }
    folder = {request.perUserDir.lexically_normal(), WorkingFolder::Source::PerUser};
    return result;
}

// Each variable is used only when it is set and absolute. For example, XDG_DATA_HOME="data" with
// HOME="/home/u" gives "/home/u/.local/share/orvane".
fs::path DefaultPerUserFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "orvane";
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local/share/orvane";
    return {};
}

fs::path DefaultPerUserFolder() {
    return DefaultPerUserFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

DefaultFolders FindDefaultFolders(const fs::path& programDir) {
    // ORVANE_BIN_TO_DEFAULTS is the relative path from the program's folder to the installed
    // defaults. An installed tree is recognised by the settings file found there, and then the
    // same folder serves as both the settings and the generated folder.
    const fs::path installed = (programDir / ORVANE_BIN_TO_DEFAULTS).lexically_normal();
    std::error_code ec;
    if (!programDir.empty() && fs::is_regular_file(installed / kSettingsFileName, ec))
        return {installed, installed};
    return {ORVANE_DEFAULTS_DIR, ORVANE_GENERATED_RES_DIR};
}

DefaultFolders FindDefaultFolders() {
    std::error_code ec;
    // On Linux, /proc/self/exe links to the running program. When reading that link fails, an
    // empty path makes the build-tree folders the answer.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return FindDefaultFolders(ec ? fs::path() : program.parent_path());
}

fs::path SampleMapFile(const DefaultFolders& defaults) {
    // "<settings>/../maps/sample.str" is normalised, so the defaults folder need not contain the
    // maps folder itself.
    const fs::path sample = (defaults.settings / ".." / "maps" / "sample.str").lexically_normal();
    std::error_code ec;
    return fs::is_regular_file(sample, ec) ? sample : fs::path();
}

}  // namespace orvane
