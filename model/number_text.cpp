// Numbers read and written in the files' and fields' forms, locale-free. The forms this program
// writes take short paths of their own: they are most of a map's bytes. Measured against
// std::from_chars and std::to_chars alone on a large generated map, the general conversions
// cost a load some 15 % more work and a save 30 to 60 % more time.

#include "model/number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orvane {

namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsCSpace(s[i])) ++i;
    return i;
}

// The six decimals and '/' that this program writes after a number's point: when the six bytes
// at p are digits, appends them to `mantissa`. Read without a loop, whose exit is a branch the
// processor guesses wrong, and with a shorter chain of arithmetic.
bool SixDigits(const char* p, std::uint64_t& mantissa) {
    bool digits = true;
    for (int k = 0; k < 6; ++k) digits &= static_cast<unsigned>(p[k] - '0') < 10;
    if (!digits) return false;
    const auto digit = [p](int k) { return static_cast<std::uint64_t>(p[k] - '0'); };
    mantissa = mantissa * 1000000 + (digit(0) * 10 + digit(1)) * 10000 +
               (digit(2) * 10 + digit(3)) * 100 + digit(4) * 10 + digit(5);
    return true;
}

}  // namespace

const char* ParseWrittenDecimal(const char* p, const char* end, double& value) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = p < end && *p == '-';
    p += negative;
    const char* const start = p;
    std::uint64_t mantissa = 0;
    while (p < end && static_cast<unsigned>(*p - '0') < 10) mantissa = mantissa * 10 + (*p++ - '0');
    long digits = p - start;
    long fraction = 0;
    if (p < end && *p == '.') {
        const char* const fractionStart = ++p;
        if (end - p > 6 && p[6] == '/' && SixDigits(p, mantissa)) {
            p += 6;
        } else {
            while (p < end && static_cast<unsigned>(*p - '0') < 10)
                mantissa = mantissa * 10 + (*p++ - '0');
        }
        fraction = p - fractionStart;
        digits += fraction;
    }
    // Beyond 15 digits the mantissa may not be exact (or may have wrapped): take the long way.
    if (digits == 0 || digits > 15) return nullptr;
    // Most fields are 0: the division, a slow instruction, is not needed for them.
    const double magnitude = mantissa == 0 ? 0.0 : static_cast<double>(mantissa) / kPow10[fraction];
    value = negative ? -magnitude : magnitude;
    return p;
}

namespace {

// The value atof gives a number that from_chars found out of range: ±HUGE_VAL when its
// magnitude is too large, else ±0. The magnitude is the decimal exponent of its first
// significant digit, so that 1000...0 (309 digits) and 1e400 overflow alike.
double OutOfRangeValue(std::string_view number) {
    const bool negative = !number.empty() && number.front() == '-';
    long long exponent = 0;  // of the first significant digit
    bool seenDigit = false, seenPoint = false;
    std::size_t i = negative ? 1 : 0;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (!seenDigit && c != '0') seenDigit = true;
            if (seenDigit && !seenPoint) ++exponent;
            if (!seenDigit && seenPoint) --exponent;
        } else {
            break;
        }
    }
    if (i < number.size()) {  // an exponent part: e[+-]digits, saturating
        long long e = 0;
        bool minus = false;
        std::size_t j = i + 1;
        if (j < number.size() && (number[j] == '+' || number[j] == '-')) minus = number[j++] == '-';
        for (; j < number.size() && number[j] >= '0' && number[j] <= '9'; ++j)
            if (e < 100000000) e = e * 10 + (number[j] - '0');
        exponent += minus ? -e : e;
    }
    const double magnitude = exponent > 0 ? HUGE_VAL : 0.0;
    return negative ? -magnitude : magnitude;
}

}  // namespace

double ParseDecimal(std::string_view token, bool* whole) {
    double value = 0;
    const char* const tokenEnd = token.data() + token.size();
    if (ParseWrittenDecimal(token.data(), tokenEnd, value) == tokenEnd) {
        if (whole) *whole = true;
        return value;
    }
    std::size_t i = SkipSpace(token);
    if (i < token.size() && token[i] == '+' && !(i + 1 < token.size() && token[i + 1] == '-')) ++i;
    const char* first = token.data() + i;
    const char* last = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ptr == first) {
        value = 0;  // no number at all
    } else if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it is out of range; atof gives ±HUGE_VAL for
        // a number too large and 0 for one too small. A number too large must stay too large,
        // or a field would take 10^400 typed as 0.
        value = OutOfRangeValue(std::string_view(first, static_cast<std::size_t>(ptr - first)));
    }
    if (whole) *whole = ptr != first && ptr == last;
    return value;
}

