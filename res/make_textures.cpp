// Writes the nine planet texture bitmaps into the folder given on the command line: 24-bit
// BMP files of 256 x 128 pixels, painted from seeded noise so that every build makes the same
// pictures. Each image is an equirectangular map (columns are longitude, rows latitude from
// the south pole up), sampled on the unit sphere so that the seam and the poles match the
// way a sphere's texture coordinates wrap.
//   mars.bmp      rust desert, dark plains and craters (barren worlds)
//   moon.bmp      grey regolith, maria and craters (desert worlds)
//   earth_be.bmp  oceans, green and brown continents, ice caps (earthlike worlds)
//   jupiter.bmp   beige and brown bands with a great storm (gas giants)
//   neptune.bmp   blue bands with a dark storm (methane gas giants)
//   waterw3.bmp   deep ocean with swells and a few reefs (ocean worlds)
//   waterw.bmp    pack ice with leads of dark water (arctic worlds)
//   earth_fo.bmp  forest canopy with clearings and lakes (forest worlds)
//   inferno.bmp   dark crust split by glowing cracks (inferno worlds)

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "view/bitmap_file.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;
constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x, y, z;
};

struct Color {
    double r, g, b;
};

Color Mix(const Color& a, const Color& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color Scale(const Color& c, double k) { return {c.r * k, c.g * k, c.b * k}; }

double Smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Value noise on an integer lattice in 3D, hashed from the seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_seed(seed) {}

    double Value(Vec p) const {
        const double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
        const double tx = Fade(p.x - fx), ty = Fade(p.y - fy), tz = Fade(p.z - fz);
        double c[2][2][2];
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                for (int dz = 0; dz < 2; ++dz) c[dx][dy][dz] = Lattice(ix + dx, iy + dy, iz + dz);
        auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
        const double x00 = lerp(c[0][0][0], c[1][0][0], tx), x10 = lerp(c[0][1][0], c[1][1][0], tx);
        const double x01 = lerp(c[0][0][1], c[1][0][1], tx), x11 = lerp(c[0][1][1], c[1][1][1], tx);
        return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
    }

    // Fractal sum of octaves, about 0 to 1.
    double Fbm(Vec p, int octaves, double lacunarity = 2.0, double gain = 0.5) const {
        double sum = 0, amplitude = 0.5, total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amplitude * Value(p);
            total += amplitude;
            p = {p.x * lacunarity + 17.1, p.y * lacunarity + 5.3, p.z * lacunarity + 11.7};
            amplitude *= gain;
        }
        return sum / total;
    }

    // Sharp ridges where the noise crosses its middle: thin lines, 1 on the line.
    double Ridged(Vec p, int octaves) const {
        double sum = 0, amplitude = 0.5, total = 0;
        for (int i = 0; i < octaves; ++i) {
            const double n = 1 - std::abs(2 * Value(p) - 1);
            sum += amplitude * n * n * n * n;
            total += amplitude;
            p = {p.x * 2.1 + 3.7, p.y * 2.1 + 9.1, p.z * 2.1 + 1.3};
            amplitude *= 0.55;
        }
        return sum / total;
    }

private:
    static double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

    double Lattice(int x, int y, int z) const {
        std::uint32_t h = m_seed;
        h ^= static_cast<std::uint32_t>(x) * 0x8da6b343u;
        h ^= static_cast<std::uint32_t>(y) * 0xd8163841u;
        h ^= static_cast<std::uint32_t>(z) * 0xcb1ab31fu;
        h ^= h >> 15;
        h *= 0x2c1b3c6du;
        h ^= h >> 12;
        h *= 0x297a2d39u;
        h ^= h >> 15;
        return (h & 0xFFFFFF) / double(0xFFFFFF);
    }

    std::uint32_t m_seed;
};

Vec Scaled(const Vec& v, double k) { return {v.x * k, v.y * k, v.z * k}; }
Vec Plus(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec OnSphere(double longitude, double latitude) {
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
            std::sin(latitude)};
}

// A small deterministic generator for crater and storm placement.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state & 0xFFFFFF) / double(0x1000000);
    }
    // A point spread evenly over the sphere.
    Vec PointOnSphere() {
        const double z = 2 * Next() - 1;
        const double a = 2 * kPi * Next();
        const double r = std::sqrt(1 - z * z);
        return {r * std::cos(a), r * std::sin(a), z};
    }

private:
    std::uint32_t m_state;
};

