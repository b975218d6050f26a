/*
 * Looks up the image of a bitmap file by path and reads the file again only when its existence,
 * size or modification time differ from the last lookup, giving each read a new generation number.
 */
#include "view/texture_cache.h"

#include <system_error>

namespace orvane {

const TextureCache::Entry& TextureCache::Get(const std::filesystem::path& path) {
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(path, ec);
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    if (exists) {
        size = std::filesystem::file_size(path, ec);
        if (!ec) modified = std::filesystem::last_write_time(path, ec);
    }
    auto [it, added] = m_entries.try_emplace(path);
    Slot& slot = it->second;
    // A newly added slot always loads, so even a missing file gets its error text and a generation
    // on its first lookup.
    if (!added && slot.exists == exists && slot.size == size && slot.modified == modified)
        return slot.entry;
    slot.exists = exists;
    slot.size = size;
    slot.modified = modified;
    const BitmapResult loaded = slot.entry.image.Load(path);
    slot.entry.error = loaded.ok ? std::string() : loaded.reason;
    slot.entry.generation = m_nextGeneration++;
    return slot.entry;
}

}  // namespace orvane
