/*
 * Builds the station models shown on the star map with fixed-function OpenGL and GLU quadrics, and
 * records each shape once per quality and colouring as a display list that later draws replay.
 * Draw looks up or records the list for its key and picks one of five builder functions by shape
 * index. Those builders share a Builder carrying the quadric, the colouring applied to every
 * material and the quality switch. DrawMapStations places each station of a layout by translating
 * the current matrix, and Release deletes every recorded list, which needs the GL context that
 * made them.
 */
#include "view/station_models.h"

#include <GL/glu.h>

#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "model/records.h"
#include "view/star_map_scene.h"

namespace orvane {

namespace {

// The pieces of a model: one quadric, the colouring, and the tessellations of the quality.
struct Builder {
    // Draw owns the quadric and deletes it once the list is compiled, so a Builder lives only for
    // that recording.
    GLUquadric* q;
    Colouring colouring;
    bool high;

    // Each material passes through Shown first, so one builder function serves every colouring;
    // the resulting material is baked into the list being recorded.
    void Use(const Material& m) const { SetMaterial(Shown(m, colouring)); }
    void Sphere(float r, int highSlices, int lowSlices) const {
        // Slices and stacks are equal: Sphere(0.07f, 40, 5) gives 40 x 40 in high quality and 5 x
        // 5 otherwise; Tube and Disk use their `n` whatever the quality.
        const int n = high ? highSlices : lowSlices;
        gluSphere(q, r, n, n);
    }
    // A cylinder along +z from 0 to `length`; `n` slices and stacks.
    void Tube(float base, float top, float length, int n) const {
        gluCylinder(q, base, top, length, n, n);
    }
    void Disk(float inner, float outer, int n) const { gluDisk(q, inner, outer, n, n); }
    // A closed cylinder along +z.
    void ClosedTube(float r, float length, int n) const {
        Tube(r, r, length, n);
        // The caps lie at z = 0 and, after the pushed translation, at z = length; the pop leaves
        // the caller's matrix as it was.
        Disk(0, r, n);
        glPushMatrix();
        glTranslatef(0, 0, length);
        Disk(0, r, n);
        glPopMatrix();
    }
};

// Six quads spanning 0 to 1 on each axis, outward normals; drawn with clockwise front faces.
void UnitCube() {
    static constexpr float kFaces[6][4][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
    };
    static constexpr float kNormals[6][3] = {{0, 0, -1}, {0, 0, 1},  {0, -1, 0},
                                             {0, 1, 0},  {-1, 0, 0}, {1, 0, 0}};
    // Each face's vertices run clockwise seen from outside, so the front face is switched to
    // clockwise for the cube and back to the default counter-clockwise after it, which later
    // geometry in the same list relies on.
    glFrontFace(GL_CW);
    glBegin(GL_QUADS);
    for (int f = 0; f < 6; ++f) {
        glNormal3fv(kNormals[f]);
        for (const auto& v : kFaces[f]) glVertex3fv(v);
    }
    glEnd();
    glFrontFace(GL_CCW);
}

// Scales the unit cube into a box sx by sy by sz with one corner at the current origin; the push
// and pop undo the scaling for later parts.
void Panel(float sx, float sy, float sz) {
    glPushMatrix();
    glScalef(sx, sy, sz);
    UnitCube();
    glPopMatrix();
}

void SphereStation(const Builder& b) {
    b.Use(StationGreyMaterial(0.4f));
    b.Sphere(0.07f, 40, 5);
}

// A torus about the z axis, 19 strips of 0.3306842 rad, one face normal per quad.
void Torus(float major, float tube) {
    constexpr int kStrips = 19;
    constexpr float kStep = 0.3306842f;
    constexpr int kTubeSides = 8;
    // The distance from the z axis falls from major + tube at phi = 0 to major - tube at phi = pi,
    // so the tube circles the ring at radius `major`.
    auto point = [&](float theta, float phi) {
        const float r = major + tube * std::cos(phi);
        return std::array<float, 3>{r * std::cos(theta), r * std::sin(theta), tube * std::sin(phi)};
    };
    for (int i = 0; i < kStrips; ++i) {
        const float t0 = kStep * static_cast<float>(i), t1 = t0 + kStep;
        glBegin(GL_TRIANGLE_STRIP);
        // kTubeSides + 1 vertex pairs close each strip at phi = 2 pi; the normal is the cross
        // product of the edge along theta (a to b) and the edge along phi (a to c).
        for (int j = 0; j <= kTubeSides; ++j) {
            const float phi = 2 * 3.14159265f * static_cast<float>(j) / kTubeSides;
            const float phiNext = 2 * 3.14159265f * static_cast<float>(j + 1) / kTubeSides;
            // The normal of the quad that starts at this pair of vertices.
            const auto a = point(t0, phi), b = point(t1, phi), c = point(t0, phiNext);
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            glNormal3f(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                       u[0] * v[1] - u[1] * v[0]);
            glVertex3fv(a.data());
            glVertex3fv(b.data());
        }
        glEnd();
    }
}

// A hub of sphere, 0.06 shaft and small cone centred on the origin along z, four spokes 90 degrees
// apart turned into the xy plane, and the ring; the spokes' length 0.07 equals the ring's major
// radius, so they reach it.
void TorusStation(const Builder& b) {
    b.Use(StationGreyMaterial(0.6f));
    glPushMatrix();
    glTranslatef(0, 0, -0.03f);
    b.Sphere(0.02f, 20, 5);
    b.Tube(0.01f, 0.01f, 0.06f, 5);
    glTranslatef(0, 0, 0.06f);
    b.Tube(0.01f, 0, 0.01f, 5);
    glPopMatrix();
    for (int k = 0; k < 4; ++k) {
        glPushMatrix();
        glRotatef(90.0f * static_cast<float>(k), 0, 0, 1);
        glRotatef(90, 0, 1, 0);
        b.Tube(0.005f, 0.005f, 0.07f, 5);
        glPopMatrix();
    }
    b.Use(StationDarkMetal(0.65f));
    Torus(0.07f, 0.01f);
}

void CylinderStation(const Builder& b) {
    glPushMatrix();
    // Rotating 90 degrees about y turns the model's +z into +x, so the hull, the wider module from
    // 0.03 to 0.1, the sphere at 0.125 and both panels lie along x.
    glRotatef(90, 0, 1, 0);
    b.Use(StationDarkMetal(0.65f));
    b.ClosedTube(0.02f, 0.15f, 5);
    b.Use(StationGreyMaterial(0.5f));
    glPushMatrix();
    glTranslatef(0, 0, 0.03f);
    b.ClosedTube(0.03f, 0.07f, 5);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0, 0, 0.125f);
    b.Sphere(0.03f, 20, 5);
    glPopMatrix();
    for (const auto& [x, tilt] : {std::pair{0.015f, -25.0f}, std::pair{-0.017f, 25.0f}}) {
        glPushMatrix();
        glTranslatef(x, 0, 0.003f);
        glRotatef(tilt, 0, 0, 1);
        Panel(0.002f, 0.025f, 0.004f);
        glPopMatrix();
    }
    glPopMatrix();
}

void SaucerStation(const Builder& b) {
    // Translations accumulate inside the outer push without inner pops, so each part starts where
    // the last ended: the three 0.01 hull bands widen from 0.02 to 0.1, run straight and narrow
    // back, and the mast starts at z 0.03.
    constexpr int n = 8;
    glPushMatrix();
    glRotatef(90, 1, 1, 0);
    b.Use(StationGreyMaterial(0.9f));
    b.Tube(0.02f, 0.1f, 0.01f, n);
    glTranslatef(0, 0, 0.01f);
    b.Tube(0.1f, 0.1f, 0.01f, n);
    glTranslatef(0, 0, 0.01f);
    b.Tube(0.1f, 0.02f, 0.01f, n);
    glTranslatef(0, 0, 0.01f);
    b.Use(StationDarkMetal(0.95f));
    b.Tube(0.02f, 0, 0.07f, n);
    glPushMatrix();
    glTranslatef(0, 0, 0.04f);
    b.Sphere(0.015f, 40, 8);
    glPopMatrix();
    // Below the hull, from its underside downwards.
    b.Use(StationGreyMaterial(0.2f));
    // Stepping back 0.06 from the mast's base at z 0.03 reaches -0.03, so this tube spans -0.03 to
    // 0 and meets the hull's underside at z 0.
    glTranslatef(0, 0, -0.06f);
    b.Tube(0.02f, 0.02f, 0.03f, n);
    glTranslatef(0, 0, -0.01f);
    b.Tube(0.01f, 0.01f, 0.01f, n);
    b.Disk(0, 0.01f, n);
    b.Disk(0, 0.03f, n);
    glTranslatef(0, 0, -0.02f);
    b.Tube(0.05f, 0.03f, 0.02f, n);
    b.Disk(0, 0.05f, n);
    glTranslatef(0, 0, -0.01f);
    b.Tube(0.02f, 0.03f, 0.01f, n);
    glPopMatrix();
}

void ClusterStation(const Builder& b) {
    constexpr int n = 8;
    glPushMatrix();
    glRotatef(190, 1, 0, 0);
    glRotatef(30, 0, 1, 0);
    b.Use(StationGreyMaterial(0.6f));
    // Two parallel modules along z, 0.11 apart.
    for (float x : {-0.055f, 0.055f}) {
        glPushMatrix();
        glTranslatef(x, 0, -0.035f);
        b.ClosedTube(0.02f, 0.07f, n);
        glPopMatrix();
    }
    // The cross module between them, ending in a cone with a small disk.
    glPushMatrix();
    glTranslatef(-0.035f, 0, 0);
    glRotatef(90, 0, 1, 0);
    b.ClosedTube(0.02f, 0.07f, n);
    glTranslatef(0, 0, 0.07f);
    b.Tube(0.02f, 0.005f, 0.03f, n);
    glTranslatef(0, 0, 0.03f);
    b.Disk(0, 0.005f, n);
    glPopMatrix();
    // Connectors between the modules and the cross module.
    b.Use(StationDarkMetal(0.55f));
    // Both connectors start at the modules' ends, z 0.035, and differ only in length, 0.03 and
    // 0.05, each with a wide disk at its base and a narrow one at its tip.
    for (const auto& [x, length] : {std::pair{-0.055f, 0.03f}, std::pair{0.055f, 0.05f}}) {
        glPushMatrix();
        glTranslatef(x, 0, 0.035f);
        b.Tube(0.01f, 0.01f, length, n);
        b.Disk(0, 0.02f, n);
        glTranslatef(0, 0, length);
        b.Disk(0, 0.01f, n);
        glPopMatrix();
    }
    glPushMatrix();
    glTranslatef(0, 0.02f, 0);
    glRotatef(-90, 1, 0, 0);
    b.Tube(0.01f, 0.01f, 0.04f, n);
    glTranslatef(0, 0, 0.04f);
    b.Disk(0, 0.02f, n);
    glPopMatrix();
    // Two booms in opposite directions, each with a square panel.
    for (const float side : {-1.0f, 1.0f}) {
        glPushMatrix();
        // Rotating by +90 or -90 degrees about y sends +z to +x or -x; the boom starts at 0.055,
        // the modules' offset, and its panel hangs past its tip at 0.155.
        glRotatef(side * 90, 0, 1, 0);
        glTranslatef(0, 0, 0.055f);
        b.Tube(0.003f, 0.003f, 0.1f, 5);
        glTranslatef(0, 0, 0.1f);
        glRotatef(side * -45, 0, 0, 1);
        glTranslatef(-0.035f, 0, 0.03f);
        Panel(0.07f, 0.001f, 0.07f);
        glPopMatrix();
    }
    glPopMatrix();
}

}  // namespace