struct Crater {
    Vec centre;
    double radius;  // radians
};

std::vector<Crater> Craters(std::uint32_t seed, int count, double smallest, double largest) {
    Dice dice(seed);
    std::vector<Crater> craters;
    for (int i = 0; i < count; ++i) {
        const Vec c = dice.PointOnSphere();
        // Many small craters, few large ones.
        const double t = dice.Next();
        craters.push_back({c, smallest + (largest - smallest) * t * t * t});
    }
    return craters;
}

// Brightness change from craters at point p: darker floors and a rim lit from the east, its
// western side in shadow, with a bright apron of ejecta around it.
double CraterShade(const std::vector<Crater>& craters, const Vec& p) {
    double shade = 0;
    for (const Crater& c : craters) {
        const double d = std::acos(std::clamp(Dot(p, c.centre), -1.0, 1.0)) / c.radius;
        if (d > 1.5) continue;
        const Vec v = {p.x - c.centre.x, p.y - c.centre.y, p.z - c.centre.z};
        const double east = std::hypot(c.centre.x, c.centre.y);
        const double length = std::sqrt(Dot(v, v));
        const double side = east > 1e-6 && length > 1e-9
                                ? (-v.x * c.centre.y + v.y * c.centre.x) / (east * length)
                                : 0;
        if (d < 1)
            shade += -0.16 * (1 - Smooth(0.5, 0.9, d)) + 0.3 * side * Smooth(0.55, 0.95, d);
        else
            shade += 0.12 * (1 - Smooth(1.0, 1.5, d));
    }
    return shade;
}

using Painter = std::function<Color(const Vec& p, double longitude, double latitude)>;

bool Paint(const std::filesystem::path& folder, const char* name, const Painter& painter) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    std::uint8_t* out = rgb.data();
    for (int row = 0; row < kHeight; ++row) {
        const double latitude = ((row + 0.5) / kHeight - 0.5) * kPi;
        for (int col = 0; col < kWidth; ++col) {
            const double longitude = (col + 0.5) / kWidth * 2 * kPi;
            const Color c = painter(OnSphere(longitude, latitude), longitude, latitude);
            for (double v : {c.r, c.g, c.b})
                *out++ = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
        }
    }
    const orvane::BitmapResult written = orvane::WriteBitmap24(folder / name, kWidth, kHeight, rgb);
    if (!written) std::fprintf(stderr, "make_textures: %s\n", written.reason.c_str());
    return written.ok;
}

Color Mars(const Vec& p, double, double latitude) {
    static const Noise noise(11);
    static const std::vector<Crater> craters = Craters(12, 90, 0.03, 0.22);
    const double terrain = noise.Fbm(Scaled(p, 3), 6);
    const double plains = Smooth(0.45, 0.62, noise.Fbm(Plus(Scaled(p, 1.6), {4, 1, 7}), 5));
    Color c = Mix({0.78, 0.40, 0.20}, {0.62, 0.28, 0.14}, terrain * 1.2 - 0.1);
    c = Mix(c, {0.36, 0.18, 0.11}, plains * 0.8);
    c = Scale(c, 1 + CraterShade(craters, p));
    // Thin frost at the poles.
    return Mix(c, {0.93, 0.88, 0.84}, Smooth(1.30, 1.45, std::abs(latitude)));
}

Color Moon(const Vec& p, double, double) {
    static const Noise noise(21);
    static const std::vector<Crater> craters = Craters(22, 160, 0.02, 0.22);
    const double grain = noise.Fbm(Scaled(p, 6), 6);
    const double maria = Smooth(0.50, 0.60, noise.Fbm(Plus(Scaled(p, 1.3), {9, 2, 3}), 5));
    const double g = 0.62 + 0.18 * (grain - 0.5) - 0.22 * maria;
    const double shade = 1 + CraterShade(craters, p);
    return {g * shade, g * shade, g * shade * 1.02};
}

