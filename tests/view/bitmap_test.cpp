// Bitmap reading and texture conversion against files written byte by byte here, and the
// 24-bit writer checked byte by byte as well as by reading back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "view/bitmap_file.h"
#include "view/texture_cache.h"
#include "view/texture_image.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends bytes little-endian, as the BMP format stores them; each call returns the builder so a
// header can be written as one chain.
struct Builder {
    Bytes b;
    Builder& u8(unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Low byte first: u16(0x1234) appends 0x34 then 0x12, and u32 likewise writes its low half
    // first.
    Builder& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
    Builder& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Builder& bytes(std::initializer_list<unsigned> list) {
        for (unsigned v : list) u8(v);
        return *this;
    }
};

// The 14-byte file header: the "BM" signature, the file size, four reserved zero bytes, then the
// offset of the pixel bits from the start of the file.
Builder FileHeader(std::uint32_t fileSize, std::uint32_t bitsOffset) {
    Builder f;
    f.u8('B').u8('M').u32(fileSize).u32(0).u32(bitsOffset);
    return f;
}

// The 40-byte info header: size 40, width, height, one plane, bits per pixel, compression, then
// zero image size and resolution, colours used, and zero important colours (4+4+4+2+2+4+4+4+4+4+4
// = 40 bytes).
void InfoHeader(Builder& f, int width, int height, int bits, std::uint32_t clrUsed,
                std::uint32_t compression = 0) {
    f.u32(40).u32(static_cast<std::uint32_t>(width)).u32(static_cast<std::uint32_t>(height));
    f.u16(1).u16(static_cast<unsigned>(bits)).u32(compression).u32(0).u32(0).u32(0);
    f.u32(clrUsed).u32(0);
}

// 3 x 2, 24 bits: rows of 9 bytes padded to 12 with junk that must not show.
Bytes TwentyFourBit() {
    // 54 = 14 + 40 header bytes; 24 = two rows of 12 bytes each.
    Builder f = FileHeader(54 + 24, 54);
    InfoHeader(f, 3, 2, 24, 0);
    f.bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE});           // bottom row, B G R
    f.bytes({10, 11, 12, 13, 14, 15, 16, 17, 18, 0xDD, 0xDD, 0xDD});  // top row
    return f.b;
}

// Colour table entry i: blue 10 i, green 10 i + 1, red 10 i + 2.
void ColorTable(Builder& f, int entries, int entryBytes) {
    // u8 keeps only the low byte, so entries past 25 wrap (entry 26 gives blue 260 & 0xFF = 4);
    // the tests that look at colours use only entries 0 to 15.
    for (int i = 0; i < entries; ++i) {
        f.u8(10 * i).u8(10 * i + 1).u8(10 * i + 2);
        if (entryBytes == 4) f.u8(0);
    }
}

// The pixel a texture should hold for table entry `index`, in R, G, B order, e.g. Rgb(1) = {12,
// 11, 10}.
std::vector<std::uint8_t> Rgb(int index) {
    return {static_cast<std::uint8_t>(10 * index + 2), static_cast<std::uint8_t>(10 * index + 1),
            static_cast<std::uint8_t>(10 * index)};
}

Bytes Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The expected pixels list the bottom row (1 2 3) first, so the texture keeps the file's bottom-up
// row order.
TEST(Bitmap, CoreHeaderReadsThreeByteColourTable) {
    // 3 x 2 at 4 bits: 12-byte core header, 16 three-byte entries, rows of 2 bytes padded to 4.
    const std::uint32_t bitsOffset = 14 + 12 + 16 * 3;
    Builder f = FileHeader(bitsOffset + 8, bitsOffset);
    // A core header: size 12, 16-bit width and height, one plane, 4 bits; the reader is expected
    // to widen it to a 40-byte header.
    f.u32(12).u16(3).u16(2).u16(1).u16(4);
    ColorTable(f, 16, 3);
    f.bytes({0x12, 0x3F, 0xAA, 0xAA});  // bottom row: 1 2 3, the low half of 0x3F is padding
    f.bytes({0x45, 0x60, 0, 0});        // top row: 4 5 6

    CDIB dib;
    // Load is called again only to print the reason when the first call fails.
    ASSERT_TRUE(dib.Load(f.b)) << dib.Load(f.b).reason;
    EXPECT_EQ(dib.Header().size, 40u);
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.BitCount(), 4);
    EXPECT_EQ(dib.Header().clrUsed, 0u);
    ASSERT_EQ(dib.ColorTable().size(), 16u);
    EXPECT_EQ(dib.ColorTable()[15], (RgbQuad{150, 151, 152, 0}));

    TextureImage image;
    ASSERT_TRUE(image.Load(dib));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, Join({Rgb(1), Rgb(2), Rgb(3), Rgb(4), Rgb(5), Rgb(6)}));
}

