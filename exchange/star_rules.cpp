#include "exchange/star_rules.h"

#include "exchange/csv.h"
#include "model/records.h"

namespace orvane {

namespace {

constexpr float kSolarMass = 1.989f;  // 10^30 kg

bool IsSpectralLetter(char c) {
    for (const SpectralClassEntry& e : kSpectralClasses)
        if (e.letter == c) return true;
    return false;
}

std::string Joined(std::string_view a, std::string_view b) {
    std::string s(a);
    if (!b.empty()) {
        s += ' ';
        s += b;
    }
    return s;
}

// The luminosity class's stellar type, from the first run of roman numerals in the text;
// -1 when there is none.
int LuminosityType(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] != 'I' && s[i] != 'V') ++i;
    std::size_t end = i;
    while (end < s.size() && (s[end] == 'I' || s[end] == 'V')) ++end;
    const std::string_view roman = s.substr(i, end - i);
    if (roman == "VI") return kSubDwarf;
    if (roman == "V") return kMainSequence;
    if (roman == "IV") return kSubGiant;
    if (roman == "III") return kGiant;
    if (roman == "II") return kBrightGiant;
    if (roman == "I") return kSuperGiant;  // Ia, Iab and Ib too: the letters end the run
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The parts of a combined designation, written as the separate fields write them: the
// superscript digit of "Alp2" becomes "Alp-2".
struct BayerFlamsteed {
    std::string bayer;
    std::string_view flam, con;
};

// "18Eps Eri" is Flamsteed 18, Bayer Eps, constellation Eri: the Flamsteed number first, then
// the Greek letter's abbreviation with its superscript, and the constellation's three letters
// last. Anything else gives empty parts.
BayerFlamsteed SplitBayerFlamsteed(std::string_view bf) {
    bf = TrimField(bf);
    if (bf.size() < 4) return {};
    BayerFlamsteed parts;
    parts.con = bf.substr(bf.size() - 3);
    for (char c : parts.con)
        if (!IsLetter(c)) return {};
    std::string_view rest = TrimField(bf.substr(0, bf.size() - 3));
    std::size_t digits = 0;
    while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
    parts.flam = rest.substr(0, digits);
    rest = TrimField(rest.substr(digits));
    std::size_t letters = 0;
    while (letters < rest.size() && IsLetter(rest[letters])) ++letters;
    const std::string_view superscript = rest.substr(letters);
    for (char c : superscript)
        if (!IsDigit(c)) return {};
    parts.bayer = rest.substr(0, letters);
    if (!superscript.empty()) {
        if (parts.bayer.empty()) return {};
        parts.bayer += '-';
        parts.bayer += superscript;
    }
    if (parts.bayer.empty() && parts.flam.empty()) return {};
    return parts;
}

}  // namespace

std::string StarName(const StarDesignations& d) {
    const std::string_view proper = TrimField(d.proper);
    if (!proper.empty()) return std::string(proper);
    std::string_view bayer = TrimField(d.bayer), flam = TrimField(d.flam), con = TrimField(d.con);
    BayerFlamsteed combined;
    if (bayer.empty() && flam.empty()) {
        combined = SplitBayerFlamsteed(d.bf);
        bayer = combined.bayer, flam = combined.flam;
        if (con.empty()) con = combined.con;
    }
    if (!bayer.empty()) return Joined(bayer, con);
    if (!flam.empty()) return Joined(flam, con);
    if (const auto gl = TrimField(d.gl); !gl.empty()) return std::string(gl);
    if (const auto hip = TrimField(d.hip); !hip.empty()) return "HIP " + std::string(hip);
    if (const auto hd = TrimField(d.hd); !hd.empty()) return "HD " + std::string(hd);
    if (const auto id = TrimField(d.id); !id.empty()) return "HYG " + std::string(id);
    return {};
}

StarClass ClassifySpectrum(std::string_view spect) {
    spect = TrimField(spect);
    if (spect.starts_with("sd")) {
        const char letter = spect.size() > 2 && IsSpectralLetter(spect[2]) ? spect[2] : '0';
        return {letter, kSubDwarf};
    }
    if (spect.starts_with('D') || spect.starts_with("wd")) return {kNoSpectralClass, kDwarf};
    const char letter = !spect.empty() && IsSpectralLetter(spect[0]) ? spect[0] : kNoSpectralClass;
    const int type = LuminosityType(spect.empty() ? spect : spect.substr(1));
    return {letter, type < 0 ? kMainSequence : type};
}

float EstimateStarMass(char spectralClass, int stellarType) {
    // Typical main-sequence masses in solar masses, by class; a star without a class is taken
    // for a Sun-like one.
    float solar = 1.0f;
    switch (spectralClass) {
        case 'O':
            solar = 30.0f;
            break;
        case 'B':
            solar = 6.0f;
            break;
        case 'A':
            solar = 2.0f;
            break;
        case 'F':
            solar = 1.3f;
            break;
        case 'G':
            solar = 1.0f;
            break;
        case 'K':
            solar = 0.7f;
            break;
        case 'M':
            solar = 0.3f;
            break;
        default:
            break;
    }
    switch (stellarType) {
        case kDwarf:
            solar = 0.6f;
            break;  // white dwarfs are near 0.6 whatever they were
        case kSubDwarf:
            solar *= 0.8f;
            break;
        case kSubGiant:
            solar *= 1.5f;
            break;
        case kGiant:
            solar *= 3.0f;
            break;
        case kBrightGiant:
            solar *= 5.0f;
            break;
        case kSuperGiant:
            solar *= 10.0f;
            break;
        default:
            break;
    }
    return solar * kSolarMass;
}

}  // namespace orvane
