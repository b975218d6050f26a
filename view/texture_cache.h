#pragma once

// Texture images kept between frames. Every lookup checks the file's size and modification
// time, so a changed, renamed or removed bitmap shows on the next frame drawn; the generation
// number tells the drawing code when to upload the image again.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "view/texture_image.h"

namespace orvane {

class TextureCache {
public:
    struct Entry {
        TextureImage image;  // empty when the file is missing or unreadable
        std::uint64_t generation = 0;
        std::string error;  // why the image is empty
    };

    // The image of a bitmap file, read again when the file changed since the last lookup.
    const Entry& Get(const std::filesystem::path& path);
    void Clear() { m_entries.clear(); }

private:
    struct Slot {
        Entry entry;
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified{};
    };
    std::map<std::filesystem::path, Slot> m_entries;
    std::uint64_t m_nextGeneration = 1;
};

}  // namespace orvane
