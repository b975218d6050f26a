#include "view/texture_image.h"

#include <string>

namespace orvane {

namespace {

// An index past the colour table (a file whose pixels use more colours than it lists) is
// drawn black rather than read from beyond the table.
void PutIndexed(const std::vector<RgbQuad>& table, unsigned index, std::uint8_t* out) {
    const RgbQuad c = index < table.size() ? table[index] : RgbQuad{};
    out[0] = c.red;
    out[1] = c.green;
    out[2] = c.blue;
}

}  // namespace

BitmapResult TextureImage::Load(const std::filesystem::path& path) {
    height = width = 0;
    pixels.clear();
    CDIB dib;
    if (BitmapResult read = dib.Load(path); !read) return read;
    return Load(dib);
}

BitmapResult TextureImage::Load(const CDIB& dib) {
    height = width = 0;
    pixels.clear();
    if (dib.IsEmpty()) return {false, "no bitmap"};
    const int bits = dib.BitCount();
    if (bits != 4 && bits != 8 && bits != 24)
        return {false, "bitmaps of " + std::to_string(bits) + " bits per pixel are not converted"};
    if (dib.Header().compression != 0) return {false, "compressed bitmaps are not converted"};

    const int w = dib.Width();
    const int h = dib.Height();
    const std::uint64_t rowBytes = dib.RowBytes();
    const std::vector<std::uint8_t>& src = dib.Bits();
    // CDIB checks this on reading; kept here so that no row is ever read past the bits.
    if (src.size() / rowBytes < static_cast<std::uint64_t>(h))
        return {false, "the pixel data is incomplete"};

    const std::vector<RgbQuad>& table = dib.ColorTable();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    std::uint8_t* dst = out.data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = src.data() + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < w; ++x, dst += 3) {
            switch (bits) {
                case 4: {
                    const std::uint8_t pair = row[x / 2];
                    PutIndexed(table, x % 2 == 0 ? pair >> 4 : pair & 0x0F, dst);
                    break;
                }
                case 8:
                    PutIndexed(table, row[x], dst);
                    break;
                default: {
                    const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
                    dst[0] = p[2];
                    dst[1] = p[1];
                    dst[2] = p[0];
                    break;
                }
            }
        }
    }
    width = w;
    height = h;
    pixels = std::move(out);
    return {true, {}};
}

}  // namespace orvane
