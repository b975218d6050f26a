#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"

namespace orvane {

// Something wrong found in a file's content; reading goes on where it can.
struct FileProblem {
    int line = 0;  // 1-based
    std::string reason;
};

// Outcome of reading or writing one file. When `ok` is false nothing was changed and `error`
// says which file and why, or `cancelled` says the user stopped it (there is nothing to tell);
// `problems` lists malformed content met while reading.
struct FileResult {
    bool ok = true;
    bool cancelled = false;
    std::string error;
    std::vector<FileProblem> problems;

    static FileResult Failure(const std::filesystem::path& path, std::string_view what,
                              std::string_view reason);
    static FileResult Cancelled();
};

// Told how much of a long read or write is done, out of `total`; returns false to stop it.
using FileProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Body indexes above this are refused: a gap up to them would be filled with empty bodies.
inline constexpr int kMaxBodyIndex = 9999;

// What the records of a map may cost, in bytes of memory per byte of its file, plus a little
// for any file. A saved system takes some 200 bytes of its file and 2.8 KB of records, a body
// some 400 bytes and 712 bytes of records, so a real map stays far below this; only a file that
// asks for records it does not hold (a body index far beyond its lines, thousands of systems of
// empty lines) reaches it. With the growth of the lists that hold them, reading then peaks
// below 64 bytes of memory per byte of the file.
inline constexpr std::uintmax_t kRecordBytesPerFileByte = 32;
inline constexpr std::uintmax_t kRecordBytesForAnyFile = 32 * 1024;

// A file kept beside a map: the map's file name with its extension replaced by `extension`, or
// "." and `extension` appended when the name has none (or already ends in it).
std::filesystem::path BesideMap(const std::filesystem::path& mapPath, std::string_view extension);
// The routes file beside a map: the map's file name with its extension replaced by "rts", or
// ".rts" appended when the name has no extension (or already ends in ".rts").
std::filesystem::path RoutesPathFor(const std::filesystem::path& mapPath);
// Where older versions kept the routes: the whole path cut after its first '.', plus "rts".
// Read when there is no routes file beside the map; never written.
std::filesystem::path LegacyRoutesPathFor(const std::filesystem::path& mapPath);

// The star map text of the document's systems, in array order, with CR LF line ends.
std::string FormatStarMap(const std::vector<CStarSystem>& systems);
// The routes text, one line per route.
std::string FormatRoutes(const std::vector<CRoute>& routes);

// Parses star map text (LF or CR LF line ends). Each system is placed as it is read, so the
// result is in display-name order with its bodies sorted. Malformed content is added to
// `problems` with its line number; nothing is read past a line's end. The records never cost
// more than a fixed multiple of the text's size: a body index whose gap of empty bodies the
// text could not pay for is skipped and reported, and so are systems beyond that budget.
std::vector<CStarSystem> ParseStarMap(std::string_view text, std::vector<FileProblem>& problems);
std::vector<CRoute> ParseRoutes(std::string_view text, std::vector<FileProblem>& problems);

// Replaces the document's systems and routes with the map at `path` and the routes beside it.
// The file is read line by line through a small buffer, so its size is limited only by the
// memory its records need. When the map cannot be read, or memory runs out while it is read,
// the document is left as it was. A missing routes file means no routes; one that exists but
// cannot be read is a problem of line 0. `progress` hears the bytes read of the file's size
// after each piece read; when it stops the read, the result is cancelled and the document is
// left as it was.
FileResult ReadStarMap(CTeskDoc& doc, const std::filesystem::path& path,
                       const FileProgress& progress = {});
// Replaces the document's routes with those of the routes file beside `mapPath`.
FileResult ReadRoutes(CTeskDoc& doc, const std::filesystem::path& mapPath);

// Writes the map to `path` atomically, then its routes (WriteRoutes). The document is not
// changed; on failure the old file is left intact. The text is written in pieces as it is made;
// `progress` hears the systems written of all after each piece. When it stops the write, the
// result is cancelled, the old file and routes stay as they were and no temporary file is left.
FileResult WriteStarMap(const CTeskDoc& doc, const std::filesystem::path& path,
                        const FileProgress& progress = {});
// Writes the routes file beside `mapPath`, or removes an old one when there are no routes,
// so that routes the user deleted stay deleted (one that cannot be read is left alone).
FileResult WriteRoutes(const CTeskDoc& doc, const std::filesystem::path& mapPath);

// Whole-file helpers shared by every file this program keeps.
FileResult ReadWholeFile(const std::filesystem::path& path, std::string& contents);
// Writes `contents` through an AtomicFile: the old file stays intact unless all was written.
FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// A file written beside its target in pieces and renamed over it once complete, so that a
// failed or stopped save never leaves a cut file. Dropped before Commit, it deletes what it
// wrote. The disk starts on each piece as it is appended, so that little is left to wait for
// when the file is committed.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path path) : m_path(std::move(path)) {}
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    FileResult Open();
    FileResult Append(std::string_view bytes);
    // Flushes the file to the disk and puts it in the target's place.
    FileResult Commit();

private:
    FileResult Fail(int err);

    std::filesystem::path m_path;
    std::string m_temp;
    int m_fd = -1;
    std::uint64_t m_written = 0;
};

}  // namespace orvane
