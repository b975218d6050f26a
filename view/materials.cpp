/*
 * Picks fixed material values by stellar type and spectral class, and derives variants from them
 * for paper, black-and-white drawing and far-off points. StarMaterial and DropLineMaterial check
 * the stellar-type overrides before the spectral class, so a neutron star draws as M whatever its
 * class. The sphere size on the map is a base radius by stellar type times the class factor. All
 * functions return values and share no state.
 */
#include "view/materials.h"

#include <algorithm>

#include "model/records.h"

namespace orvane {

namespace {

// The fallback for any unknown spectral class or route colour code.
constexpr Material kNeutral{{0.3f, 0.3f, 0.3f}, {0.6f, 0.6f, 0.6f}, {0.3f, 0.3f, 0.3f}, 0.4f};

constexpr Material kStarA{{0.2f, 0.2f, 0.9f}, {0.8f, 0.9f, 1.0f}, {0.2f, 0.2f, 0.4f}, 0.35f};
constexpr Material kStarB{{0.3f, 0.3f, 0.8f}, {1, 1, 1}, {0.8f, 0.8f, 0.8f}, 0.4f};
constexpr Material kStarF{{0.8f, 0.8f, 0.9f}, {0.8f, 0.8f, 0.8f}, {0.5f, 0.5f, 0.5f}, 0.35f};
constexpr Material kStarG{{0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.4f}, {0.7f, 0.7f, 0.04f}, 1.0f};
constexpr Material kStarK{{0.2f, 0.1f, 0.0f}, {0.9f, 0.4f, 0.0f}, {0.9f, 0.6f, 0.6f}, 0.95f};
constexpr Material kStarM{{0.5f, 0, 0}, {0.5f, 0.4f, 0.4f}, {0.7f, 0.04f, 0.04f}, 0.078125f};
constexpr Material kStarO{{0.3f, 0.3f, 0.8f}, {0.5f, 0.5f, 1.0f}, {0.8f, 0.8f, 1.0f}, 0.4f};
constexpr Material kBlackHoleStar{{0.05375f, 0.05f, 0.06625f},
                                  {0.18275f, 0.17f, 0.22525f},
                                  {0.332741f, 0.328634f, 0.346435f},
                                  0.3f};

// Each drop-line material keeps the diffuse, specular and shininess of the star material of its
// class; only the ambient is lower.
constexpr Material kDropA{{0.2f, 0.2f, 0.3f}, {0.8f, 0.9f, 1.0f}, {0.2f, 0.2f, 0.4f}, 0.35f};
constexpr Material kDropB{{0.2f, 0.2f, 0.2f}, {1, 1, 1}, {0.8f, 0.8f, 0.8f}, 0.4f};
constexpr Material kDropF{{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}, {0.5f, 0.5f, 0.5f}, 0.35f};
constexpr Material kDropG{{0.05f, 0.05f, 0}, {0.5f, 0.5f, 0.4f}, {0.7f, 0.7f, 0.04f}, 1.0f};
constexpr Material kDropK{{0, 0, 0}, {0.9f, 0.4f, 0}, {0.9f, 0.6f, 0.6f}, 0.95f};
constexpr Material kDropM{{0.05f, 0, 0}, {0.5f, 0.4f, 0.4f}, {0.7f, 0.04f, 0.04f}, 0.078125f};
constexpr Material kDropO{{0.2f, 0.2f, 0.2f}, {0.5f, 0.5f, 1.0f}, {0.8f, 0.8f, 1.0f}, 0.4f};

}  // namespace

Material StarMaterial(int stellarType, char spectralClass) {
    // No central sun and neutron stars both take the M colours; black holes get their own dark
    // material.
    if (stellarType == kNoSun || stellarType == kNeutron) return kStarM;
    if (stellarType == kBlackHole) return kBlackHoleStar;
    switch (spectralClass) {
        case 'A':
            return kStarA;
        case 'B':
            return kStarB;
        case 'F':
            return kStarF;
        case 'G':
            return kStarG;
        case 'K':
            return kStarK;
        case 'M':
        // N and S classes take the M colours.
        case 'N':
        case 'S':
            return kStarM;
        case 'O':
            return kStarO;
        default:
            return kNeutral;
    }
}

Material DropLineMaterial(int stellarType, char spectralClass) {
    // Unlike StarMaterial, black holes share the M drop line here, so no separate dark drop
    // material exists.
    if (stellarType == kNoSun || stellarType == kNeutron || stellarType == kBlackHole)
        return kDropM;
    switch (spectralClass) {
        case 'A':
            return kDropA;
        case 'B':
            return kDropB;
        case 'F':
            return kDropF;
        case 'G':
            return kDropG;
        case 'K':
            return kDropK;
        case 'M':
        case 'N':
        case 'S':
            return kDropM;
        case 'O':
            return kDropO;
        default:
            return kNeutral;
    }
}

// Codes outside 0 to 3 fall back to kNeutral rather than failing.
Material RouteMaterial(int color) {
    switch (color) {
        case 0:
            return {{1, 1, 0}, {0.5f, 0.5f, 0.4f}, {0.7f, 0.7f, 0.04f}, 1.0f};
        case 1:
            return {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 1.0f};
        case 2:
            return {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, 1.0f};
        case 3:
            return {{0, 1, 0.8f}, {0, 1, 0.8f}, {0, 1, 0.8f}, 1.0f};
        default:
            return kNeutral;
    }
}

Material GridMaterial() { return {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, 0.4f}; }

Material LabelMaterial(bool paper) {
    if (paper) return {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.4f};
    return {{0.8f, 0.8f, 0.8f}, {0.5f, 0.5f, 1.0f}, {0.8f, 0.8f, 1.0f}, 0.4f};
}

Material StationGreyMaterial(float ambient) {
    return {{ambient, ambient, ambient}, {0.8f, 0.8f, 0.8f}, {0.2f, 0.2f, 0.2f}, 0.35f};
}

Material BlackAndWhite(const Material& material, bool paper) {
    const float v = paper ? 0.0f : 1.0f;
    Material m = material;
    // Only the three colours are replaced; shininess stays as it was.
    m.ambient = m.diffuse = m.specular = {v, v, v};
    return m;
}

Material OnPaper(const Material& material) {
    // Lit from the white ambient light, a material shows about ambient + diffuse: at this
    // share even white stays a mid grey.
    constexpr float kPaperShare = 0.45f;
    Material m = material;
    // Shininess is not scaled. For example, a white diffuse of 1 becomes 0.45, and a yellow
    // route's ambient (1, 1, 0) becomes (0.45, 0.45, 0).
    for (auto* colour : {&m.ambient, &m.diffuse, &m.specular})
        for (float& c : *colour) c *= kPaperShare;
    return m;
}

float SpectralClassFactor(char spectralClass) {
    switch (spectralClass) {
        case 'A':
            return 1.5f;
        case 'B':
            return 1.7f;
        case 'F':
            return 1.3f;
        case 'O':
            return 2.0f;
        default:
            return 1.0f;
    }
}

float MapStarRadius(int stellarType, char spectralClass) {
    // 0.07 stays for stellar types not listed, such as neutron stars. A main-sequence B star gets
    // 0.1 × 1.7 = 0.17; a giant G star gets 0.14 × 1 = 0.14.
    float r = 0.07f;
    switch (stellarType) {
        case kDwarf:
        case kSubDwarf:
            r = 0.08f;
            break;
        case kMainSequence:
            r = 0.1f;
            break;
        case kSubGiant:
        case kGiant:
            r = 0.14f;
            break;
        case kBrightGiant:
        case kSuperGiant:
            r = 0.17f;
            break;
        default:
            break;
    }
    return r * SpectralClassFactor(spectralClass);
}

std::array<float, 3> PointColour(const Material& m, bool wholePixels) {
    // The mean of |v| over the unit disc the sphere shows, lit from +y and -y: 4 / (3 pi).
    constexpr float kMeanLight = 0.4244f;
    // A sphere covering whole pixels counts its full diffuse colour; a smaller one counts the
    // averaged share.
    const float light = wholePixels ? 1.0f : kMeanLight;
    std::array<float, 3> c{};
    // Each channel is clamped to 1. For kStarG with the averaged light, red is 0.5 + 0.4244 × 0.5
    // ≈ 0.712 and blue is 0 + 0.4244 × 0.4 ≈ 0.170. With wholePixels, red becomes 0.5 + 0.5 = 1.0.
    for (int i = 0; i < 3; ++i) c[i] = std::min(1.0f, m.ambient[i] + light * m.diffuse[i]);
    return c;
}

}  // namespace orvane
