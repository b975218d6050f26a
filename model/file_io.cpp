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
    if (fs::is_directory(path, ec)) return FileResult::Failure(path, "read", "it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileResult::Failure(path, "open", std::strerror(errno));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return FileResult::Failure(path, "read", "its size is unknown");
    in.seekg(0, std::ios::beg);
    try {
        contents.resize(static_cast<std::size_t>(size));
    } catch (const std::exception&) {  // bad_alloc, or length_error beyond what a string holds
        return FileResult::Failure(path, "read", "there is not enough memory for it");
    }
    if (!in.read(contents.data(), size))
        return FileResult::Failure(path, "read", std::strerror(errno));
    return {};
}

// Writes beside the target and renames over it, so that a failed save never leaves a cut file.
FileResult WriteFileAtomically(const fs::path& path, std::string_view contents,
                               const FileProgress& progress) {
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string temp = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return FileResult::Failure(path, "write", std::strerror(errno));
    // mkstemp creates the file private; give it the usual permissions of a document.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    // Written in pieces, so that whoever watches the progress hears of it now and then.
    constexpr std::size_t kPiece = 1024 * 1024;
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::min(left, kPiece));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return FileResult::Failure(path, "write", std::strerror(err));
        }
        data += n;
        left -= static_cast<std::size_t>(n);
        if (progress && !progress(contents.size() - left, contents.size())) {
            ::close(fd);
            ::unlink(temp.c_str());
            return FileResult::Cancelled();
        }
    }
    // Close whether or not fsync succeeded, so that a failed save never leaks the descriptor.
    int err = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return FileResult::Failure(path, "write", std::strerror(err));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return FileResult::Failure(path, "write", std::strerror(err));
    }
    return {};
}

}  // namespace orvane