Color EarthLike(const Vec& p, double, double latitude) {
    static const Noise noise(31);
    const Vec warped =
        Plus(Scaled(p, 1.8), Scaled({noise.Fbm(Scaled(p, 2.5), 3) - 0.5,
                                     noise.Fbm(Plus(Scaled(p, 2.5), {5, 5, 5}), 3) - 0.5, 0},
                                    1.2));
    const double height = noise.Fbm(warped, 7);
    const double sea = 0.55;
    const double polar =
        Smooth(1.12, 1.28, std::abs(latitude) + 0.08 * (noise.Fbm(Scaled(p, 8), 3) - 0.5));
    if (height < sea) {
        const double depth = (sea - height) / sea;
        Color water = Mix({0.16, 0.38, 0.72}, {0.03, 0.10, 0.36}, Smooth(0.0, 0.35, depth));
        return Mix(water, {0.92, 0.95, 0.98}, polar);
    }
    const double moisture = noise.Fbm(Plus(Scaled(p, 2.4), {13, 3, 8}), 5);
    const double dryBelt = 1 - std::abs(std::abs(latitude) - 0.45) / 0.45;  // deserts near 25 deg
    const double dry = Smooth(0.55, 0.70, moisture * 0.7 + 0.35 * std::max(0.0, dryBelt));
    const double land = (height - sea) / (1 - sea);
    Color c = Mix({0.20, 0.50, 0.16}, {0.12, 0.36, 0.10}, noise.Fbm(Scaled(p, 9), 3));
    c = Mix(c, {0.72, 0.60, 0.38}, dry);
    c = Mix(c, {0.50, 0.42, 0.32}, Smooth(0.25, 0.45, land));  // highlands
    c = Mix(c, {0.85, 0.85, 0.85}, Smooth(0.45, 0.60, land));  // snowy peaks
    return Mix(c, {0.95, 0.97, 1.0}, polar);
}

// Latitude bands, bent by noise so that their edges swirl.
double Band(const Noise& noise, const Vec& p, double latitude, double count, double turbulence) {
    const double wobble = noise.Fbm(Scaled({p.x, p.y, p.z * 4}, 2.2), 5) - 0.5;
    return 0.5 + 0.5 * std::sin(latitude * count + wobble * turbulence);
}

// Strength (0 to 1) of an oval storm at a longitude and latitude, with a swirl of its own.
double Storm(const Noise& noise, double longitude, double latitude, double stormLongitude,
             double stormLatitude, double width, double height) {
    double dl = std::remainder(longitude - stormLongitude, 2 * kPi);
    const double dx = dl / width, dy = (latitude - stormLatitude) / height;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double swirl = noise.Value({dx * 3 + std::atan2(dy, dx), r * 6, 3.5});
    return 1 - Smooth(0.55, 1.0, r + 0.15 * (swirl - 0.5));
}

Color Jupiter(const Vec& p, double longitude, double latitude) {
    static const Noise noise(41);
    const double band = Band(noise, p, latitude, 14, 3.2);
    const double fine = noise.Fbm(Scaled({p.x, p.y, p.z * 10}, 3), 4);
    const double band2 = Band(noise, Plus(p, {3, 1, 2}), latitude, 31, 5.0);
    Color c = Mix({0.93, 0.88, 0.76}, {0.74, 0.58, 0.42}, Smooth(0.15, 0.6, band));
    c = Mix(c, {0.52, 0.34, 0.22}, Smooth(0.6, 0.95, band) * 0.8);
    c = Mix(c, {0.98, 0.95, 0.88}, Smooth(0.5, 1.0, band2) * 0.25);
    c = Mix(c, {0.95, 0.90, 0.80}, Smooth(0.55, 0.75, fine) * 0.5);
    c = Mix(c, {0.45, 0.30, 0.22}, Smooth(0.6, 0.8, 1 - fine) * 0.3);
    const double storm = Storm(noise, longitude, latitude, 4.0, -0.38, 0.42, 0.16);
    const double halo = Storm(noise, longitude, latitude, 4.0, -0.38, 0.58, 0.23) - storm;
    c = Mix(c, {0.96, 0.92, 0.84}, halo * 0.8);
    c = Mix(c, {0.72, 0.30, 0.18}, storm);
    return Mix(c, {0.80, 0.45, 0.32}, Smooth(0.6, 1.0, storm) * 0.5);
}

Color Neptune(const Vec& p, double longitude, double latitude) {
    static const Noise noise(51);
    const double band = Band(noise, p, latitude, 9, 2.0);
    Color c = Mix({0.30, 0.50, 0.90}, {0.16, 0.30, 0.72}, band);
    c = Mix(c, {0.72, 0.84, 1.0}, Smooth(0.72, 0.85, noise.Fbm(Scaled({p.x, p.y, p.z * 8}, 3), 4)));
    const double storm = Storm(noise, longitude, latitude, 1.7, -0.35, 0.22, 0.10);
    return Mix(c, {0.06, 0.12, 0.38}, storm);
}

