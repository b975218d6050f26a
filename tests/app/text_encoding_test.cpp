#include "model/text_encoding.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(DisplayUtf8, KeepsValidUtf8AndDecodesWindows1252) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"Sol", "Sol"},
        {"S\xC3\xB8l", "S\xC3\xB8l"},                      // valid UTF-8 stays as it is
        {"S\xF8l", "S\xC3\xB8l"},                          // 1252 o-slash
        {"\x80 5", "\xE2\x82\xAC 5"},                      // 1252 euro sign
        {"\x93q\x94", "\xE2\x80\x9Cq\xE2\x80\x9D"},        // 1252 curly quotes
        {"\xC3", "\xC3\x83"},                              // a lead byte cut off at the end
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                  // overlong '/' is not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate is not UTF-8
        {"\xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80"},          // four-byte form
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace orvane
