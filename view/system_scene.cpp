/*
 * Draws the inside of a star system with fixed-function OpenGL, from the placements the layout
 * code computes, and exposes the transforms that picking reuses. Draw chooses the outstation, the
 * orbit scene or the full system. DrawSystem places stars in star 0's frame and adds their
 * constructs, then sends each body placement through DrawPlacement to a body, rings, an orbit line
 * or an asteroid field. Geometry is compiled once into display lists, cached in maps keyed by the
 * values that shape it, and drawn as unit models scaled into place. Textures come from a
 * TextureCache and are rechecked only when the selection count changes or the folder is set.
 */
#include "view/system_scene.h"

#include <GL/glu.h>

#include <cmath>

#include "view/asteroid_field.h"
#include "view/star_map_scene.h"
#include "view/system_materials.h"

namespace orvane {

namespace {

// Sphere tessellations: stars and bodies outside high quality use the caller's detail.
constexpr int kHighSlices = 40;
constexpr int kStarSlices = 10;
constexpr int kBodyDetail = 10;
constexpr int kOrbitedBodyDetail = 40;
constexpr int kDysonShellSlices = 20;
// Indexed by the high-quality flag: 0 for normal, 1 for high.
constexpr int kOverviewRockSlices[2] = {8, 20};
constexpr int kBeltRockSlices[2] = {4, 10};
constexpr int kDiskSlices = 20;

// QMatrix4x4 stores its data column-major, the order glMultMatrixf expects.
void MultMatrix(const QMatrix4x4& m) { glMultMatrixf(m.constData()); }

// Copies the material's colours but replaces their alpha with the given value, so blending can use
// it; shininess is copied unchanged.
void SetMaterialAlpha(const Material& m, float alpha) {
    const GLfloat ambient[4] = {m.ambient[0], m.ambient[1], m.ambient[2], alpha};
    const GLfloat diffuse[4] = {m.diffuse[0], m.diffuse[1], m.diffuse[2], alpha};
    const GLfloat specular[4] = {m.specular[0], m.specular[1], m.specular[2], alpha};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

// Lists of asteroid fields kept at once: edits of a field make new ones, and the old ones
// would otherwise pile up until another system is entered.
constexpr std::size_t kMaxFieldLists = 32;

// Works on any cache map whose values are display lists, and empties it, so the next lookup
// compiles anew.
template <class Map>
void DeleteLists(Map& lists) {
    for (const auto& [key, list] : lists) glDeleteLists(list, 1);
    lists.clear();
}

// Step k of a loop of 100 steps, plus a fraction of the loop. Angle(100) is kLoopAngle, and
// Angle(k, 0.005f) lies halfway to step k + 1.
float Angle(int step, float offset = 0) {
    return kLoopAngle * (0.01f * static_cast<float>(step) + offset);
}

}  // namespace

QMatrix4x4 SystemCameraMatrix(const ViewState& state) {
    QMatrix4x4 m;
    m.translate(state.m_fPanX, state.m_fPanY, state.m_fZoom);
    // The overview is shown straight on, without pitch or turn.
    if (!state.m_settings.m_bOverview) {
        m.rotate(state.m_fPitch, 1, 0, 0);
        m.rotate(state.m_fTurn, 0, 1, 0);
    }
    return m;
}

QMatrix4x4 StarMatrix(const StarPlacement& star) {
    QMatrix4x4 m;
    // Qt post-multiplies, so a point is first moved by the offset and then swung by the two
    // rotations; BodyMatrix composes the same way.
    m.rotate(star.rotationY, 0, 1, 0);
    m.rotate(star.rotationZ, 0, 0, 1);
    m.translate(star.offset.x, star.offset.y, star.offset.z);
    return m;
}

QMatrix4x4 SystemFrameMatrix(const std::vector<StarPlacement>& stars) {
    // An empty list, or one not starting with star 0, gives the identity.
    if (!stars.empty() && stars.front().star == 0) return StarMatrix(stars.front());
    return {};
}

QMatrix4x4 BodyMatrix(const BodyPlacement& body) {
    QMatrix4x4 m;
    m.rotate(body.inclination, 0, 0, 1);
    m.rotate(body.angle, 0, 1, 0);
    m.translate(body.offset.x, body.offset.y, body.offset.z);
    return m;
}

QMatrix4x4 OrbitLineMatrix(const BodyPlacement& body) {
    QMatrix4x4 m;
    m.rotate(body.inclination, 0, 0, 1);
    // Turns the unit loop about y into the orbit plane, then scales it so that radius 1 becomes
    // orbitLine.
    m.rotate(90, 0, 1, 0);
    m.scale(body.orbitLine);
    return m;
}

QMatrix4x4 DysonBandMatrix(int band) {
    struct Turn {
        float angle, x, y, z;
    };
    static constexpr Turn kTurns[] = {
        {60, 1, 0, 0}, {30, 0, 1, 0}, {140, 1, 0, 0}, {200, 0, 1, 0}, {220, 1, 1, 0}};
    QMatrix4x4 m;
    // Band k applies the first k turns in order. Band 0 is untransformed, band 2 turns 60° about x
    // and then 30° about y, and band 5 uses all five.
    for (int k = 0; k < band && k < 5; ++k)
        m.rotate(kTurns[k].angle, kTurns[k].x, kTurns[k].y, kTurns[k].z);
    return m;
}

SystemSceneOptions SceneOptionsOf(const ViewState& state) {
    return {state.m_settings.m_bOverview, state.m_settings.m_bTextures,
            state.m_settings.m_fGasGiantScale, state.m_bodies.Angles()};
}

void CSystemScene::SetTextureFolder(const std::filesystem::path& folder) {
    m_textureFolder = folder;
    // Makes the next Draw check every texture against the new folder.
    m_bRecheckTextures = true;
}

GLUquadric* CSystemScene::Quadric() {
    // Made on first use and shared by every sphere, rock and disk list; smooth normals suit
    // lighting.
    if (!m_pQuadric) {
        m_pQuadric = gluNewQuadric();
        gluQuadricNormals(m_pQuadric, GLU_SMOOTH);
    }
    return m_pQuadric;
}

GLuint CSystemScene::UnitSphere(int slices) {
    // One list per tessellation, shared by stars, bodies, shells and overview rocks, which scale
    // it to their radius.
    auto it = m_spheres.find(slices);
    if (it != m_spheres.end()) return it->second;
    const GLuint list = glGenLists(1);
    GLUquadric* q = Quadric();
    // Texture coordinates are always in the list; they do nothing while texturing is off.
    gluQuadricTexture(q, GL_TRUE);
    glNewList(list, GL_COMPILE);
    gluSphere(q, 1, slices, slices);
    glEndList();
    // Switched off again so the rock and disk lists compiled with this quadric carry no texture
    // coordinates.
    gluQuadricTexture(q, GL_FALSE);
    m_spheres.emplace(slices, list);
    return list;
}

GLuint CSystemScene::RingConstruct(float rr, bool band) {
    // Cached per radius and part. The textured band and the plain floor are separate lists, so
    // texturing can be switched on and off between them.
    const auto key = std::make_pair(rr, band);
    auto it = m_rings.find(key);
    if (it != m_rings.end()) return it->second;
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    if (band) {
        // The inside wall, textured with its own x and y as coordinates.
        const float r = rr + kRingBandHeight;
        glBegin(GL_QUAD_STRIP);
        for (int k = 0; k <= 100; ++k) {
            const float a = Angle(k), s = std::sin(a), c = std::cos(a);
            // Normals point towards the centre. z runs from 0.001 to 0.049, inside the 0.05 band
            // height.
            glNormal3f(-s, -c, 0);
            for (const float z : {0.001f, 0.049f}) {
                glTexCoord2f(s * r, c * r);
                glVertex3f(s * r, c * r, z);
            }
        }
        glEnd();
    } else {
        // Floor, outer wall and rim.
        const float outer = rr + kRingFloorWidth;
        struct Pass {
            float r0, z0, r1, z1, nr, nz;
        };
        // Each pass is a strip from (r0, z0) to (r1, z1). The floor at z = 0 faces down, the outer
        // wall faces out, and the rim at the band height faces up.
        const Pass passes[] = {{rr, 0, outer, 0, 0, -1},
                               {outer, 0, outer, kRingBandHeight, 1, 0},
                               {outer, kRingBandHeight, rr, kRingBandHeight, 0, 1}};
        for (const Pass& p : passes) {
            glBegin(GL_TRIANGLE_STRIP);
            for (int k = 0; k <= 100; ++k) {
                const float a = Angle(k), s = std::sin(a), c = std::cos(a);
                glNormal3f(s * p.nr, c * p.nr, p.nz);
                glVertex3f(s * p.r0, c * p.r0, p.z0);
                glVertex3f(s * p.r1, c * p.r1, p.z1);
            }
            glEnd();
        }
    }
    glEndList();
    m_rings.emplace(key, list);
    return list;
}

GLuint CSystemScene::DysonBands(float r) {
    // Keyed by radius. The band turns are compiled inside push and pop, so calling the list leaves
    // the caller's matrix unchanged.
    auto it = m_dysonBands.find(r);
    if (it != m_dysonBands.end()) return it->second;
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    for (int band = 0; band < 6; ++band) {
        glPushMatrix();
        MultMatrix(DysonBandMatrix(band));
        glBegin(GL_QUADS);
        for (int k = 0; k < 100; ++k) {
            const float a0 = Angle(k), a1 = Angle(k, 0.005f);
            // Each step makes one quad, rising at a0 and falling at a1 half a step later, which
            // leaves the other half open; normals face away from the star.
            for (const auto& [a, z0, z1] :
                 {std::tuple{a0, 0.0f, kDysonBandHeight}, std::tuple{a1, kDysonBandHeight, 0.0f}}) {
                const float s = std::sin(a), c = std::cos(a);
                glNormal3f(s, c, 0);
                glVertex3f(s * r, c * r, z0);
                glVertex3f(s * r, c * r, z1);
            }
        }
        glEnd();
        glPopMatrix();
    }
    glEndList();
    m_dysonBands.emplace(r, list);
    return list;
}

GLuint CSystemScene::Rocks(const BodyPlacement& p, bool twiceAsMany, int slices) {
    // Keyed by everything that shapes the rocks. Once 32 lists exist, all of them are deleted at
    // once rather than one being evicted.
    const auto key = std::make_tuple(p.fieldInner, p.fieldOuter, twiceAsMany, slices);
    auto it = m_rocks.find(key);
    if (it != m_rocks.end()) return it->second;
    if (m_rocks.size() >= kMaxFieldLists) DeleteLists(m_rocks);
    const GLuint list = glGenLists(1);
    GLUquadric* q = Quadric();
    glNewList(list, GL_COMPILE);
    // Rock positions and radii are compiled in, so a field with other radii gets a new key and a
    // new list.
    for (const Rock& rock : AsteroidRocks(p.fieldInner, p.fieldOuter, twiceAsMany)) {
        glPushMatrix();
        glTranslatef(rock.position.x, rock.position.y, rock.position.z);
        gluSphere(q, rock.radius, slices, slices);
        glPopMatrix();
    }
    glEndList();
    m_rocks.emplace(key, list);
    return list;
}

GLuint CSystemScene::AsteroidDisks(const BodyPlacement& p) {
    const auto key = std::make_pair(p.fieldInner, p.fieldOuter);
    auto it = m_disks.find(key);
    if (it != m_disks.end()) return it->second;
    // Clears all lists at once when full, the same way Rocks does.
    if (m_disks.size() >= kMaxFieldLists) DeleteLists(m_disks);
    const GLuint list = glGenLists(1);
    GLUquadric* q = Quadric();
    glNewList(list, GL_COMPILE);
    // Qualified with the namespace because the member function of the same name would be found
    // first.
    for (const auto& [inner, outer] : orvane::AsteroidDisks(p.fieldInner, p.fieldOuter))
        gluDisk(q, inner, outer, kDiskSlices, kDiskSlices);
    glEndList();
    m_disks.emplace(key, list);
    return list;
}

GLuint CSystemScene::OrbitLoop() {
    // A single loop of radius 1 serves every orbit; OrbitLineMatrix scales it.
    if (m_orbitLoop) return m_orbitLoop;
    m_orbitLoop = glGenLists(1);
    glNewList(m_orbitLoop, GL_COMPILE);
    glBegin(GL_LINE_LOOP);
    for (const Vec3& v : OrbitLineVertices(1)) glVertex3f(v.x, v.y, v.z);
    glEnd();
    glEndList();
    return m_orbitLoop;
}

GLuint CSystemScene::RingDisk(int disk) {
    if (m_ringDisks[disk]) return m_ringDisks[disk];
    // Scaled by the disk's outer radius when drawn; the inner radius keeps its proportion.
    const auto radii = RingDiskRadii(1);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    // Suppose a disk's base-1 radii were 1.2 and 1.5. The list then holds a disk from 0.8 to 1,
    // and DrawRings scales it by that disk's outer radius at the real base.
    gluDisk(Quadric(), radii[disk][0] / radii[disk][1], 1, kDiskSlices, kDiskSlices);
    glEndList();
    m_ringDisks[disk] = list;
    return list;
}

GLuint CSystemScene::Texture(std::string_view file) {
    auto it = m_textures.find(file);
    // The transparent comparator lets a string_view be looked up without a temporary string; a
    // file not seen before gets an empty entry.
    if (it == m_textures.end()) it = m_textures.emplace(std::string(file), GlTexture{}).first;
    GlTexture& t = it->second;
    // Each file is consulted at most once per recheck; frames in between reuse the texture object
    // as it stands.
    if (!t.checked) {
        t.checked = true;
        const TextureCache::Entry& entry = m_textureCache.Get(m_textureFolder / it->first);
        // Only a changed cache generation uploads again; an unchanged file costs no upload.
        if (entry.generation != t.generation) {
            t.generation = entry.generation;
            ++m_nTextureReads;
            // An empty image keeps any texture name already made, but Texture returns 0, so the
            // body is drawn untextured.
            t.hasImage = !entry.image.IsEmpty();
            if (t.hasImage) {
                if (!t.name) glGenTextures(1, &t.name);
                glBindTexture(GL_TEXTURE_2D, t.name);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                // Rows are packed without gaps.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                // Internal format 3 asks for three colour components from the RGB bytes.
                glTexImage2D(GL_TEXTURE_2D, 0, 3, entry.image.width, entry.image.height, 0, GL_RGB,
                             GL_UNSIGNED_BYTE, entry.image.pixels.data());
                // Restores OpenGL's default alignment of 4 for other uploads.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                glBindTexture(GL_TEXTURE_2D, 0);
            }
        }
    }
    return t.hasImage ? t.name : 0;
}

void CSystemScene::Draw(const ViewState& state, const CTeskDoc& doc, bool paper) {
    // A new selection count triggers one recheck of every texture.
    if (state.m_nSystemSelections != m_nTextureSelection) {
        m_nTextureSelection = state.m_nSystemSelections;
        m_bRecheckTextures = true;
    }
    if (state.m_nCurrentSystem != m_nListSystem) {
        m_nListSystem = state.m_nCurrentSystem;
        // Rocks and disks belong to the fields of one system.
        DeleteLists(m_rocks);
        DeleteLists(m_disks);
    }
    if (m_bRecheckTextures) {
        // Clearing checked makes the next Texture call for each file consult the cache again.
        for (auto& [file, t] : m_textures) t.checked = false;
        m_bRecheckTextures = false;
    }
    const Frame f{&state, &state.CurrentSystem(doc),
                  ColouringOf(state.m_settings.m_bBlackAndWhite, paper),
                  state.m_settings.m_bHighQuality};
    // Spheres, stations and loops are unit models scaled into place.
    glEnable(GL_NORMALIZE);
    // The orbit scene replaces the system whenever an orbit body is set.
    if (state.m_nOrbitBody != -1)
        DrawOrbitScene(f);
    else
        DrawSystem(f);
    glDisable(GL_NORMALIZE);
}

void CSystemScene::DrawSystem(const Frame& f) {
    const CStarSystem& system = *f.system;
    if (system.IsOutstation()) {
        glPushMatrix();
        glScalef(kOutstationSystemScale, kOutstationSystemScale, kOutstationSystemScale);
        // An outstation system shows only its station model, chosen by its stellar type above
        // kOutstationBase.
        m_stations.Draw(system.stars[0].stellarType - kOutstationBase, f.high, f.colouring);
        glPopMatrix();
        return;
    }
    const SystemSceneOptions options = SceneOptionsOf(*f.state);
    const std::vector<StarPlacement> stars = PlaceStars(system, options.overview);
    const QMatrix4x4 frame = SystemFrameMatrix(stars);
    for (const StarPlacement& star : stars) {
        glPushMatrix();
        // frame is star 0's own transform, so star 0 gets only its StarMatrix and every other star
        // is placed relative to star 0.
        if (star.star != 0) MultMatrix(frame);
        MultMatrix(StarMatrix(star));
        DrawStar(f, star);
        DrawConstructs(f, star);
        glPopMatrix();
    }
    glPushMatrix();
    MultMatrix(frame);
    for (const BodyPlacement& p : LayoutSystemBodies(system, options))
        DrawPlacement(f, p, kBodyDetail);
    glPopMatrix();
}

void CSystemScene::DrawOrbitScene(const Frame& f) {
    const std::vector<BodyPlacement> placed =
        LayoutOrbitScene(*f.system, f.state->m_nOrbitBody, SceneOptionsOf(*f.state));
    for (std::size_t i = 0; i < placed.size(); ++i)
        DrawPlacement(f, placed[i], i == 0 ? kOrbitedBodyDetail : kBodyDetail);
}

void CSystemScene::DrawStar(const Frame& f, const StarPlacement& star) {
    const CStar& s = f.system->stars[star.star];
    SetMaterial(Shown(StarMaterial(s.stellarType, s.spectralClass), f.colouring));
    glPushMatrix();
    glScalef(star.radius, star.radius, star.radius);
    glCallList(UnitSphere(f.high ? kHighSlices : kStarSlices));
    glPopMatrix();
}

void CSystemScene::DrawConstructs(const Frame& f, const StarPlacement& star) {
    const CStar& s = f.system->stars[star.star];
    if (!s.HasConstruct()) return;
    // Culling is off so the inner faces of the ring, the bands and the shells show; it is switched
    // back on at the end.
    glDisable(GL_CULL_FACE);
    // The texture is looked up only for the constructs that use it; 0 means draw untextured.
    const GLuint forest = (s.ring || s.dysonSphereII) ? Texture(kConstructTextureFile) : GLuint{0};
    if (s.ring) {
        SetMaterial(Shown(ConstructMaterial(), f.colouring));
        const float rr = star.radius + kRingConstructGap;
        if (forest) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, forest);
        }
        // Only the inside band is textured; texturing is switched off before the floor and walls.
        glCallList(RingConstruct(rr, true));
        if (forest) {
            glBindTexture(GL_TEXTURE_2D, 0);
            glDisable(GL_TEXTURE_2D);
        }
        glCallList(RingConstruct(rr, false));
    }
    if (s.dysonSphereI) {
        SetMaterial(Shown(ConstructMaterial(), f.colouring));
        glCallList(DysonBands(star.radius + kDysonSphereGap));
    }
    if (s.dysonSphereII) {
        SetMaterial(Shown(DysonShellMaterial(), f.colouring));
        const GLuint sphere = UnitSphere(f.high ? kHighSlices : kDysonShellSlices);
        const float outer = star.radius + kDysonSphereGap;
        glPushMatrix();
        glScalef(outer, outer, outer);
        glCallList(sphere);
        glPopMatrix();
        // A second shell, 0.01 inside the outer one, carries the texture. With R + 2 = 5, the
        // textured shell has radius 4.99.
        const float inner = outer - 0.01f;
        if (forest) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, forest);
        }
        glPushMatrix();
        glScalef(inner, inner, inner);
        glCallList(sphere);
        glPopMatrix();
        if (forest) {
            glBindTexture(GL_TEXTURE_2D, 0);
            glDisable(GL_TEXTURE_2D);
        }
    }
    glEnable(GL_CULL_FACE);
}

