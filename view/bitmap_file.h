#pragma once

// Windows bitmap files: reading the uncompressed kinds the texture files come in (40-byte
// info headers and 12-byte core headers, with or without a colour table), and writing 24-bit
// files. No platform bitmap objects: the pixels stay in memory as the file stores them.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace orvane {

// The 40-byte bitmap information header; a core header is widened into one.
struct BitmapInfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

struct RgbQuad {
    std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
    bool operator==(const RgbQuad&) const = default;
};

// Success, or the reason a file could not be read or written.
struct BitmapResult {
    bool ok = false;
    std::string reason;
    explicit operator bool() const { return ok; }
};

// Entries of the colour table: 2, 16 or 256 for 1, 4 or 8 bits per pixel, or the header's
// count of colours used when that is non-zero and smaller; none for deeper pixels.
int ColorTableSize(const BitmapInfoHeader& header);

// Bytes of one stored row: rows are padded to a multiple of 4 bytes.
std::uint64_t BitmapRowBytes(std::int32_t width, int bitCount);

class CDIB {
public:
    // Reads a bitmap file. On failure the previous image is kept and the reason returned.
    BitmapResult Load(const std::filesystem::path& path);
    BitmapResult Load(std::span<const std::uint8_t> file);

    bool IsEmpty() const { return m_header.size == 0; }
    const BitmapInfoHeader& Header() const { return m_header; }
    int Width() const { return m_header.width; }
    int Height() const { return m_header.height; }
    int BitCount() const { return m_header.bitCount; }
    std::uint64_t RowBytes() const { return BitmapRowBytes(m_header.width, m_header.bitCount); }
    const std::vector<RgbQuad>& ColorTable() const { return m_colors; }
    // Rows bottom-up, each RowBytes() long.
    const std::vector<std::uint8_t>& Bits() const { return m_bits; }

private:
    BitmapInfoHeader m_header;
    std::vector<RgbQuad> m_colors;
    std::vector<std::uint8_t> m_bits;
};

// Writes a 24-bit bitmap file. `rgb` holds width x height pixels as red, green, blue, rows
// bottom-up and packed without gaps.
BitmapResult WriteBitmap24(const std::filesystem::path& path, int width, int height,
                           std::span<const std::uint8_t> rgb);

}  // namespace orvane
