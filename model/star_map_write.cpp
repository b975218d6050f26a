// Saving a star map and its routes: atomically, the old files left intact on failure.

#include "model/background_save.h"
#include "model/star_map_file.h"
#include "model/territories.h"

namespace orvane {

FileResult WriteStarMap(const CTeskDoc& doc, const std::filesystem::path& path,
                        const FileProgress& progress) {
    AtomicFile file(path);
    FileResult result = file.Open();
    if (!result.ok) return result;
    result = WritePieces(file, SavePieces(doc.systems), progress);
    if (!result.ok) return result;
    result = file.Commit();
    if (!result.ok) return result;
    result = WriteRoutes(doc, path);
    if (!result.ok) return result;
    return WriteTerritorySettings(path, doc.territories);
}

FileResult WriteRoutes(const CTeskDoc& doc, const std::filesystem::path& mapPath) {
    const std::filesystem::path routesPath = RoutesPathFor(mapPath);
    if (doc.routes.empty()) {
        // A routes file this program cannot read was never shown, so it was never deleted.
        std::string unread;
        std::error_code ec;
        if (std::filesystem::exists(routesPath, ec) && !ReadWholeFile(routesPath, unread).ok)
            return {};
        std::filesystem::remove(routesPath, ec);
        if (ec) return FileResult::Failure(routesPath, "remove the old routes file", ec.message());
        return {};
    }
    return WriteFileAtomically(routesPath, FormatRoutes(doc.routes));
}

}  // namespace orvane
