/*
 * Gives each body the material and texture file that match its type, with a gas giant holding more
 * than 1.0 methane given its own bluer look. It also supplies the fixed materials for rings,
 * constructs, Dyson shells and asteroids. LookOf picks one table entry that both WorldMaterial and
 * WorldTextureFile read, so a body's material and texture always come from the same row.
 */
#include "view/system_materials.h"

namespace orvane {

namespace {

// One look per type: the type string a body must match exactly, its material, and its texture file
// name.
struct WorldLook {
    std::string_view type;
    Material material;
    std::string_view texture;
};

constexpr Material kBrass{{0.329412f, 0.223529f, 0.027451f},
                          {0.780392f, 0.568627f, 0.113725f},
                          {0.992157f, 0.941176f, 0.807843f},
                          0.217949f};

constexpr WorldLook kWorlds[] = {
    {"BARREN", kBrass, "mars.bmp"},
    {"DESERT", kBrass, "moon.bmp"},
    {"EARTHLIKE",
     {{0.135f, 0.2225f, 0.1575f}, {0.54f, 0.89f, 0.63f}, {0.316228f, 0.316228f, 0.316228f}, 0.1f},
     "earth_be.bmp"},
    {"GAS-GIANT",
     {{0.29255f, 0.29255f, 0.29255f},
      {0.50754f, 0.50754f, 0.5075f},
      {0.508273f, 0.508273f, 0.508273f},
      0.4f},
     "jupiter.bmp"},
    {"OCEAN", {{0, 0, 1}, {0, 0, 1}, {0, 0, 0}, 128}, "waterw3.bmp"},
    {"ARCTIC", {{0, 0, 1}, {0, 0, 1}, {0, 0.5f, 0}, 0}, "waterw.bmp"},
    {"FOREST", {{0, 0.262745f, 0}, {0, 1, 0}, {0, 0, 0}, 0.4f}, "earth_fo.bmp"},
    {"INFERNO",
     {{0.1745f, 0.01175f, 0.01175f},
      {0.61424f, 0.04136f, 0.04136f},
      {0.727811f, 0.626959f, 0.626959f},
      0.6f},
     "inferno.bmp"},
};

constexpr WorldLook kMethaneGiant{
    "GAS-GIANT", {{0, 0.13f, 0.5f}, {0, 0.33f, 0.5f}, {0, 0, 0.05f}, 0.4f}, "neptune.bmp"};

// The methane case is tested before the table because "GAS-GIANT" is also listed there and would
// match first. For example, methane 1.5 gives kMethaneGiant, while exactly 1.0 gives the table's
// gas giant. Returns null for a type not listed.
const WorldLook* LookOf(const CPlanet& body) {
    if (body.type == "GAS-GIANT" && body.atmosphere.methane > 1.0f) return &kMethaneGiant;
    for (const WorldLook& look : kWorlds)
        if (body.type == look.type) return &look;
    return nullptr;
}

}  // namespace

Material WorldMaterial(const CPlanet& body) {
    const WorldLook* look = LookOf(body);
    // A type not listed falls back to brass.
    return look ? look->material : kBrass;
}

std::string_view WorldTextureFile(const CPlanet& body) {
    const WorldLook* look = LookOf(body);
    // A type not listed gives an empty name, which PlaceBody treats as not textured.
    return look ? look->texture : std::string_view{};
}

// A function-local static, so the returned reference stays valid for the whole program.
const std::array<Material, 3>& RingMaterials() {
    static constexpr std::array<Material, 3> kRings = {{
        {{0.2125f, 0.1275f, 0.714f},
         {0.4284f, 0.568627f, 0.18144f},
         {0.393548f, 0.271906f, 0.166721f},
         0.2f},
        {{0.19255f, 0.19255f, 0.19255f},
         {0.50754f, 0.50754f, 0.5075f},
         {0.508273f, 0.508273f, 0.508273f},
         0.4f},
        {{0.2f, 0.2f, 0.3f}, {0.8f, 0.9f, 1.0f}, {0.2f, 0.2f, 0.4f}, 0.35f},
    }};
    return kRings;
}

Material ConstructMaterial() {
    return {{0.05375f, 0.05f, 0.06625f},
            {0.18275f, 0.17f, 0.22525f},
            {0.332741f, 0.328634f, 0.346435f},
            0.3f};
}

// Constructs share this material except for a brighter ambient.
Material DysonShellMaterial() {
    Material m = ConstructMaterial();
    m.ambient = {0.15375f, 0.15f, 0.16625f};
    return m;
}

// Brass, with only the shininess changed.
Material AsteroidMaterial() {
    Material m = kBrass;
    m.shininess = 0.21794872f;
    return m;
}

}  // namespace orvane