// With 16 colours used, the table holds 16 four-byte entries, not 256, so the pixel bits start
// right after them.
TEST(Bitmap, EightBitHonoursColoursUsed) {
    // 5 x 2 at 8 bits, 16 colours used: a 16-entry table, rows of 5 bytes padded to 8.
    const std::uint32_t bitsOffset = 14 + 40 + 16 * 4;
    Builder f = FileHeader(bitsOffset + 16, bitsOffset);
    InfoHeader(f, 5, 2, 8, 16);
    ColorTable(f, 16, 4);
    // Index 200 has no table entry and is expected to come out black; the three trailing 9s are
    // row padding and must not appear.
    f.bytes({0, 15, 7, 200, 3, 9, 9, 9});  // 200 lies past the table
    f.bytes({1, 2, 3, 4, 5, 0, 0, 0});

    CDIB dib;
    ASSERT_TRUE(dib.Load(f.b));
    ASSERT_EQ(dib.ColorTable().size(), 16u);
    EXPECT_EQ(dib.ColorTable()[1], (RgbQuad{10, 11, 12, 0}));
    EXPECT_EQ(dib.RowBytes(), 8u);

    TextureImage image;
    ASSERT_TRUE(image.Load(dib));
    EXPECT_EQ(
        image.pixels,
        Join({Rgb(0), Rgb(15), Rgb(7), {0, 0, 0}, Rgb(3), Rgb(1), Rgb(2), Rgb(3), Rgb(4), Rgb(5)}));
}

// Each 9-byte row is rounded up to 12 (a multiple of 4); the texture keeps 18 bytes with blue and
// red swapped.
TEST(Bitmap, TwentyFourBitSwapsToRgbAndDropsRowPadding) {
    CDIB dib;
    ASSERT_TRUE(dib.Load(TwentyFourBit()));
    EXPECT_TRUE(dib.ColorTable().empty());
    EXPECT_EQ(dib.RowBytes(), 12u);
    TextureImage image;
    ASSERT_TRUE(image.Load(dib));
    EXPECT_EQ(image.pixels, (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16}));
}

TEST(Bitmap, ColourTableSizeRule) {
    struct Case {
        int bits;
        std::uint32_t used;
        int expected;
    };
    // Up to 8 bits the table holds clrUsed entries when that is between 1 and 2^bits, else 2^bits
    // (8 bits with 300 used gives 256); above 8 bits it is empty whatever clrUsed says.
    for (const Case c :
         {Case{1, 0, 2}, Case{4, 0, 16}, Case{8, 0, 256}, Case{8, 16, 16}, Case{8, 256, 256},
          Case{8, 300, 256}, Case{4, 20, 16}, Case{24, 0, 0}, Case{24, 16, 0}, Case{32, 0, 0}}) {
        BitmapInfoHeader h;
        h.bitCount = static_cast<std::uint16_t>(c.bits);
        h.clrUsed = c.used;
        EXPECT_EQ(ColorTableSize(h), c.expected) << c.bits << " bits, " << c.used << " used";
    }
}

struct BadFile {
    const char* name;
    Bytes bytes;
    const char* reason;  // part of the reason given
};

// Overwrites bytes of a copy from offset `at` on; the offsets used below are 0 signature, 10 bits
// offset, 14 header size, 18 width, 22 height, 28 bits per pixel.
Bytes Patched(Bytes b, std::size_t at, std::initializer_list<unsigned> values) {
    for (unsigned v : values) b[at++] = static_cast<std::uint8_t>(v);
    return b;
}

