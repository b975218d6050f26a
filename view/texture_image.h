#pragma once

// A bitmap turned into what an RGB texture upload takes: red, green, blue bytes, rows
// bottom-up and packed without gaps (rows of width x 3 bytes: an upload of a width that is
// not a multiple of 4 needs an unpack alignment of 1).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "view/bitmap_file.h"

namespace orvane {

struct TextureImage {
    int height = 0;
    int width = 0;
    std::vector<std::uint8_t> pixels;  // width x height x 3

    bool IsEmpty() const { return pixels.empty(); }

    // Replaces the image by the bitmap file's; on failure the image is left empty. 4-, 8- and
    // 24-bit uncompressed bitmaps convert; other kinds fail with the reason.
    BitmapResult Load(const std::filesystem::path& path);
    BitmapResult Load(const CDIB& dib);
};

}  // namespace orvane
