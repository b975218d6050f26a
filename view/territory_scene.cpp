#include "view/territory_scene.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace orvane {

namespace {

constexpr float kFillOpacity = 0.2f;
constexpr std::uint8_t kHaloAlpha = 140;  // of 255
constexpr float kHaloPixels = 9;

void DrawArrays(GLenum mode, const auto& vertices) {
    if (vertices.empty()) return;
    constexpr GLsizei kStride = sizeof vertices[0];
    glVertexPointer(3, GL_FLOAT, kStride, &vertices[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, kStride, vertices[0].rgba);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace

const TerritoryMap& CTerritoryScene::Territories(const CTeskDoc& doc, bool flat) {
    if (m_layout.Update(doc.systems, doc.territories, flat)) BuildArrays(doc, flat);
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
    m_fill.clear();
    m_borders.clear();
    m_halos.clear();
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
            m_borders.push_back(vertex(0.5f * a[0], 0.5f * a[1], 0, rgb, 255));
            m_borders.push_back(vertex(0.5f * b[0], 0.5f * b[1], 0, rgb, 255));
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

const TerritoryMap& CTerritoryScene::Draw(const ViewState& state, const CTeskDoc& doc,
                                          bool paper) {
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
        DrawArrays(GL_TRIANGLES, m_fill);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glLineWidth(paper ? 3.0f : 1.5f);
    glEnable(GL_LINE_SMOOTH);
    if (blackAndWhite) {
        glDisableClientState(GL_COLOR_ARRAY);
        const float ink = paper ? 0.0f : 1.0f;
        glColor4f(ink, ink, ink, 1);
    }
    DrawArrays(GL_LINES, m_borders);
    if (!blackAndWhite && !m_halos.empty()) {
        glEnable(GL_POINT_SMOOTH);
        glPointSize(paper ? 2 * kHaloPixels : kHaloPixels);
        DrawArrays(GL_POINTS, m_halos);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopAttrib();
    return map;
}

}  // namespace orvane