Bytes Cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// Each bad load runs on the same CDIB after a good one, and must leave its size, depth and bits as
// the good file set them.
TEST(Bitmap, TruncatedOrMalformedFileFailsAndKeepsThePreviousImage) {
    const Bytes good = TwentyFourBit();
    // A 4-bit core-header file whose 48-byte colour table is then cut one byte short.
    Builder core = FileHeader(14 + 12 + 48 + 8, 14 + 12 + 48);
    core.u32(12).u16(3).u16(2).u16(1).u16(4);
    ColorTable(core, 16, 3);
    // 0xFFFFFFFE makes the height -2, a top-down bitmap; 0x0FFF puts the bits past the file's end;
    // 20 puts them inside the headers; a width of 0x7FFFFFFF needs more pixel data than the file
    // holds.
    const std::vector<BadFile> cases = {
        {"empty", {}, "file header"},
        {"file header cut", Cut(good, 13), "file header"},
        {"info header cut", Cut(good, 40), "header"},
        {"pixels cut", Cut(good, good.size() - 1), "pixel data"},
        {"no pixel rows", Cut(good, 54), "pixel data"},
        {"core colour table cut", Cut(core.b, 14 + 12 + 47), "colour table"},
        {"signature", Patched(good, 0, {'B', 'X'}), "BM"},
        {"header size 108", Patched(good, 14, {108}), "header size"},
        {"5 bits", Patched(good, 28, {5}), "bits per pixel"},
        {"zero width", Patched(good, 18, {0, 0, 0, 0}), "width"},
        {"top-down", Patched(good, 22, {0xFE, 0xFF, 0xFF, 0xFF}), "height"},
        {"bits beyond the end", Patched(good, 10, {0xFF, 0x0F}), "beyond"},
        {"bits inside the header", Patched(good, 10, {20}), "inside"},
        {"huge width", Patched(good, 18, {0xFF, 0xFF, 0xFF, 0x7F}), "pixel data"},
    };

    CDIB dib;
    ASSERT_TRUE(dib.Load(good));
    const Bytes bits = dib.Bits();
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const BitmapResult result = dib.Load(c.bytes);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        EXPECT_EQ(dib.Width(), 3);
        EXPECT_EQ(dib.Height(), 2);
        EXPECT_EQ(dib.BitCount(), 24);
        EXPECT_EQ(dib.Bits(), bits);
    }
}

// These depths and compressed 8 bits load as a CDIB but have no texture conversion; the failed
// conversion must also empty a texture that held a good image.
TEST(Bitmap, DepthsWithoutConversionLeaveTheTextureEmpty) {
    struct Case {
        int bits;
        std::uint32_t compression;
        const char* reason;
    };
    for (const Case c : {Case{1, 0, "1 bits"}, Case{32, 0, "32 bits"}, Case{16, 0, "16 bits"},
                         Case{8, 1, "compressed"}}) {
        SCOPED_TRACE(c.bits);
        // 1 bit needs a 2-entry table and 8 bits 256; 16 and 32 bits have none.
        const int entries = c.bits == 1 ? 2 : c.bits == 8 ? 256 : 0;
        const std::uint32_t bitsOffset = 54 + static_cast<std::uint32_t>(entries) * 4;
        Builder f = FileHeader(bitsOffset + 16, bitsOffset);
        InfoHeader(f, 2, 2, c.bits, 0, c.compression);
        ColorTable(f, entries, 4);
        // 16 bytes of pixel data cover the largest case, two rows of 2 pixels at 32 bits.
        f.b.resize(f.b.size() + 16, 0x55);
        CDIB dib;
        ASSERT_TRUE(dib.Load(f.b));

        CDIB good;
        ASSERT_TRUE(good.Load(TwentyFourBit()));
        TextureImage image;
        ASSERT_TRUE(image.Load(good));
        const BitmapResult result = image.Load(dib);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
    }
}

class BitmapFileTest : public test::TempFolderTest {};