Color Ocean(const Vec& p, double, double latitude) {
    static const Noise noise(61);
    const double deep = noise.Fbm(Scaled(p, 2), 5);
    const double swell = noise.Ridged(Scaled({p.x * 3, p.y * 3, p.z * 9}, 2), 4);
    Color c = Mix({0.04, 0.18, 0.46}, {0.08, 0.34, 0.62}, deep * 1.4 - 0.2);
    c = Mix(c, {0.50, 0.70, 0.90}, swell * 0.35);
    // A few shallow reefs and atolls.
    const double reef = Smooth(0.73, 0.76, noise.Fbm(Plus(Scaled(p, 4), {2, 7, 1}), 6));
    c = Mix(c, {0.20, 0.62, 0.66}, reef);
    c = Mix(c, {0.86, 0.82, 0.62}, Smooth(0.76, 0.78, noise.Fbm(Plus(Scaled(p, 4), {2, 7, 1}), 6)));
    return Mix(c, {0.85, 0.92, 0.98}, Smooth(1.35, 1.5, std::abs(latitude)));
}

Color Arctic(const Vec& p, double, double) {
    static const Noise noise(71);
    const double ice = noise.Fbm(Scaled(p, 3), 6);
    const double leads = noise.Ridged(Scaled(p, 3.5), 5);
    Color c = Mix({0.80, 0.88, 0.95}, {0.97, 0.98, 1.0}, ice);
    c = Mix(c, {0.62, 0.76, 0.90}, Smooth(0.45, 0.30, ice) * 0.8);
    // Open water in the cracks between floes.
    return Mix(c, {0.08, 0.20, 0.42}, Smooth(0.55, 0.80, leads));
}

Color Forest(const Vec& p, double, double latitude) {
    static const Noise noise(81);
    const double canopy = noise.Fbm(Scaled(p, 10), 6);
    const double region = noise.Fbm(Scaled(p, 2.2), 5);
    Color c = Mix({0.07, 0.30, 0.08}, {0.20, 0.48, 0.14}, canopy * 1.3 - 0.15);
    c = Mix(c, {0.32, 0.44, 0.12}, Smooth(0.58, 0.70, region));  // dry woodland
    c = Mix(c, {0.03, 0.20, 0.10}, Smooth(0.42, 0.30, region));  // dense dark forest
    const double lake = Smooth(0.70, 0.72, noise.Fbm(Plus(Scaled(p, 3.2), {6, 6, 2}), 6));
    const double river = Smooth(0.88, 0.97, noise.Ridged(Scaled(p, 2.6), 3));
    c = Mix(c, {0.10, 0.25, 0.45}, std::max(lake, river));
    return Mix(c, {0.88, 0.92, 0.94}, Smooth(1.36, 1.5, std::abs(latitude)));
}

Color Inferno(const Vec& p, double, double) {
    static const Noise noise(91);
    const double crust = noise.Fbm(Scaled(p, 4), 6);
    const double cracks = noise.Ridged(Plus(Scaled(p, 2.8), {1, 2, 3}), 5);
    const double pools = Smooth(0.70, 0.74, noise.Fbm(Plus(Scaled(p, 1.8), {7, 3, 5}), 5));
    Color c = Mix({0.10, 0.07, 0.06}, {0.24, 0.16, 0.12}, crust);
    const double heat = std::max(Smooth(0.45, 0.85, cracks), pools);
    c = Mix(c, {0.75, 0.12, 0.02}, Smooth(0.0, 0.5, heat));
    c = Mix(c, {1.0, 0.55, 0.08}, Smooth(0.4, 0.8, heat));
    return Mix(c, {1.0, 0.92, 0.45}, Smooth(0.8, 1.0, heat));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::array<std::pair<const char*, Painter>, 9> textures = {{
        {"mars.bmp", Mars},
        {"moon.bmp", Moon},
        {"earth_be.bmp", EarthLike},
        {"jupiter.bmp", Jupiter},
        {"neptune.bmp", Neptune},
        {"waterw3.bmp", Ocean},
        {"waterw.bmp", Arctic},
        {"earth_fo.bmp", Forest},
        {"inferno.bmp", Inferno},
    }};
    for (const auto& [name, painter] : textures)
        if (!Paint(folder, name, painter)) return 1;
    return 0;
}