// Two switches give four colourings: for example blackAndWhite false with paper true gives
// OnPaper, and true with true gives BlackOnWhite.
Colouring ColouringOf(bool blackAndWhite, bool paper) {
    if (!blackAndWhite) return paper ? Colouring::OnPaper : Colouring::Natural;
    return paper ? Colouring::BlackOnWhite : Colouring::WhiteOnBlack;
}

Material Shown(const Material& material, Colouring colouring) {
    if (colouring == Colouring::Natural) return material;
    if (colouring == Colouring::OnPaper) return OnPaper(material);
    return BlackAndWhite(material, colouring == Colouring::BlackOnWhite);
}

// Only the first colour depends on `a`, with small offsets added to its first and third
// components; the other three members are fixed.
Material StationDarkMetal(float a) {
    return {{a + 0.00375f, a, a + 0.01625f},
            {0.28275f, 0.27f, 0.32525f},
            {0.432741f, 0.428634f, 0.446435f},
            0.35f};
}

void CStationModels::Draw(int shape, bool highQuality, Colouring colouring) {
    // Indices outside kHabitatShapes draw nothing; inside it, every index from 4 up takes the
    // cluster builder.
    if (shape < 0 || shape >= static_cast<int>(std::size(kHabitatShapes))) return;
    const auto key = std::make_tuple(shape, highQuality, colouring);
    auto it = m_lists.find(key);
    if (it == m_lists.end()) {
        const GLuint list = glGenLists(1);
        GLUquadric* q = gluNewQuadric();
        gluQuadricNormals(q, GLU_SMOOTH);
        const Builder b{q, colouring, highQuality};
        // GL_COMPILE records without drawing, so even the first request draws only through the
        // glCallList below.
        glNewList(list, GL_COMPILE);
        switch (shape) {
            case 0:
                SphereStation(b);
                break;
            case 1:
                TorusStation(b);
                break;
            case 2:
                CylinderStation(b);
                break;
            case 3:
                SaucerStation(b);
                break;
            default:
                ClusterStation(b);
                break;
        }
        glEndList();
        gluDeleteQuadric(q);
        it = m_lists.emplace(key, list).first;
    }
    // Open tubes and single disks show their back faces from some views, so culling is off while
    // the list plays and is enabled again after it.
    glDisable(GL_CULL_FACE);
    glCallList(it->second);
    glEnable(GL_CULL_FACE);
}

void CStationModels::DrawMapStations(const StarMapLayout& layout, bool highQuality,
                                     Colouring colouring) {
    for (const MapStation& s : layout.stations) {
        glPushMatrix();
        // Each model is drawn at its layout position in the current matrix's units, with no extra
        // scaling or rotation.
        glTranslatef(s.x, s.y, s.z);
        Draw(s.shape, highQuality, colouring);
        glPopMatrix();
    }
}

void CStationModels::Release() {
    // The keys are cleared with the lists, so the next Draw records each list again.
    for (const auto& [key, list] : m_lists) glDeleteLists(list, 1);
    m_lists.clear();
}

}  // namespace orvane
