// Saving a star map and its routes: atomically, the old files left intact on failure.

#include "model/star_map_file.h"
#include "model/star_map_format.h"

namespace orvane {

FileResult WriteStarMap(const CTeskDoc& doc, const std::filesystem::path& path,
                        const FileProgress& progress) {
    AtomicFile file(path);
    FileResult result = file.Open();
    if (!result.ok) return result;
    const SavePieces pieces(doc.systems);
    SystemFormatter formatter;
    std::string piece;
    for (std::size_t k = 0; k < pieces.ends.size(); ++k) {
        pieces.Format(k, formatter, piece);
        result = file.Append(piece);
        if (!result.ok) return result;
        if (progress && !progress(pieces.ends[k], doc.systems.size()))
            return FileResult::Cancelled();
    }
    result = file.Commit();
    if (!result.ok) return result;
    return WriteRoutes(doc, path);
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
