#include "view/territory_scene.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "view/picking.h"

namespace orvane {

namespace {

constexpr float kFillOpacity = 0.2f;
constexpr std::uint8_t kHaloAlpha = 140;  // of 255
constexpr float kHaloPixels = 9;
// How many pixels the reach spans before the borders are smoothed, and before the reach's
// edges are drawn.
constexpr float kSmoothReachPixels = 8, kEdgeReachPixels = 3;

// The pixels a length of `sceneUnits` spans on the grid's plane straight ahead of the camera,
// with the current matrices and viewport.
float PlanePixels(float sceneUnits) {
    GLfloat m[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The plane z = 0 in eye space: its normal is the model's z axis, its origin the model's.
    const float nx = m[8], ny = m[9], nz = m[10], ox = m[12], oy = m[13], oz = m[14];
    float depth = std::abs(oz);
    if (std::abs(nz) > 1e-3f) {
        const float along = (nx * ox + ny * oy + nz * oz) / nz;  // where the view axis meets it
        if (along > 0) depth = along;
    }
    const float f = 1.0f / std::tan(kFieldOfView / 2 * std::numbers::pi_v<float> / 180);
    return depth > 0 ? sceneUnits * f * static_cast<float>(viewport[3]) / (2 * depth)
                     : std::numeric_limits<float>::infinity();
}

}  // namespace

void CTerritoryScene::Release() {
    if (m_buffers[0])
        QOpenGLContext::currentContext()->functions()->glDeleteBuffers(kArrays, m_buffers.data());
    m_buffers = {};
    m_bUploaded = false;
}

void CTerritoryScene::DrawArrays(GLenum mode, int array) {
    const std::vector<Vertex>& vertices = *Arrays()[array];
    if (vertices.empty()) return;
    QOpenGLContext::currentContext()->functions()->glBindBuffer(GL_ARRAY_BUFFER, m_buffers[array]);
    constexpr GLsizei kStride = sizeof(Vertex);
    glVertexPointer(3, GL_FLOAT, kStride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glColorPointer(4, GL_UNSIGNED_BYTE, kStride,
                   reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

void CTerritoryScene::Upload() {
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    if (!m_buffers[0]) gl->glGenBuffers(kArrays, m_buffers.data());
    for (int k = 0; k < kArrays; ++k) {
        const std::vector<Vertex>& vertices = *Arrays()[k];
        gl->glBindBuffer(GL_ARRAY_BUFFER, m_buffers[k]);
        gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                         vertices.data(), GL_STATIC_DRAW);
    }
    // Unbound before Draw saves the client state: a buffer left bound would be restored with
    // it, and the map's client arrays drawn after would be read from the buffer.
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_bUploaded = true;
}

const TerritoryMap& CTerritoryScene::Territories(const CTeskDoc& doc, bool flat) {
    const std::pair updating{doc.Revision(), flat};
    if (m_updatedFor == updating) return m_layout.Map();
    m_updatedFor = updating;
    if (m_layout.Update(doc.systems, doc.territories, flat)) {
        BuildArrays(doc, flat);
        m_bUploaded = false;
    }
    return m_layout.Map();
}

void CTerritoryScene::BuildArrays(const CTeskDoc& doc, bool flat) {
    const TerritoryMap& map = m_layout.Map();
    const auto vertex = [](float x, float y, float z, Rgb rgb, std::uint8_t alpha) {
        return Vertex{x,
                      y,
                      z,
                      {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                       static_cast<std::uint8_t>(rgb), alpha}};
    };
    for (std::vector<Vertex>* vertices : Arrays()) vertices->clear();
    // Scene units are half light years; the grid's plane is z = 0.
    for (const TerritoryPiece& piece : m_layout.Pieces()) {
        const Rgb rgb = map.territories[piece.territory].colour;
        const auto& p = piece.points;
        for (std::size_t k = 1; k + 1 < p.size(); ++k)
            for (const auto& q : {p[0], p[k], p[k + 1]})
                m_fill.push_back(vertex(0.5f * q[0], 0.5f * q[1], 0, rgb, 255));
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (!IsBorderEdge(map, piece, k)) continue;
            const auto& a = p[k];
            const auto& b = p[(k + 1) % p.size()];
            auto& lines = piece.across[k] < 0 ? m_edges : m_borders;
            lines.push_back(vertex(0.5f * a[0], 0.5f * a[1], 0, rgb, 255));
            lines.push_back(vertex(0.5f * b[0], 0.5f * b[1], 0, rgb, 255));
        }
    }
    if (flat) return;
    for (std::size_t s = 0; s < doc.systems.size(); ++s) {
        const int t = map.territoryOf[s];
        if (t < 0) continue;
        const CStar& main = doc.systems[s].stars[0];
        m_halos.push_back(vertex(0.5f * main.x, 0.5f * main.y, 0.5f * main.z,
                                 map.territories[t].colour, kHaloAlpha));
    }
}

const TerritoryMap& CTerritoryScene::Draw(const ViewState& state, const CTeskDoc& doc, bool paper) {
    const TerritoryMap& map = Territories(doc, state.m_settings.m_b2DMap);
    if (map.territories.empty()) return map;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_LINE_BIT | GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The regions lie on the grid's plane: they neither hide what is drawn after them nor
    // fight the grid's lines for the depth.
    glDepthMask(GL_FALSE);
    if (!m_bUploaded) Upload();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    const bool blackAndWhite = state.m_settings.m_bBlackAndWhite;
    // The pieces of the regions never overlap, so each is tinted once, in one pass: the colour
    // blended by a constant share, the alpha written whole, so that the framebuffer stays
    // opaque where the regions lie (an image read back from it takes its alpha as coverage).
    if (!blackAndWhite) {
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        gl->glBlendColor(0, 0, 0, kFillOpacity);
        gl->glBlendFuncSeparate(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_ONE, GL_ZERO);
        DrawArrays(GL_TRIANGLES, kFill);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Where a territory's pieces are a few pixels across (a large map seen whole), the edges
    // of the reach about each system are specks, and smoothing the borders shows nothing and
    // costs more than the rest of the frame.
    const float reachPixels = PlanePixels(0.5f * static_cast<float>(map.reach));
    glLineWidth(paper ? 3.0f : 1.5f);
    if (reachPixels >= kSmoothReachPixels) glEnable(GL_LINE_SMOOTH);
    if (blackAndWhite) {
        glDisableClientState(GL_COLOR_ARRAY);
        const float ink = paper ? 0.0f : 1.0f;
        glColor4f(ink, ink, ink, 1);
    }
    DrawArrays(GL_LINES, kBorders);
    if (reachPixels >= kEdgeReachPixels) DrawArrays(GL_LINES, kEdges);
    if (!blackAndWhite && !m_halos.empty()) {
        glEnable(GL_POINT_SMOOTH);
        glPointSize(paper ? 2 * kHaloPixels : kHaloPixels);
        DrawArrays(GL_POINTS, kHalos);
    }
    QOpenGLContext::currentContext()->functions()->glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPopClientAttrib();
    glPopAttrib();
    return map;
}

}  // namespace orvane
