// The texture bitmaps painted at build time: each one loads as a texture of power-of-two size,
// and its colours are those of its world (a swapped channel or a mixed-up file shows here).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "view/texture_image.h"

namespace orvane {
namespace {

struct Stats {
    // All fields are averages over every pixel.
    double r = 0, g = 0, b = 0;  // mean, 0 to 255
    // Share of pixels where blue, green or red clearly leads, and of near-white ones.
    double blueish = 0, greenish = 0, reddish = 0, white = 0, glowing = 0;
};

Stats Measure(const TextureImage& image) {
    Stats s;
    // Pixels are read as packed RGB triples, three bytes each.
    const std::size_t n = image.pixels.size() / 3;
    for (std::size_t i = 0; i < n; ++i) {
        const int r = image.pixels[3 * i], g = image.pixels[3 * i + 1], b = image.pixels[3 * i + 2];
        s.r += r;
        s.g += g;
        s.b += b;
        // Each boolean adds 1 or 0, and the division below turns the counts into shares of all
        // pixels.
        s.blueish += b > r + 30 && b > g + 10;
        s.greenish += g > r + 20 && g > b + 20;
        s.reddish += r > g + 30 && r > b + 30;
        s.white += r > 200 && g > 200 && b > 200;
        s.glowing += r > 200 && g > 80 && b < 100;
    }
    for (double* v : {&s.r, &s.g, &s.b, &s.blueish, &s.greenish, &s.reddish, &s.white, &s.glowing})
        *v /= static_cast<double>(n);
    return s;
}

// v & (v - 1) clears the lowest set bit, so it is zero only for a single bit. For example 256 &
// 255 = 0, but 192 & 191 = 128.
bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

struct TextureCase {
    const char* file;
    bool (*looksRight)(const Stats&);
};

// Each predicate states the look its world must have, in mean colours and shares of leading
// channels.
const TextureCase kCases[] = {
    {"mars.bmp", [](const Stats& s) { return s.r > s.g + 40 && s.g > s.b && s.reddish > 0.8; }},
    {"moon.bmp", [](const Stats& s) { return std::abs(s.r - s.g) < 5 && std::abs(s.g - s.b) < 8; }},
    {"earth_be.bmp",
     [](const Stats& s) {
         return s.blueish > 0.4 && s.greenish > 0.05 && s.white > 0.05 && s.blueish < 0.85;
     }},
    {"jupiter.bmp",
     [](const Stats& s) { return s.r > s.g && s.r < s.g + 40 && s.g > s.b + 20 && s.r > 180; }},
    {"neptune.bmp", [](const Stats& s) { return s.blueish > 0.9; }},
    {"waterw3.bmp", [](const Stats& s) { return s.blueish > 0.8; }},
    {"waterw.bmp", [](const Stats& s) { return s.r > 180 && s.b > s.r && s.white > 0.3; }},
    {"earth_fo.bmp", [](const Stats& s) { return s.greenish > 0.7; }},
    {"inferno.bmp",
     [](const Stats& s) { return s.r + s.g + s.b < 250 && s.glowing > 0.02 && s.glowing < 0.4; }},
};

// Makes gtest print the file name for a failing parameter instead of the struct's bytes.
void PrintTo(const TextureCase& c, std::ostream* os) { *os << c.file; }

class TextureFile : public ::testing::TestWithParam<TextureCase> {};

TEST_P(TextureFile, LoadsAtAPowerOfTwoSizeAndShowsItsWorld) {
    TextureImage image;
    const BitmapResult loaded =
        image.Load(std::string(ORVANE_GENERATED_RES_DIR) + "/" + GetParam().file);
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    EXPECT_TRUE(PowerOfTwo(image.width)) << image.width;
    EXPECT_TRUE(PowerOfTwo(image.height)) << image.height;
    const Stats s = Measure(image);
    EXPECT_TRUE(GetParam().looksRight(s))
        << "mean " << s.r << " " << s.g << " " << s.b << "; blue " << s.blueish << " green "
        << s.greenish << " red " << s.reddish << " white " << s.white << " glow " << s.glowing;
}

// Each test is named after the file up to its first dot, so earth_be.bmp runs as earth_be.
INSTANTIATE_TEST_SUITE_P(Textures, TextureFile, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

}  // namespace
}  // namespace orvane