void CSystemScene::DrawPlacement(const Frame& f, const BodyPlacement& p, int detail) {
    if (p.shape == BodyShape::AsteroidField)
        DrawAsteroidField(f, p);
    else
        DrawBody(f, p, detail);
}

void CSystemScene::DrawBody(const Frame& f, const BodyPlacement& p, int detail) {
    const CPlanet& body = f.system->bodies[static_cast<std::size_t>(p.body)];
    glPushMatrix();
    MultMatrix(BodyMatrix(p));
    if (p.shape == BodyShape::Habitat) {
        glPushMatrix();
        glScalef(kHabitatStationScale, kHabitatStationScale, kHabitatStationScale);
        m_stations.Draw(p.habitatShape, f.high, f.colouring);
        glPopMatrix();
    } else {
        // Textured only when the placement asks for it; a file that gave no image yields 0 and the
        // plain material.
        const GLuint texture = p.textured ? Texture(WorldTextureFile(body)) : 0;
        SetMaterial(Shown(WorldMaterial(body), f.colouring));
        if (texture) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        glPushMatrix();
        glScalef(p.radius, p.radius, p.radius);
        glCallList(UnitSphere(f.high ? kHighSlices : detail));
        glPopMatrix();
        if (texture) {
            glBindTexture(GL_TEXTURE_2D, 0);
            glDisable(GL_TEXTURE_2D);
        }
    }
    // Rings are drawn inside the body's transform so they follow the body. The orbit line comes
    // after the pop, in the enclosing frame.
    if (body.rings == 1 && f.state->m_settings.m_bDrawRings) DrawRings(f, p.ringBase);
    glPopMatrix();
    if (p.orbitLine > 0) DrawOrbitLine(p);
}

