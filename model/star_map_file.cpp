// Reading a star map and its routes, from a text or from a file with its progress told.

#include "model/star_map_file.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "model/star_map_reader.h"
#include "model/territories.h"
#include "model/text_fields.h"
#include "model/two_piece_load.h"

namespace orvane {

namespace {

// Loads go through here: when memory runs out while the records are built, the load fails
// with a message and the caller's document is left as it was.
template <class Load>
FileResult LoadOrFail(const std::filesystem::path& path, Load&& load) {
    // Only bad_alloc and length_error are caught; any other exception reaches the caller. The
    // loads move their records into the document only after everything is built, so an exception
    // thrown before that leaves the document unchanged.
    try {
        return load();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return FileResult::Failure(path, "open", "there is not enough memory for this map");
}

}  // namespace

// The placer receives the systems as MapReader reads them, and Take hands over the list it has
// built.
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

// Only the file name is searched, so dots in folder names do not matter. For example, "map.tsk"
// gives "map.rts", "map" gives "map.rts", and "map.rts" gives "map.rts.rts", so the routes file
// never takes the map's own name.
std::filesystem::path BesideMap(const std::filesystem::path& mapPath, std::string_view extension) {
    const std::string name = mapPath.filename().string();
    const std::size_t dot = name.rfind('.');
    std::string besideName;
    if (dot == std::string::npos || name.compare(dot + 1, std::string::npos, extension) == 0)
        besideName = name + "." + std::string(extension);
    else
        besideName = name.substr(0, dot + 1) + std::string(extension);
    return mapPath.parent_path() / besideName;
}

std::filesystem::path RoutesPathFor(const std::filesystem::path& mapPath) {
    return BesideMap(mapPath, "rts");
}

std::filesystem::path LegacyRoutesPathFor(const std::filesystem::path& mapPath) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(mapPath, ec);
    // When no absolute path can be made, the given path is used as it is.
    if (ec) full = mapPath;
    const std::string whole = full.lexically_normal().string();
    // This is the first '.' of the whole normalized path, so a dot in a folder name cuts there:
    // "/a.b/map.tsk" gives "/a.rts". A path with no dot gives the relative path "rts".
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
    // An error from exists counts as no file, so the legacy path is tried next, and then no routes
    // are returned.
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
    // Each route problem is prefixed with the routes file's name so that it is not taken for a
    // line of the map.
    for (FileProblem& p : routeProblems)
        AddProblem(problems, p.line, name + ": " + std::move(p.reason));
    // A read error part way keeps the routes read before it and reports the line number reached.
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
        std::vector<CStarSystem> systems;
        // A failed or cancelled systems load returns before the routes or territories are read and
        // before the document is touched.
        FileResult result = LoadSystems(path, progress, systems);
        if (!result.ok) return result;
        std::vector<CRoute> routes = ReadRoutesOf(path, result.problems);
        TerritorySettings territories;
        // Territory settings that cannot be read are only a problem, so the map still loads.
        const FileResult territoriesRead = ReadTerritorySettings(path, territories);
        if (!territoriesRead.ok)
            result.problems.push_back(
                {0, territoriesRead.error + "; the territories take their own colours until it can be read"});
        result.problems.insert(result.problems.end(), territoriesRead.problems.begin(),
                               territoriesRead.problems.end());
        // The document is replaced only here, after all three parts have been read, and Changed is
        // called after the replacement.
        doc.systems = std::move(systems);
        doc.routes = std::move(routes);
        doc.territories = std::move(territories);
        doc.Changed();
        return result;
    });
}

FileResult ReadRoutes(CTeskDoc& doc, const std::filesystem::path& mapPath) {
    // A failure message names the routes file beside the map, even when the legacy path was the
    // one read.
    return LoadOrFail(RoutesPathFor(mapPath), [&] {
        FileResult result;
        doc.routes = ReadRoutesOf(mapPath, result.problems);
        doc.Changed();
        return result;
    });
}

}  // namespace orvane
