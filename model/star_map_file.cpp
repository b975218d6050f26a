// Reading a star map and its routes, from a text or from a file with its progress told.

#include "model/star_map_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "model/star_map_reader.h"
#include "model/text_fields.h"

namespace orvane {

namespace {

// Loads go through here: when memory runs out while the records are built, the load fails
// with a message and the caller's document is left as it was.
template <class Load>
FileResult LoadOrFail(const std::filesystem::path& path, Load&& load) {
    try {
        return load();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return FileResult::Failure(path, "open", "there is not enough memory for this map");
}

// Hands out a file's lines, telling `progress` the bytes read of the file's size after each
// piece read; when it stops the read, the lines end there.
class ProgressLineReader {
public:
    ProgressLineReader(FileLineReader& lines, const FileProgress& progress)
        : m_lines(lines), m_progress(progress) {}

    bool Next(std::string_view& line) {
        if (!m_cancelled && m_lines.Next(line)) {
            if (!m_progress || m_lines.BytesRead() == m_told) return true;
            m_told = m_lines.BytesRead();
            const std::uintmax_t size = m_lines.SizeBytes();
            m_cancelled = !m_progress(std::min(m_told, size), size);
            if (!m_cancelled) return true;
        }
        line = {};
        return false;
    }
    int LineNumber() const { return m_lines.LineNumber(); }
    std::uintmax_t SizeBytes() const { return m_lines.SizeBytes(); }
    bool Cancelled() const { return m_cancelled; }

private:
    FileLineReader& m_lines;
    const FileProgress& m_progress;
    std::uintmax_t m_told = 0;  // bytes read, as last told
    bool m_cancelled = false;
};

}  // namespace

std::vector<CStarSystem> ParseStarMap(std::string_view text, std::vector<FileProblem>& problems) {
    LineReader lines(text);
    SystemPlacer placer;
    MapReader<LineReader>(lines, problems).Read(placer);
    return placer.Take();
}

std::vector<CRoute> ParseRoutes(std::string_view text, std::vector<FileProblem>& problems) {
    LineReader lines(text);
    return ReadRouteLines(lines, problems);
}

std::filesystem::path RoutesPathFor(const std::filesystem::path& mapPath) {
    const std::string name = mapPath.filename().string();
    const std::size_t dot = name.rfind('.');
    std::string routesName;
    if (dot == std::string::npos || name.compare(dot + 1, std::string::npos, "rts") == 0)
        routesName = name + ".rts";
    else
        routesName = name.substr(0, dot + 1) + "rts";
    return mapPath.parent_path() / routesName;
}

std::filesystem::path LegacyRoutesPathFor(const std::filesystem::path& mapPath) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(mapPath, ec);
    if (ec) full = mapPath;
    const std::string whole = full.lexically_normal().string();
    const std::size_t dot = whole.find('.');
    return dot == std::string::npos ? std::filesystem::path("rts")
                                    : std::filesystem::path(whole.substr(0, dot + 1) + "rts");
}

namespace {

// The routes beside the map, or where older versions kept them when there is no file beside
// it. A routes file that exists but cannot be read is a problem (line 0), not "no routes".
std::vector<CRoute> ReadRoutesOf(const std::filesystem::path& mapPath,
                                 std::vector<FileProblem>& problems) {
    std::error_code ec;
    std::filesystem::path routesPath = RoutesPathFor(mapPath);
    if (!std::filesystem::exists(routesPath, ec)) {
        routesPath = LegacyRoutesPathFor(mapPath);
        if (!std::filesystem::exists(routesPath, ec)) return {};
    }
    FileLineReader lines;
    FileResult opened;
    if (!lines.Open(routesPath, opened)) {
        AddProblem(problems, 0, opened.error + "; the map has no routes until it can be read");
        return {};
    }
    std::vector<FileProblem> routeProblems;
    std::vector<CRoute> routes = ReadRouteLines(lines, routeProblems);
    const std::string name = routesPath.filename().string();
    for (FileProblem& p : routeProblems)
        AddProblem(problems, p.line, name + ": " + std::move(p.reason));
    if (lines.Error())
        AddProblem(problems, lines.LineNumber(),
                   name + ": " + std::strerror(lines.Error()) +
                       "; the routes after this line are not read");
    return routes;
}

}  // namespace

FileResult ReadStarMap(CTeskDoc& doc, const std::filesystem::path& path,
                       const FileProgress& progress) {
    return LoadOrFail(path, [&] {
        FileLineReader file;
        FileResult result;
        if (!file.Open(path, result)) return result;
        ProgressLineReader lines(file, progress);
        SystemPlacer placer;
        MapReader<ProgressLineReader>(lines, result.problems).Read(placer);
        if (lines.Cancelled()) return FileResult::Cancelled();
        if (file.Error()) return FileResult::Failure(path, "read", std::strerror(file.Error()));
        std::vector<CStarSystem> systems = placer.Take();
        std::vector<CRoute> routes = ReadRoutesOf(path, result.problems);
        doc.systems = std::move(systems);
        doc.routes = std::move(routes);
        return result;
    });
}

FileResult ReadRoutes(CTeskDoc& doc, const std::filesystem::path& mapPath) {
    return LoadOrFail(RoutesPathFor(mapPath), [&] {
        FileResult result;
        doc.routes = ReadRoutesOf(mapPath, result.problems);
        return result;
    });
}

}  // namespace orvane