void CSystemScene::DrawRings(const Frame& f, float ringBase) {
    glPushMatrix();
    // Saves the enable flags, blending, depth mask and material, so the additive pass leaves no
    // state behind.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT);
    glDisable(GL_CULL_FACE);
    glRotatef(90, 1, 0, 0);
    // Added on top of what is behind, without hiding it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Depth writes are off so a translucent disk does not hide what is drawn after it.
    glDepthMask(GL_FALSE);
    const auto radii = RingDiskRadii(ringBase);
    for (int d = 0; d < 3; ++d) {
        SetMaterialAlpha(Shown(RingMaterials()[static_cast<std::size_t>(d)], f.colouring),
                         kRingAlpha);
        // Each unit disk is scaled by its own outer radius at this ring base.
        const float outer = radii[static_cast<std::size_t>(d)][1];
        glPushMatrix();
        glScalef(outer, outer, outer);
        glCallList(RingDisk(d));
        glPopMatrix();
    }
    glDepthMask(GL_TRUE);
    glPopAttrib();
    glPopMatrix();
}

void CSystemScene::DrawOrbitLine(const BodyPlacement& p) {
    glPushMatrix();
    // Flat shading for the line, set back to smooth afterwards.
    glShadeModel(GL_FLAT);
    MultMatrix(OrbitLineMatrix(p));
    glCallList(OrbitLoop());
    glShadeModel(GL_SMOOTH);
    glPopMatrix();
}

