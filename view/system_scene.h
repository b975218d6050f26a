#pragma once

// The inside of a system: stars with their giant constructs, planets on their orbits with
// orbit lines, rings and textures, asteroid fields and habitats, the overview row and the
// orbit scene around one planet. Placements come from system_layout.h; this file turns them
// into OpenGL calls. Spheres, rocks, constructs and station models are display lists made the
// first time they are needed; textures are OpenGL texture objects made from the bitmaps of the
// working folder, checked again for changes each time a system is selected (a changed or
// removed file shows from then on; no file is read while frames of one selection are drawn).

#include <qopengl.h>

#include <QMatrix4x4>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "view/station_models.h"
#include "view/system_layout.h"
#include "view/texture_cache.h"
#include "view/view_state.h"

struct GLUquadric;

namespace orvane {

// The transforms the system scene is drawn with; picking uses the same ones.
// Camera: pan and zoom, then (outside the overview) pitch about x and turn about y.
QMatrix4x4 SystemCameraMatrix(const ViewState& state);
// A star: its rotations, then its offset.
QMatrix4x4 StarMatrix(const StarPlacement& star);
// The system frame every body is drawn in: star 0's transform, when star 0 is drawn.
QMatrix4x4 SystemFrameMatrix(const std::vector<StarPlacement>& stars);
// A planet, moon or habitat: inclination about z, orbit angle about y, then its offset.
QMatrix4x4 BodyMatrix(const BodyPlacement& body);
// The unit orbit loop turned into the body's orbit plane and scaled to its radius.
QMatrix4x4 OrbitLineMatrix(const BodyPlacement& body);
// The six bands of a Dyson sphere of type I turn cumulatively between them.
QMatrix4x4 DysonBandMatrix(int band);

SystemSceneOptions SceneOptionsOf(const ViewState& state);

// Sizes of the constructs around a star of system radius R.
inline constexpr float kRingConstructGap = 1.0f;  // ring radius R + 1
inline constexpr float kDysonSphereGap = 2.0f;    // both Dyson spheres R + 2
inline constexpr float kDysonBandHeight = 0.1f;
inline constexpr float kRingBandHeight = 0.05f;
inline constexpr float kRingFloorWidth = 0.06f;
// Angle the construct bands and orbit loops run through: a hair more than a full turn.
inline constexpr float kLoopAngle = 6.291853f;

class CSystemScene {
public:
    CSystemScene() = default;
    CSystemScene(const CSystemScene&) = delete;
    CSystemScene& operator=(const CSystemScene&) = delete;

    // Where the texture bitmaps are read from by their bare names.
    void SetTextureFolder(const std::filesystem::path& folder);

    // The system scene, or the orbit scene of m_nOrbitBody, in the current transform.
    void Draw(const ViewState& state, const CTeskDoc& doc, bool paper);

    // The station models, also drawn by the star map for outstations.
    CStationModels& Stations() { return m_stations; }

    // Deletes the display lists and textures; the context that made them must be current.
    void Release();

    // How many texture files were read since the scene was made (for tests and benchmarks).
    int TextureReads() const { return m_nTextureReads; }

private:
    struct Frame {
        const ViewState* state;
        const CStarSystem* system;
        Colouring colouring;
        bool high;
    };
    struct GlTexture {
        GLuint name = 0;
        std::uint64_t generation = 0;
        bool hasImage = false;
        bool checked = false;
    };

    void DrawSystem(const Frame& f);
    void DrawOrbitScene(const Frame& f);
    void DrawStar(const Frame& f, const StarPlacement& star);
    void DrawConstructs(const Frame& f, const StarPlacement& star);
    void DrawPlacement(const Frame& f, const BodyPlacement& p, int detail);
    void DrawBody(const Frame& f, const BodyPlacement& p, int detail);
    void DrawRings(const Frame& f, float ringBase);
    void DrawOrbitLine(const BodyPlacement& p);
    void DrawAsteroidField(const Frame& f, const BodyPlacement& p);

    GLuint UnitSphere(int slices);
    GLuint RingConstruct(float radius, bool band);
    GLuint DysonBands(float radius);
    GLuint Rocks(const BodyPlacement& p, bool twiceAsMany, int slices);
    GLuint AsteroidDisks(const BodyPlacement& p);
    GLuint OrbitLoop();
    GLuint RingDisk(int disk);
    // The texture object of a bitmap file, or 0 when the file gave no image.
    GLuint Texture(std::string_view file);

    GLUquadric* Quadric();

    std::filesystem::path m_textureFolder;
    TextureCache m_textureCache;
    std::map<std::string, GlTexture, std::less<>> m_textures;
    bool m_bRecheckTextures = true;
    unsigned m_nTextureSelection = 0;  // m_nSystemSelections the textures were checked for
    int m_nListSystem = -1;            // the system the rock and disk lists belong to
    int m_nTextureReads = 0;

    GLUquadric* m_pQuadric = nullptr;
    std::map<int, GLuint> m_spheres;
    std::map<std::pair<float, bool>, GLuint> m_rings;
    std::map<float, GLuint> m_dysonBands;
    std::map<std::tuple<float, float, bool, int>, GLuint> m_rocks;
    std::map<std::pair<float, float>, GLuint> m_disks;
    GLuint m_orbitLoop = 0;
    GLuint m_ringDisks[3] = {0, 0, 0};
    CStationModels m_stations;
};

}  // namespace orvane
