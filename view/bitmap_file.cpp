/*
 * Parses bitmap files into CDIB's header, colour table and raw pixel rows, and writes 24-bit
 * bitmaps. The path overload of Load checks the size, reads the whole file and passes the bytes to
 * the span overload. That overload bounds-checks each structure before reading it and assigns the
 * members only after every check passes, so a failed load keeps the previous image. All byte
 * access goes through the little-endian helpers, and BitmapRowBytes gives the padded row length
 * used by both the loader's completeness check and the writer.
 */
#include "view/bitmap_file.h"

#include <fstream>
#include <system_error>

namespace orvane {

namespace {

// Signature, file size, two reserved 16-bit words and the 32-bit pixel offset.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;
// Texture files are a few hundred kilobytes; this only keeps a wrong file from eating memory.
constexpr std::uintmax_t kMaxFileSize = 256u << 20;

// Little-endian. Span indexing is unchecked, so callers first make sure at + 1 lies inside b.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The unsigned bits are read as two's complement, so bytes FF FF FF FF give -1.
std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

BitmapResult Fail(std::string reason) { return {false, std::move(reason)}; }

// Depths outside this set are refused before any table or row arithmetic.
bool KnownBitCount(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

// Only palette depths have a table. A clrUsed of 0, or one not below the full count, means the
// full table: 8 bits with clrUsed 300 gives 256, and with 20 gives 20.
int ColorTableSize(const BitmapInfoHeader& header) {
    if (header.bitCount != 1 && header.bitCount != 4 && header.bitCount != 8) return 0;
    const std::uint32_t full = 1u << header.bitCount;
    if (header.clrUsed != 0 && header.clrUsed < full) return static_cast<int>(header.clrUsed);
    return static_cast<int>(full);
}

// Rounds the bits up to whole 32-bit words: width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3
// words, or 12 bytes. The 64-bit product cannot overflow for any int32 width, and non-positive
// input gives 0.
std::uint64_t BitmapRowBytes(std::int32_t width, int bitCount) {
    if (width <= 0 || bitCount <= 0) return 0;
    return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
}

BitmapResult CDIB::Load(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code form does not throw; a missing file is reported as one that cannot be opened.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Fail("cannot open " + path.string());
    // The size limit is checked before the buffer is allocated.
    if (size > kMaxFileSize) return Fail(path.string() + " is too large for a bitmap");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot open " + path.string());
    std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A short count means the file changed or could not be read in full.
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        return Fail("cannot read " + path.string());
    return Load(file);
}

BitmapResult CDIB::Load(std::span<const std::uint8_t> file) {
    if (file.size() < kFileHeaderSize) return Fail("the file header is incomplete");
    if (file[0] != 'B' || file[1] != 'M') return Fail("not a bitmap file (no \"BM\" signature)");
    // Checked later against the end of the colour table and the file size.
    const std::uint32_t bitsOffset = U32(file, 10);

    // Four bytes are needed to read the header size that selects the layout.
    if (file.size() < kFileHeaderSize + 4) return Fail("the bitmap header is incomplete");
    const std::uint32_t headerSize = U32(file, kFileHeaderSize);
    BitmapInfoHeader header;
    int colorEntryBytes = 4;
    if (headerSize == kInfoHeaderSize) {
        if (file.size() < kFileHeaderSize + kInfoHeaderSize)
            return Fail("the bitmap header is incomplete");
        const std::size_t h = kFileHeaderSize;
        header.size = kInfoHeaderSize;
        header.width = I32(file, h + 4);
        header.height = I32(file, h + 8);
        header.planes = U16(file, h + 12);
        header.bitCount = U16(file, h + 14);
        header.compression = U32(file, h + 16);
        header.sizeImage = U32(file, h + 20);
        header.xPelsPerMeter = I32(file, h + 24);
        header.yPelsPerMeter = I32(file, h + 28);
        header.clrUsed = U32(file, h + 32);
        header.clrImportant = U32(file, h + 36);
    } else if (headerSize == kCoreHeaderSize) {
        if (file.size() < kFileHeaderSize + kCoreHeaderSize)
            return Fail("the bitmap header is incomplete");
        const std::size_t h = kFileHeaderSize;
        // The core header is widened: its size is recorded as 40 and its 16-bit width and height
        // are read unsigned; compression and clrUsed stay 0.
        header.size = kInfoHeaderSize;
        header.width = U16(file, h + 4);
        header.height = U16(file, h + 6);
        header.planes = U16(file, h + 8);
        header.bitCount = U16(file, h + 10);
        // Core colour entries hold blue, green and red, with no reserved byte.
        colorEntryBytes = 3;
    } else {
        return Fail("unsupported bitmap header size " + std::to_string(headerSize));
    }

    if (!KnownBitCount(header.bitCount))
        return Fail("unsupported " + std::to_string(header.bitCount) + " bits per pixel");
    if (header.width <= 0) return Fail("the bitmap width is not positive");
    // Top-down bitmaps (negative height) are refused: everything here assumes bottom-up rows.
    if (header.height <= 0) return Fail("the bitmap height is not positive");

    // The colour table follows the header directly; headerSize here is only 40 or 12.
    const std::size_t tableOffset = kFileHeaderSize + headerSize;
    const int entries = ColorTableSize(header);
    const std::size_t tableEnd = tableOffset + static_cast<std::size_t>(entries) * colorEntryBytes;
    if (file.size() < tableEnd) return Fail("the colour table is incomplete");
    std::vector<RgbQuad> colors(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        const std::size_t at = tableOffset + static_cast<std::size_t>(i) * colorEntryBytes;
        colors[static_cast<std::size_t>(i)] = {file[at], file[at + 1], file[at + 2], 0};
        // Three-byte entries keep reserved at 0.
        if (colorEntryBytes == 4) colors[static_cast<std::size_t>(i)].reserved = file[at + 3];
    }

    // Pixels may not overlap the header or the table.
    if (bitsOffset < tableEnd) return Fail("the pixel data starts inside the header");
    if (bitsOffset > file.size()) return Fail("the pixel data lies beyond the end of the file");
    // Cannot underflow, because the line above made sure bitsOffset is at most the file size.
    const std::size_t available = file.size() - bitsOffset;
    // Uncompressed pixels must all be there; compressed ones have no size known in advance.
    if (header.compression == 0) {
        const std::uint64_t row = BitmapRowBytes(header.width, header.bitCount);
        // Dividing avoids an overflowing row * height, and row is never 0 because width and bit
        // count are positive: row 12 and height 2 need at least 24 bytes.
        if (available / row < static_cast<std::uint64_t>(header.height))
            return Fail("the pixel data is incomplete");
    }

    m_header = header;
    m_colors = std::move(colors);
    // Everything from the offset to the end of the file is kept, including any bytes past the last
    // row.
    m_bits.assign(file.begin() + bitsOffset, file.end());
    return {true, {}};
}

BitmapResult WriteBitmap24(const std::filesystem::path& path, int width, int height,
                           std::span<const std::uint8_t> rgb) {
    if (width <= 0 || height <= 0) return Fail("a bitmap needs a positive size");
    // Input rows are packed, while file rows are padded to `row`.
    const std::size_t packed = static_cast<std::size_t>(width) * 3;
    if (rgb.size() != packed * static_cast<std::size_t>(height))
        return Fail("the pixel buffer does not match the bitmap size");
    const auto row = static_cast<std::size_t>(BitmapRowBytes(width, 24));
    const std::size_t bitsOffset = kFileHeaderSize + kInfoHeaderSize;
    const std::size_t fileSize = bitsOffset + row * static_cast<std::size_t>(height);
    // Under this limit every size fits the 32-bit header fields written below.
    if (fileSize > kMaxFileSize) return Fail("the bitmap is too large");

    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(fileSize));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(bitsOffset));
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    // A positive height marks bottom-up rows, so the rows are written in the order `rgb` holds
    // them.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    // No compression, then the image size, which includes the row padding.
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(row * static_cast<std::size_t>(height)));
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    // clrUsed and clrImportant are 0: a 24-bit file has no colour table.
    Put32(out, 0);
    Put32(out, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = rgb.data() + static_cast<std::size_t>(y) * packed;
        for (int x = 0; x < width; ++x, p += 3) {
            // The file stores each pixel as blue, green, red.
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        // Zero-pads each row to its 4-byte multiple.
        out.resize(out.size() + row - packed, 0);
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Fail("cannot create " + path.string());
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Closing flushes the buffer, so a write error shows up in the stream state checked next.
    file.close();
    if (!file) return Fail("cannot write " + path.string());
    return {true, {}};
}

}  // namespace orvane
