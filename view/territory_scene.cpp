#include "view/territory_scene.h"

#include <qopengl.h>

#include <bit>
#include <string_view>

#include "model/entities.h"

namespace orvane {

namespace {

constexpr float kFillOpacity = 0.2f, kHaloOpacity = 0.55f;
constexpr float kHaloPixels = 9;

void Mix(std::uint64_t& h, std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; }

void PushVertex(std::vector<float>& out, float x, float y, float z, Rgb rgb, float alpha) {
    out.insert(out.end(), {x, y, z, ((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f,
                           (rgb & 0xFF) / 255.0f, alpha});
}

void DrawArrays(GLenum mode, const std::vector<float>& vertices) {
    if (vertices.empty()) return;
    constexpr GLsizei kStride = 7 * sizeof(float);
    glVertexPointer(3, GL_FLOAT, kStride, vertices.data());
    glColorPointer(4, GL_FLOAT, kStride, vertices.data() + 3);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size() / 7));
}

}  // namespace

std::uint64_t TerritoryFingerprint(const CTeskDoc& doc, bool flat) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    Mix(h, flat);
    Mix(h, std::bit_cast<std::uint64_t>(doc.territories.reach));
    for (const auto& [entity, rgb] : doc.territories.colours) {
        Mix(h, std::hash<std::string>{}(entity));
        Mix(h, rgb);
    }
    for (const CStarSystem& system : doc.systems) {
        const CStar& main = system.stars[0];
        Mix(h, std::bit_cast<std::uint32_t>(main.x) |
                   static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(main.y)) << 32);
        Mix(h, std::bit_cast<std::uint32_t>(main.z));
        Mix(h, std::hash<std::string_view>{}(EntityOf(system)));
    }
    return h;
}

const TerritoryMap& CTerritoryScene::Territories(const CTeskDoc& doc, bool flat) {
    const std::uint64_t key = TerritoryFingerprint(doc, flat);
    if (!m_bBuilt || key != m_key) {
        Build(doc, flat);
        m_key = key;
        m_bBuilt = true;
    }
    return m_map;
}

void CTerritoryScene::Build(const CTeskDoc& doc, bool flat) {
    m_map = BuildTerritories(doc.systems, doc.territories);
    m_fill.clear();
    m_borders.clear();
    m_halos.clear();
    // Scene units are half light years; the grid's plane is z = 0.
    for (const TerritoryPiece& piece : TerritorySlice(doc.systems, m_map, flat)) {
        const Rgb rgb = m_map.territories[piece.territory].colour;
        const auto& p = piece.points;
        for (std::size_t k = 1; k + 1 < p.size(); ++k)
            for (const auto& q : {p[0], p[k], p[k + 1]})
                PushVertex(m_fill, 0.5f * q[0], 0.5f * q[1], 0, rgb, kFillOpacity);
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (!IsBorderEdge(m_map, piece, k)) continue;
            const auto& a = p[k];
            const auto& b = p[(k + 1) % p.size()];
            PushVertex(m_borders, 0.5f * a[0], 0.5f * a[1], 0, rgb, 1);
            PushVertex(m_borders, 0.5f * b[0], 0.5f * b[1], 0, rgb, 1);
        }
    }
    if (flat) return;
    for (std::size_t s = 0; s < doc.systems.size(); ++s) {
        const int t = m_map.territoryOf[s];
        if (t < 0) continue;
        const CStar& main = doc.systems[s].stars[0];
        PushVertex(m_halos, 0.5f * main.x, 0.5f * main.y, 0.5f * main.z,
                   m_map.territories[t].colour, kHaloOpacity);
    }
}

const TerritoryMap& CTerritoryScene::Draw(const ViewState& state, const CTeskDoc& doc,
                                          bool paper) {
    const bool flat = state.m_settings.m_b2DMap;
    Territories(doc, flat);
    if (m_map.territories.empty()) return m_map;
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
    // The pieces of the regions never overlap, so each is tinted once. The framebuffer keeps
    // its colours opaque where the regions lie (an image read back from it takes its alpha as
    // coverage): the colours are blended, the alpha then set whole.
    if (!blackAndWhite) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        DrawArrays(GL_TRIANGLES, m_fill);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1, 1, 1, 1);
        glDisable(GL_BLEND);
        DrawArrays(GL_TRIANGLES, m_fill);
        glEnable(GL_BLEND);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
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
    return m_map;
}

}  // namespace orvane