TEST_F(BitmapFileTest, MissingFileEmptiesTheTexture) {
    const Bytes good = TwentyFourBit();
    test::Spit(m_dir / "mars.bmp", std::string(good.begin(), good.end()));
    TextureImage image;
    ASSERT_TRUE(image.Load(m_dir / "mars.bmp"));
    // 18 = 3 x 2 pixels x 3 bytes.
    EXPECT_EQ(image.pixels.size(), 18u);

    // Renaming leaves no file at the path, so the second load must fail and name the file in its
    // reason.
    std::filesystem::rename(m_dir / "mars.bmp", m_dir / "mars.old");
    const BitmapResult result = image.Load(m_dir / "mars.bmp");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("mars.bmp"), std::string::npos);
    EXPECT_TRUE(image.IsEmpty());
}

TEST_F(BitmapFileTest, WriterLaysOutA24BitFile) {
    // 2 x 2: rows of 6 bytes padded to 8.
    const Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    ASSERT_TRUE(WriteBitmap24(m_dir / "out.bmp", 2, 2, rgb));
    const std::string file = test::Slurp(m_dir / "out.bmp");

    // Expected header: 16 bytes of image data and 2835 pixels per metre both ways, with no colour
    // table.
    Builder expected = FileHeader(54 + 16, 54);
    expected.u32(40).u32(2).u32(2).u16(1).u16(24).u32(0).u32(16).u32(2835).u32(2835);
    expected.u32(0).u32(0);
    // The first buffer row (red, green) becomes the file's first, bottom row, each pixel written
    // B, G, R and padded from 6 to 8 bytes; reading it back must give the buffer unchanged.
    expected.bytes({0, 0, 255, 0, 255, 0, 0, 0});
    expected.bytes({255, 0, 0, 30, 20, 10, 0, 0});
    EXPECT_EQ(Bytes(file.begin(), file.end()), expected.b);

    TextureImage image;
    ASSERT_TRUE(image.Load(m_dir / "out.bmp"));
    EXPECT_EQ(image.pixels, rgb);
}

TEST_F(BitmapFileTest, WriterRefusesAMismatchedBuffer) {
    // 11 bytes where 2 x 2 x 3 = 12 are needed, a zero width, and a folder that does not exist
    // must each fail.
    EXPECT_FALSE(WriteBitmap24(m_dir / "out.bmp", 2, 2, Bytes(11)).ok);
    EXPECT_FALSE(WriteBitmap24(m_dir / "out.bmp", 0, 2, Bytes{}).ok);
    EXPECT_FALSE(WriteBitmap24(m_dir / "missing" / "out.bmp", 1, 1, Bytes(3)).ok);
}

TEST_F(BitmapFileTest, CacheReadsAgainOnlyWhenTheFileChanged) {
    const std::filesystem::path path = m_dir / "moon.bmp";
    TextureCache cache;
    // A missing file gives an empty image with an error, and asking again keeps the same
    // generation.
    const std::uint64_t missing = cache.Get(path).generation;
    EXPECT_TRUE(cache.Get(path).image.IsEmpty());
    EXPECT_FALSE(cache.Get(path).error.empty());
    EXPECT_EQ(cache.Get(path).generation, missing);

    ASSERT_TRUE(WriteBitmap24(path, 1, 1, Bytes{1, 2, 3}));
    const TextureCache::Entry& first = cache.Get(path);
    EXPECT_NE(first.generation, missing);
    EXPECT_EQ(first.image.pixels, (Bytes{1, 2, 3}));
    const std::uint64_t loaded = first.generation;
    EXPECT_EQ(cache.Get(path).generation, loaded);

    // Same size, newer time: read again.
    ASSERT_TRUE(WriteBitmap24(path, 1, 1, Bytes{7, 8, 9}));
    // The new file has the same size as the old, so only its time tells them apart; pushing it two
    // seconds on makes it newer even if both writes landed in the same timestamp step.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_EQ(cache.Get(path).image.pixels, (Bytes{7, 8, 9}));
    EXPECT_NE(cache.Get(path).generation, loaded);

    // Once the file is gone the cache must drop the image it held.
    std::filesystem::remove(path);
    EXPECT_TRUE(cache.Get(path).image.IsEmpty());
}

}  // namespace
}  // namespace orvane
