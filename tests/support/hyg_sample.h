#pragma once

// Star catalogue rows in the HYG database's CSV format (its real 37-column header), made here so
// that no catalogue is downloaded: a dozen nearby stars for the tests, and the row builder the
// benchmark uses for its generated catalogue.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace orvane::test {

inline constexpr const char* kHygHeader =
    "id,hip,hd,hr,gl,bf,proper,ra,dec,dist,pmra,pmdec,rv,mag,absmag,spect,ci,x,y,z,vx,vy,vz,"
    "rarad,decrad,pmrarad,pmdecrad,bayer,flam,con,comp,comp_primary,base,lum,var,var_min,var_max";

struct HygStar {
    std::string id, hip, hd, gl, proper;
    double ra = 0, dec = 0, dist = 0;  // hours, degrees, parsecs
    double mag = 0;
    std::string spect, bayer, flam, con, compPrimary;
    // The row leaves bayer and flam empty and gives the designation only in bf, as many do.
    bool onlyCombinedDesignation = false;
};

// The combined designation as HYG's bf holds it, in the Yale Bright Star Catalogue's layout:
// the Flamsteed number, the Greek letter in three characters, its superscript digit or a space,
// the constellation ("18Eps Eri", "Alp2Cen", "61    Cyg").
inline std::string HygBf(const HygStar& s) {
    if (s.bayer.empty() && s.flam.empty()) return "";
    std::string greek = s.bayer, superscript = " ";
    if (const std::size_t dash = greek.find('-'); dash != std::string::npos) {
        superscript = greek.substr(dash + 1);
        greek.resize(dash);
    }
    greek.resize(3, ' ');
    return s.flam + greek + superscript + s.con;
}

inline std::string HygNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

// One row, x, y and z in parsecs worked out from ra, dec and dist as the catalogue gives them.
inline std::string HygRow(const HygStar& s) {
    const double a = s.ra * M_PI / 12, d = s.dec * M_PI / 180;
    const double x = s.dist * std::cos(d) * std::cos(a), y = s.dist * std::cos(d) * std::sin(a),
                 z = s.dist * std::sin(d);
    const std::string fields[] = {s.id,
                                  s.hip,
                                  s.hd,
                                  "",
                                  s.gl,
                                  HygBf(s),
                                  s.proper,
                                  HygNumber(s.ra),
                                  HygNumber(s.dec),
                                  HygNumber(s.dist),
                                  "0",
                                  "0",
                                  "0",
                                  HygNumber(s.mag),
                                  "4.85",
                                  s.spect,
                                  "0.65",
                                  HygNumber(x),
                                  HygNumber(y),
                                  HygNumber(z),
                                  "0",
                                  "0",
                                  "0",
                                  HygNumber(a),
                                  HygNumber(d),
                                  "0",
                                  "0",
                                  s.onlyCombinedDesignation ? "" : s.bayer,
                                  s.onlyCombinedDesignation ? "" : s.flam,
                                  s.con,
                                  s.compPrimary.empty() ? "" : "1",
                                  s.compPrimary,
                                  "",
                                  "1",
                                  "",
                                  "",
                                  ""};
    std::string row;
    for (const std::string& f : fields) {
        if (!row.empty()) row += ',';
        row += f.find(',') == std::string::npos ? f : '"' + f + '"';
    }
    return row;
}

// A dozen nearby stars (values rounded from the catalogue) and a few rows that test the rules:
// two stars named only by their combined designation (Alpha Centauri B, Epsilon Eridani), a star
// known only by its HIP number, one by its HD number, one only by its catalogue id, a white-dwarf
// companion, a distant supergiant and a star of unknown distance.
inline std::vector<HygStar> HygSampleStars() {
    return {
        {"0", "", "", "", "Sol", 0, 0, 0, -26.7, "G2V", "", "", "", "0"},
        {"71453", "71683", "128620", "Gl 559A", "Rigil Kentaurus", 14.660765, -60.835, 1.3248,
         -0.01, "G2V", "Alp-1", "", "Cen", "71453"},
        {"71454", "71681", "128621", "Gl 559B", "", 14.660321, -60.8376, 1.3248, 1.35, "K1V",
         "Alp-2", "", "Cen", "71453", true},
        {"70666", "70890", "", "Gl 551", "Proxima Centauri", 14.495985, -62.679485, 1.2959, 11.01,
         "M5Ve", "", "", "Cen", "71453"},
        {"87666", "87937", "", "Gl 699", "Barnard's Star", 17.963472, 4.693388, 1.8238, 9.54,
         "sdM4", "", "", "Oph", ""},
        {"32263", "32349", "48915", "Gl 244A", "Sirius", 6.752481, -16.716116, 2.6371, -1.44, "A1V",
         "Alp", "9", "CMa", "32263"},
        {"119100", "", "", "Gl 244B", "", 6.7525, -16.7161, 2.6371, 8.44, "DA2", "", "", "CMa",
         "32263"},
        {"16496", "16537", "22049", "Gl 144", "", 3.548836, -9.458261, 3.2161, 3.72, "K2V", "Eps",
         "18", "Eri", "", true},
        {"104060", "104214", "201091", "Gl 820A", "", 21.115, 38.7496, 3.4964, 5.20, "K5V", "",
         "61", "Cyg", ""},
        {"54026", "54035", "95735", "Gl 411", "", 11.055, 35.9699, 2.5468, 7.49, "M2V", "", "",
         "UMa", ""},
        {"36107", "36208", "", "", "", 7.456, 5.2255, 3.7945, 9.84, "M3.5V", "", "", "CMi", ""},
        {"8100", "", "12345", "", "", 1.98, 20.0, 15.0, 6.5, "F5IV-V", "", "", "", ""},
        {"119500", "", "", "", "", 12.0, -30.0, 8.0, 12.5, "", "", "", "", ""},
        {"27919", "27989", "39801", "", "Betelgeuse", 5.919529, 7.407063, 152.6718, 0.45,
         "M1-2Ia-Iab", "Alp", "58", "Ori", ""},
        {"9999", "9999", "", "", "Nowhere", 3.0, 10.0, 100000, 11.0, "K0III", "", "", "", ""},
    };
}

inline std::string HygCsv(const std::vector<HygStar>& stars) {
    std::string text = std::string(kHygHeader) + "\r\n";
    for (const HygStar& s : stars) text += HygRow(s) + "\r\n";
    return text;
}

}  // namespace orvane::test
