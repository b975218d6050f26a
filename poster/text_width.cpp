#include <cstdint>
#include <string_view>

#include "poster/poster.h"

namespace orvane {

namespace {

// Advance widths of Liberation Sans Regular for ' ' to '~', in thousandths of an em.
constexpr std::uint16_t kRegular[95] = {278,  278, 355, 556, 556, 889, 667, 191, 333,
                                        333,  389, 584, 278, 333, 278, 278,  //  !"#$%&'()*+,-./
                                        556,  556, 556, 556, 556, 556, 556, 556, 556,
                                        556,  278, 278, 584, 584, 584, 556,  // 0-9:;<=>?
                                        1015, 667, 667, 722, 722, 667, 611, 778, 722,
                                        278,  500, 667, 556, 833, 722, 778,  // @A-O
                                        667,  778, 722, 667, 611, 722, 667, 944, 667,
                                        667,  611, 278, 278, 278, 469, 556,  // P-Z[\]^_
                                        333,  556, 556, 500, 556, 556, 278, 556, 556,
                                        222,  222, 500, 222, 833, 556, 556,  // `a-o
                                        556,  556, 333, 500, 278, 556, 500, 722, 500,
                                        500,  500, 334, 260, 334, 584};  // p-z{|}~
// Bold letters run about a tenth wider; other scripts about as wide as a capital.
constexpr float kBoldWidening = 1.1f;
constexpr std::uint16_t kOther = 700;

}  // namespace

float ApproximateTextWidth(std::string_view text, float size, bool bold) {
    std::uint64_t thousandths = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f)
            thousandths += kRegular[byte - 0x20];
        else if (byte >= 0xc0)  // the first byte of a character beyond ASCII
            thousandths += kOther;
    }
    return static_cast<float>(thousandths) / 1000.0f * size * (bold ? kBoldWidening : 1.0f);
}

}  // namespace orvane
