#pragma once

// How a catalogue star's entries become the fields of a star: its name, spectral class,
// stellar type and an estimated mass.

#include <string>
#include <string_view>

namespace orvane {

// The designations a catalogue gives one star; empty where it gives none. `bf` is HYG's combined
// Bayer/Flamsteed designation in the Yale Bright Star Catalogue's layout ("18Eps Eri",
// "Alp2Cen", "61    Cyg"), which many rows hold without separate bayer and flam fields.
struct StarDesignations {
    std::string_view proper, bayer, flam, con, gl, hip, hd, id;
    std::string_view bf = {};
};

// The proper name, else the Bayer or Flamsteed designation with the constellation (taken from
// `bf` when `bayer` and `flam` are both empty), else the Gliese number, else "HIP n", "HD n",
// "HYG n"; empty when the catalogue gives none of them.
std::string StarName(const StarDesignations& d);

struct StarClass {
    char spectralClass;  // 'O' to 'M', or '0'
    int stellarType;     // kDwarf to kSuperGiant
};

// From a spectrum such as "G2V", "K1III", "M4.5Ve", "B8Ia" or "DA2": the spectral class is the
// first letter when it is one of OBAFGKM (else '0'); the stellar type follows the luminosity
// class (VI sub dwarf, V main sequence, IV sub giant, III giant, II bright giant, I/Ia/Iab/Ib
// super giant), a leading D (or "wd") makes a white dwarf, a leading "sd" a sub dwarf; without a
// luminosity class the star is taken for a main-sequence star.
StarClass ClassifySpectrum(std::string_view spect);

// Mass in 10^30 kg estimated from the spectral class and stellar type: a main-sequence mass per
// class, scaled by type (see the manual's table).
float EstimateStarMass(char spectralClass, int stellarType);

}  // namespace orvane
