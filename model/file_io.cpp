/*
 * Reads a whole file into a string, and writes a file through a temporary beside it that is
 * renamed over the target only after its bytes are flushed and closed, so the target keeps its old
 * contents unless the save completes. FileResult carries ok, a cancelled flag and a message built
 * from the action, the path and the reason. AtomicFile is used as Open, any number of Appends,
 * then Commit. A failure at any step, or destruction before Commit, closes the descriptor and
 * unlinks the temporary.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

#include "model/star_map_file.h"

namespace orvane {

namespace fs = std::filesystem;

// E.g. what "write" and path a/map.txt give: Cannot write "a/map.txt": followed by the reason.
FileResult FileResult::Failure(const fs::path& path, std::string_view what,
                               std::string_view reason) {
    FileResult result;
    result.ok = false;
    result.error =
        "Cannot " + std::string(what) + " \"" + path.string() + "\": " + std::string(reason);
    return result;
}

FileResult FileResult::Cancelled() {
    FileResult result;
    result.ok = false;
    result.cancelled = true;
    return result;
}

FileResult ReadWholeFile(const fs::path& path, std::string& contents) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing when the check fails, e.g. for a
    // missing file, leaving the open below to report why.
    if (fs::is_directory(path, ec)) return FileResult::Failure(path, "read", "it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileResult::Failure(path, "open", std::strerror(errno));
    // The size is found by seeking to the end; tellg gives -1 when that fails, which the next line
    // rejects.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return FileResult::Failure(path, "read", "its size is unknown");
    in.seekg(0, std::ios::beg);
    try {
        // Sized first so that read fills the string's own storage in one call.
        contents.resize(static_cast<std::size_t>(size));
    } catch (const std::exception&) {  // bad_alloc, or length_error beyond what a string holds
        return FileResult::Failure(path, "read", "there is not enough memory for it");
    }
    if (!in.read(contents.data(), size))
        return FileResult::Failure(path, "read", std::strerror(errno));
    return {};
}

FileResult WriteFileAtomically(const fs::path& path, std::string_view contents) {
    AtomicFile file(path);
    FileResult result = file.Open();
    if (result.ok) result = file.Append(contents);
    if (result.ok) result = file.Commit();
    return result;
}

AtomicFile::~AtomicFile() {
    if (m_fd >= 0) ::close(m_fd);
    // Destroyed without a successful Commit, the temporary is removed and the target is left
    // untouched.
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
}

FileResult AtomicFile::Fail(int err) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    // Cleared so the destructor does not unlink the name a second time.
    m_temp.clear();
    return FileResult::Failure(m_path, "write", std::strerror(err));
}

FileResult AtomicFile::Open() {
    // A bare file name has an empty parent, so the temporary goes in the current folder; beside
    // the target, rename stays within one file system.
    const fs::path dir = m_path.parent_path().empty() ? fs::path(".") : m_path.parent_path();
    // E.g. maps/home.map gives maps/.home.map.XXXXXX; mkstemp rewrites the X's in place, hence the
    // writable data().
    std::string temp = (dir / ("." + m_path.filename().string() + ".XXXXXX")).string();
    m_fd = mkstemp(temp.data());
    if (m_fd < 0) return Fail(errno);
    m_temp = std::move(temp);
    // mkstemp creates the file private; give it the usual permissions of a document.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(m_fd, 0666 & ~mask);
    return {};
}

FileResult AtomicFile::Append(std::string_view bytes) {
    // Where this call's bytes begin, for the range hint below.
    const std::uint64_t start = m_written;
    while (!bytes.empty()) {
        // write may take fewer bytes than asked; the loop resumes after them and retries on EINTR.
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        m_written += static_cast<std::uint64_t>(n);
    }
#ifdef __linux__
    // Only a hint that the disk may begin; Commit's fsync is what makes the file safe.
    ::sync_file_range(m_fd, static_cast<off_t>(start), static_cast<off_t>(m_written - start),
                      SYNC_FILE_RANGE_WRITE);
#endif
    return {};
}

FileResult AtomicFile::Commit() {
    // Close whether or not fsync succeeded, so that a failed save never leaks the descriptor.
    int err = ::fsync(m_fd) == 0 ? 0 : errno;
    // An error from close is reported too, but only when fsync succeeded, so the first error wins.
    if (::close(m_fd) != 0 && err == 0) err = errno;
    m_fd = -1;
    // Renamed only once the bytes are flushed and the descriptor closed.
    if (err == 0 && std::rename(m_temp.c_str(), m_path.c_str()) != 0) err = errno;
    if (err != 0) return Fail(err);
    // After the rename the temporary no longer exists, so the destructor has nothing to unlink.
    m_temp.clear();
    return {};
}

}  // namespace orvane