void CSystemScene::DrawAsteroidField(const Frame& f, const BodyPlacement& p) {
    const CPlanet& field = f.system->bodies[static_cast<std::size_t>(p.body)];
    SetMaterial(Shown(AsteroidMaterial(), f.colouring));
    if (f.state->m_settings.m_bOverview) {
        // Overview rocks are unit spheres at the block centres, without inclination, tessellated
        // by the high flag.
        const GLuint sphere = UnitSphere(kOverviewRockSlices[f.high]);
        for (const Vec3& c : OverviewAsteroidBlock(p.fieldInner, p.fieldOuter)) {
            glPushMatrix();
            glTranslatef(c.x, c.y, c.z);
            glScalef(kOverviewRockRadius, kOverviewRockRadius, kOverviewRockRadius);
            glCallList(sphere);
            glPopMatrix();
        }
        return;
    }
    glPushMatrix();
    glRotatef(p.inclination, 0, 0, 1);
    if (f.state->m_settings.m_bNoAsteroidRocks) {
        // Lays the disks, made in the plane z = 0, into the field's plane the way picking does;
        // culling is off so both faces show.
        glRotatef(90, 1, 0, 0);
        glDisable(GL_CULL_FACE);
        glCallList(AsteroidDisks(p));
        glEnable(GL_CULL_FACE);
    } else {
        // Twice as many rocks when meteorStorms is 1; the slice count is part of the list's key.
        glCallList(Rocks(p, field.meteorStorms == 1, kBeltRockSlices[f.high]));
    }
    glPopMatrix();
}

void CSystemScene::Release() {
    // Each list and name is deleted and zeroed, so later calls rebuild them lazily.
    DeleteLists(m_spheres);
    DeleteLists(m_rings);
    DeleteLists(m_dysonBands);
    DeleteLists(m_rocks);
    DeleteLists(m_disks);
    if (m_orbitLoop) glDeleteLists(m_orbitLoop, 1);
    m_orbitLoop = 0;
    for (GLuint& list : m_ringDisks) {
        if (list) glDeleteLists(list, 1);
        list = 0;
    }
    for (auto& [file, t] : m_textures)
        if (t.name) glDeleteTextures(1, &t.name);
    // Texture entries are dropped too, so each file is uploaded again on next use.
    m_textures.clear();
    if (m_pQuadric) gluDeleteQuadric(m_pQuadric);
    m_pQuadric = nullptr;
    m_stations.Release();
}

}  // namespace orvane