int ParseInteger(std::string_view token, bool* whole) {
    std::size_t i = SkipSpace(token);
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    const std::size_t digits = i;
    std::int64_t value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        if (value <= INT_MAX) value = value * 10 + (token[i] - '0');
    if (negative) value = -value;
    if (whole) *whole = i > digits && i == token.size();
    // Out-of-range numbers saturate rather than wrap.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

namespace {

// Makes room for `length` more bytes at the end of `out` and returns where they begin. A number
// is written straight into that room: written into a buffer first and copied, its bytes would be
// read back before the stores that made them had landed, which stalls the processor.
char* Extend(std::string& out, std::size_t length) {
    const std::size_t size = out.size();
    out.resize(size + length);
    return out.data() + size;
}

// 10^0 to 10^19, all that 64 bits hold.
constexpr auto kPowersOf10 = [] {
    std::array<std::uint64_t, 20> powers{1};
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    return powers;
}();
constexpr int kPow10Bits[] = {0, 4, 7, 10, 14, 17, 20};  // bits each of kPowersOf10 takes, to 10^6

// The number of decimal digits of v.
int DigitCount(std::uint64_t v) {
    // v | 1 has as many digits as v, and 0 has one. bit_width * log10(2) is the digit count or
    // one less.
    v |= 1;
    const int guess = static_cast<int>(std::bit_width(v)) * 1233 >> 12;
    return guess + (v >= kPowersOf10[static_cast<std::size_t>(guess)]);
}

// scaled / 2^shift rounded half to even.
std::uint64_t ShiftRound(std::uint64_t scaled, int shift) {
    const std::uint64_t q = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return q + (rest > half || (rest == half && (q & 1)));
}

// |value| * 10^decimals rounded half to even, as printf rounds, when it fits 64 bits.
// value = mantissa * 2^exponent, so the product is mantissa * 10^d * 2^exponent, rounded once.
bool ScaledDigits(std::uint64_t mantissa, int exponent, int decimals, std::uint64_t& q) {
    if (mantissa == 0) {
        q = 0;
        return true;
    }
    // Floats and short decimals end in zero bits: drop them so the product fits 64 bits.
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    exponent += zeros;
    const int bits = static_cast<int>(std::bit_width(mantissa)) + kPow10Bits[decimals];
    if (exponent >= 0) {
        if (bits + exponent > 64) return false;
        q = (mantissa * kPowersOf10[decimals]) << exponent;
        return true;
    }
    if (exponent <= -bits - 1) {
        q = 0;  // below half a unit of the last decimal
        return true;
    }
    if (bits < 64) {  // so the shift, at most `bits`, stays below 64
        q = ShiftRound(mantissa * kPowersOf10[decimals], -exponent);
        return true;
    }
    // A full double mantissa times 10^d takes up to 73 bits.
    const unsigned __int128 scaled =
        static_cast<unsigned __int128>(mantissa) * kPowersOf10[decimals];
    const int shift = -exponent;
    const unsigned __int128 whole = scaled >> shift;
    if (whole >= UINT64_MAX) return false;
    const unsigned __int128 rest = scaled - (whole << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    q = static_cast<std::uint64_t>(whole) + (rest > half || (rest == half && (whole & 1)));
    return true;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the W last decimal digits of v backwards, ending at `end`, two at a time.
template <int W>
char* PutWidth(char* end, std::uint64_t v) {
    for (int k = 0; k < W / 2; ++k) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if constexpr (W % 2 != 0) *--end = static_cast<char>('0' + v % 10);
    return end;
}

// Writes the decimal digits of v backwards, ending at `end`; returns where they begin.
char* PutDigits(char* end, std::uint64_t v) {
    for (; v >= 100; v /= 100) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (v % 100), 2);
    }
    return v >= 10 ? PutWidth<2>(end, v) : PutWidth<1>(end, v);
}

// Appends q with a point before its last D digits, a sign before it and a '/' after it when
// asked.
template <int D>
void AppendScaled(std::string& out, std::uint64_t q, bool negative, bool slash) {
    const std::uint64_t whole = q / kPowersOf10[D];
    const std::size_t length = negative + DigitCount(whole) + (D > 0 ? D + 1 : 0) + slash;
    char* end = Extend(out, length) + length;
    if (slash) *--end = '/';
    if constexpr (D > 0) {
        end = PutWidth<D>(end, q - whole * kPowersOf10[D]);
        *--end = '.';
    }
    end = PutDigits(end, whole);
    if (negative) *--end = '-';
}

}  // namespace

void AppendInteger(std::string& out, int value, bool slash) {
    const bool negative = value < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -std::int64_t{value} : value);
    AppendScaled<0>(out, magnitude, negative, slash);
}

void AppendFixed(std::string& out, double value, int decimals, bool slash) {
    // printf("%.*f") prints the exact binary value rounded half to even: the same is done here
    // in integer arithmetic, the general conversion taking what does not fit 64 bits.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    if ((bits << 1) == 0 && decimals >= 0 && decimals <= 6) {  // ±0: most fields of a map
        const std::size_t length = negative + 1 + (decimals > 0 ? decimals + 1 : 0);
        char* zero = Extend(out, length + slash);
        std::memcpy(zero, &"-0.000000"[!negative], length);
        if (slash) zero[length] = '/';
        return;
    }
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased ? fraction | (std::uint64_t{1} << 52) : fraction;
    const int exponent = biased ? biased - 1075 : -1074;  // value = mantissa * 2^exponent
    std::uint64_t q = 0;
    if (biased == 0x7ff || decimals < 0 || decimals > 6 ||
        !ScaledDigits(mantissa, exponent, decimals, q)) {
        char buffer[400];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                       std::chars_format::fixed, decimals);
        if (slash) *end++ = '/';
        out.append(buffer, static_cast<std::size_t>(end - buffer));
        return;
    }
    switch (decimals) {
        case 0:
            AppendScaled<0>(out, q, negative, slash);
            break;
        case 1:
            AppendScaled<1>(out, q, negative, slash);
            break;
        case 2:
            AppendScaled<2>(out, q, negative, slash);
            break;
        case 3:
            AppendScaled<3>(out, q, negative, slash);
            break;
        case 4:
            AppendScaled<4>(out, q, negative, slash);
            break;
        case 5:
            AppendScaled<5>(out, q, negative, slash);
            break;
        default:
            AppendScaled<6>(out, q, negative, slash);
            break;
    }
}

}  // namespace orvane
