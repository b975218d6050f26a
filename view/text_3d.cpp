#include "view/text_3d.h"

#include <GL/glu.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "model/text_encoding.h"

namespace orvane {

namespace {

// The outlines are measured at this size; one em of it is one unit. The full-detail glyph
// shapes are flattened at it too.
constexpr int kOutlinePixels = 48;

// The atlas: glyphs drawn at this many pixels per em on shelves one and a half em high, with
// an empty texel around each so that a quad's edge never samples its neighbour.
constexpr int kAtlasSize = 2048;
constexpr int kAtlasEm = 32;
constexpr int kAtlasPad = 1;
constexpr int kAtlasShelf = 3 * kAtlasEm / 2 + 2 * kAtlasPad;
// Labels whose em is at most this many pixels on screen are drawn from the atlas.
constexpr float kAtlasMaxEmPixels = 12;
// Runs of up to this many characters get cells of their own while more than a few shelves are
// left for single characters: the software renderer's cost grows with the quads and with the
// pixels they touch, and a label drawn in runs has a third of the quads.
constexpr std::size_t kRunLength = 3;
constexpr int kShelvesKeptForSingles = 4;

// A run's characters packed 21 bits each, the top bit set for a run of three.
std::uint64_t RunKey(std::u32string_view run) {
    std::uint64_t key = run.size() == 3 ? std::uint64_t{1} << 63 : 0;
    for (std::size_t i = 0; i < run.size(); ++i) key |= std::uint64_t{run[i] & 0x1FFFFF} << 21 * i;
    return key;
}

// Above this many floats the waiting labels are drawn and the array starts over, so that a
// huge map does not hold every label's triangles at once.
constexpr std::size_t kMaxBatchFloats = std::size_t{3} << 20;

// Atlas quads are drawn as pairs of indexed triangles, this many quads a call, so that one
// list of 16-bit indices serves every call. Drawn as GL_QUADS they took a slower path in the
// software renderer: half again the time per label.
constexpr std::size_t kQuadsPerDraw = 16384;

const std::vector<GLushort>& QuadIndices() {
    static const std::vector<GLushort> indices = [] {
        std::vector<GLushort> v;
        v.reserve(6 * kQuadsPerDraw);
        for (std::size_t q = 0; q < kQuadsPerDraw; ++q) {
            const auto b = static_cast<GLushort>(4 * q);
            v.insert(v.end(), {b, static_cast<GLushort>(b + 1), static_cast<GLushort>(b + 2), b,
                               static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 3)});
        }
        return v;
    }();
    return indices;
}

// The triangles of the glyph being tessellated, and the vertices the tessellator makes where
// contours cross, which must live until the polygon ends.
thread_local std::vector<float>* t_triangles = nullptr;
thread_local std::deque<std::array<GLdouble, 3>>* t_combined = nullptr;

// With an edge-flag callback the tessellator gives plain triangles only, so the vertices
// arrive three by three and need no begin or end.
void TessEdgeFlag(GLboolean) {}
void TessVertex(void* data) {
    const auto* p = static_cast<const GLdouble*>(data);
    t_triangles->push_back(static_cast<float>(p[0]));
    t_triangles->push_back(static_cast<float>(p[1]));
}
void TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out) {
    t_combined->push_back({coords[0], coords[1], coords[2]});
    *out = t_combined->back().data();
}

// The outline's contours with each cubic curve cut into the fewest equal steps that keep every
// point within `tolerance` of the curve: a step of 1/n strays at most |second derivative| / 8n².
QList<QPolygonF> Flatten(const QPainterPath& path, qreal tolerance) {
    QList<QPolygonF> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || contours.isEmpty()) {
            contours.append(QPolygonF{QPointF(e)});
        } else if (e.isLineTo()) {
            contours.back().append(QPointF(e));
        } else if (e.isCurveTo()) {
            const QPointF p0 = contours.back().back(), p1 = e, p2 = path.elementAt(i + 1),
                          p3 = path.elementAt(i + 2);
            i += 2;
            const QPointF a = p0 - 2 * p1 + p2, b = p1 - 2 * p2 + p3;
            const qreal bend = 6 * std::max(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y()));
            const int steps =
                std::max(1, static_cast<int>(std::ceil(std::sqrt(bend / (8 * tolerance)))));
            for (int k = 1; k <= steps; ++k) {
                const qreal t = static_cast<qreal>(k) / steps, u = 1 - t;
                contours.back().append(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 +
                                       t * t * t * p3);
            }
        }
    }
    return contours;
}

// Douglas-Peucker: keeps the points of from..to (not `to` itself) that the chord from `from` to
// `to` would miss by more than `tolerance`.
void Simplify(const QPolygonF& in, int from, int to, qreal tolerance, QPolygonF& out) {
    out.append(in[from]);
    const QPointF a = in[from], d = in[to % in.size()] - a;
    const qreal length = std::hypot(d.x(), d.y());
    int farthest = -1;
    qreal worst = tolerance;
    for (int i = from + 1; i < to; ++i) {
        const QPointF p = in[i] - a;
        const qreal off = length > 0 ? std::abs(d.x() * p.y() - d.y() * p.x()) / length
                                     : std::hypot(p.x(), p.y());
        if (off > worst) worst = off, farthest = i;
    }
    if (farthest < 0) return;
    out.pop_back();
    Simplify(in, from, farthest, tolerance, out);
    Simplify(in, farthest, to, tolerance, out);
}

// A closed contour with the points dropped that lie within `tolerance` of the outline without
// them; split at its first point and the point farthest from it.
QPolygonF SimplifyContour(const QPolygonF& contour, qreal tolerance) {
    QPolygonF in = contour;
    if (in.size() > 1 && in.front() == in.back()) in.pop_back();
    if (in.size() < 4) return contour;
    int far = 0;
    qreal best = -1;
    for (int i = 1; i < in.size(); ++i) {
        const QPointF d = in[i] - in[0];
        if (const qreal dist = std::hypot(d.x(), d.y()); dist > best) best = dist, far = i;
    }
    QPolygonF out;
    Simplify(in, 0, far, tolerance, out);
    Simplify(in, far, static_cast<int>(in.size()), tolerance, out);
    return out.size() < 3 ? contour : out;
}

QString ToQString(char32_t code) { return QString::fromUcs4(&code, 1); }

}  // namespace

CText3D::CText3D() : m_font(QStringLiteral("Liberation Sans")), m_fEm(kOutlinePixels) {
    m_font.setPixelSize(kOutlinePixels);
    m_font.setWeight(QFont::Normal);
    m_font.setStyleHint(QFont::SansSerif);
    m_font.setKerning(false);
    QPainterPath h;
    h.addText(0, 0, m_font, QStringLiteral("H"));
    m_fLineHeight = 1.3f * static_cast<float>(h.boundingRect().height()) / m_fEm;
    const QFontMetricsF metrics(m_font);
    m_fAscent = static_cast<float>(metrics.ascent()) / m_fEm;
    m_fDescent = static_cast<float>(metrics.descent()) / m_fEm;
}

QRectF CText3D::Extent() const {
    const int n = LineCount();
    if (n == 0) return {};
    const float bottom = n * m_fLineHeight / 2 - (n - 1) * m_fLineHeight - m_fDescent;
    return QRectF(-m_fBlockWidth / 2, bottom, m_fFullWidth, ExtentHeight(n));
}

float CText3D::ExtentHeight(int lines) const {
    if (lines == 0) return 0;
    const float top = lines * m_fLineHeight / 2 + m_fAscent;
    const float bottom = lines * m_fLineHeight / 2 - (lines - 1) * m_fLineHeight - m_fDescent;
    return top - bottom;
}

void CText3D::Build() { Measure(); }

void CText3D::Release() {
    m_glyphs.clear();
    for (auto& runs : m_runs) runs.clear();
    m_batch = {};
    m_quads = {};
    m_atlas = {};
    m_nShelfX = m_nShelfY = 0;
    if (m_atlasTexture) glDeleteTextures(1, &m_atlasTexture);
    m_atlasTexture = 0;
}

float CText3D::WidestByte() const {
    return std::max(1.0f, static_cast<float>(QFontMetricsF(m_font).maxWidth()) / m_fEm);
}

float CText3D::Advance(char32_t code) {
    auto it = m_advances.find(code);
    if (it != m_advances.end()) return it->second;
    const float advance =
        static_cast<float>(QFontMetricsF(m_font).horizontalAdvance(ToQString(code))) / m_fEm;
    m_advances.emplace(code, advance);
    return advance;
}

void CText3D::SetText(std::string_view bytes) {
    if (bytes == m_text && !m_lines.empty()) return;
    m_text = bytes;
    Measure();
}

void CText3D::Measure() {
    m_lines.clear();
    const std::u32string text = QString::fromUtf8(DisplayUtf8(m_text)).toStdU32String();
    std::u32string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r') {
            m_lines.push_back(line);
            line.clear();
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        } else {
            line.push_back(text[i]);
        }
    }
    if (!line.empty()) m_lines.push_back(line);
    // The last character's advance is left out of a line's width, so a label stands half
    // that advance right of centre; kept as the labels have always been placed.
    m_fBlockWidth = m_fFullWidth = 0;
    for (const std::u32string& l : m_lines) {
        if (l.empty()) continue;  // a name that starts with, or holds two, line breaks
        float width = 0;
        for (std::size_t i = 0; i + 1 < l.size(); ++i) width += Advance(l[i]);
        m_fBlockWidth = std::max(m_fBlockWidth, width);
        m_fFullWidth = std::max(m_fFullWidth, width + Advance(l.back()));
    }
}

const CText3D::Glyph& CText3D::Shape(char32_t code) {
    auto it = m_glyphs.find(code);
    if (it != m_glyphs.end()) return it->second;
    Glyph& glyph = m_glyphs[code];
    glyph.advance = Advance(code);
    QPainterPath path;
    path.addText(0, 0, m_font, ToQString(code));
    for (int level = 0; level < kDetailLevels; ++level)
        Tessellate(path, level, glyph.triangles[level]);
    for (int level = DetailLevel(kAtlasMaxEmPixels); level < kDetailLevels; ++level)
        PlaceInAtlas(glyph.triangles[level], glyph.cells[level]);
    return glyph;
}

const CText3D::AtlasCell& CText3D::RunCell(std::u32string_view run, int level) {
    auto [it, added] = m_runs[level].try_emplace(RunKey(run));
    if (!added) return it->second;
    if (m_nShelfY + (kShelvesKeptForSingles + 1) * kAtlasShelf > kAtlasSize) return it->second;
    // Each character's triangles moved on by the advances before it, as a label places them.
    std::vector<float> triangles;
    float pen = 0;
    for (char32_t c : run) {
        const Glyph& glyph = Shape(c);
        for (std::size_t i = 0; i < glyph.triangles[level].size(); i += 2)
            triangles.insert(triangles.end(),
                             {glyph.triangles[level][i] + pen, glyph.triangles[level][i + 1]});
        pen += glyph.advance;
    }
    PlaceInAtlas(triangles, it->second);
    return it->second;
}

void CText3D::PlaceInAtlas(const std::vector<float>& triangles, AtlasCell& cell) {
    if (triangles.empty()) return;
    if (m_atlas.isNull()) {
        m_atlas = QImage(kAtlasSize, kAtlasSize, QImage::Format_Alpha8);
        m_atlas.fill(0);
    }
    float left = triangles[0], right = left, bottom = triangles[1], top = bottom;
    for (std::size_t i = 0; i < triangles.size(); i += 2) {
        left = std::min(left, triangles[i]);
        right = std::max(right, triangles[i]);
        bottom = std::min(bottom, triangles[i + 1]);
        top = std::max(top, triangles[i + 1]);
    }
    const int w = static_cast<int>(std::ceil((right - left) * kAtlasEm)) + 2 * kAtlasPad;
    const int h = static_cast<int>(std::ceil((top - bottom) * kAtlasEm)) + 2 * kAtlasPad;
    if (h > kAtlasShelf || w > kAtlasSize) return;
    if (m_nShelfX + w > kAtlasSize) m_nShelfX = 0, m_nShelfY += kAtlasShelf;
    if (m_nShelfY + kAtlasShelf > kAtlasSize) return;  // full: this glyph keeps its triangles
    const int x = m_nShelfX, y = m_nShelfY;
    m_nShelfX += w;
    // Em units, y up, into the cell's pixels, y down.
    const float pad = static_cast<float>(kAtlasPad) / kAtlasEm;
    cell.x0 = left - pad;
    cell.x1 = cell.x0 + static_cast<float>(w) / kAtlasEm;
    cell.y1 = top + pad;
    cell.y0 = cell.y1 - static_cast<float>(h) / kAtlasEm;
    QPainter painter(&m_atlas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.translate(x - cell.x0 * kAtlasEm, y + cell.y1 * kAtlasEm);
    painter.scale(kAtlasEm, -kAtlasEm);
    for (std::size_t i = 0; i + 5 < triangles.size(); i += 6) {
        const QPointF corners[3] = {{triangles[i], triangles[i + 1]},
                                    {triangles[i + 2], triangles[i + 3]},
                                    {triangles[i + 4], triangles[i + 5]}};
        painter.drawConvexPolygon(corners, 3);
    }
    painter.end();
    m_nChangedTop = std::min(m_nChangedTop, y);
    m_nChangedBottom = std::max(m_nChangedBottom, y + kAtlasShelf);
    cell.s0 = static_cast<float>(x) / kAtlasSize;
    cell.s1 = static_cast<float>(x + w) / kAtlasSize;
    cell.t0 = static_cast<float>(y + h) / kAtlasSize;  // bottom edge: rows go down the image
    cell.t1 = static_cast<float>(y) / kAtlasSize;
    cell.placed = true;
}

void CText3D::Tessellate(const QPainterPath& path, int level, std::vector<float>& triangles) {
    // Level 0 serves labels up to half the outline size, so it is flattened by the painter
    // path itself; each further level serves labels half as large and may stray twice as far.
    QList<QPolygonF> contours;
    if (level == 0) {
        contours = path.toSubpathPolygons();
    } else {
        const qreal tolerance = 0.5 * (1 << level);  // outline pixels
        for (const QPolygonF& c : Flatten(path, tolerance / 2))
            contours.append(SimplifyContour(c, tolerance / 2));
    }
    std::vector<std::vector<std::array<GLdouble, 3>>> points;
    for (const QPolygonF& c : contours) {
        auto& out = points.emplace_back();
        for (const QPointF& p : c) out.push_back({p.x() / m_fEm, -p.y() / m_fEm, 0});
        // Subpaths come closed, repeating their first point; the tessellator closes them itself.
        if (out.size() > 1 && out.front() == out.back()) out.pop_back();
        if (out.size() < 3) points.pop_back();
    }
    if (points.empty()) return;

    std::deque<std::array<GLdouble, 3>> combined;
    t_combined = &combined;
    t_triangles = &triangles;
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&TessEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(&TessCombine));
    gluTessProperty(
        tess, GLU_TESS_WINDING_RULE,
        path.fillRule() == Qt::WindingFill ? GLU_TESS_WINDING_NONZERO : GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, nullptr);
    for (auto& contour : points) {
        gluTessBeginContour(tess);
        for (auto& p : contour) gluTessVertex(tess, p.data(), p.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    t_triangles = nullptr;
    t_combined = nullptr;
}

int CText3D::DetailLevel(float emPixels) {
    // Flattened at twice the size it is shown, an outline is never more than a quarter pixel
    // off; the full detail serves every size it did before.
    int level = 0;
    while (level + 1 < kDetailLevels && 2 * emPixels <= (kOutlinePixels >> (level + 1))) ++level;
    return level;
}

void CText3D::Append(const QVector3D& eye, float scale, float emPixels) {
    const int level = DetailLevel(emPixels);
    const bool small = emPixels <= kAtlasMaxEmPixels;
    const int n = LineCount();
    for (int i = 0; i < n; ++i) {
        float penX = -m_fBlockWidth / 2;
        const float penY = n * m_fLineHeight / 2 - i * m_fLineHeight;
        const std::u32string_view line = m_lines[i];
        const auto addQuad = [&](const AtlasCell& cell) {
            const float x = eye.x() + scale * penX, y = eye.y() + scale * penY, z = eye.z();
            const float x0 = x + scale * cell.x0, x1 = x + scale * cell.x1;
            const float y0 = y + scale * cell.y0, y1 = y + scale * cell.y1;
            m_quads.insert(m_quads.end(),
                           {cell.s0, cell.t0, x0, y0, z, cell.s1, cell.t0, x1, y0, z,
                            cell.s1, cell.t1, x1, y1, z, cell.s0, cell.t1, x0, y1, z});
        };
        for (std::size_t k = 0; k < line.size(); ++k) {
            // The longest run from here that has a cell, else the character's own cell.
            std::size_t run = small ? std::min(kRunLength, line.size() - k) : 0;
            const AtlasCell* runCell = nullptr;
            for (; run > 1; --run)
                if ((runCell = &RunCell(line.substr(k, run), level))->placed) break;
            if (run > 1) {
                addQuad(*runCell);
                for (std::size_t j = 0; j < run; ++j) penX += Shape(line[k + j]).advance;
                k += run - 1;
                continue;
            }
            const Glyph& glyph = Shape(line[k]);
            if (const AtlasCell& cell = glyph.cells[level]; small && cell.placed) {
                addQuad(cell);
                penX += glyph.advance;
                continue;
            }
            const std::vector<float>& triangles = glyph.triangles[level];
            const std::size_t count = triangles.size() / 2;
            const std::size_t at = m_batch.size();
            m_batch.resize(at + 3 * count);
            float* out = m_batch.data() + at;
            const float* in = triangles.data();
            const float x = eye.x() + scale * penX, y = eye.y() + scale * penY, z = eye.z();
            for (std::size_t v = 0; v < count; ++v, in += 2, out += 3) {
                out[0] = x + scale * in[0];
                out[1] = y + scale * in[1];
                out[2] = z;
            }
            penX += glyph.advance;
        }
    }
    if (m_batch.size() + m_quads.size() > kMaxBatchFloats) Flush();
}

void CText3D::Flush() {
    if (m_batch.empty() && m_quads.empty()) return;
    glPushMatrix();
    glLoadIdentity();
    glNormal3f(0, 0, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (!m_batch.empty()) {
        glVertexPointer(3, GL_FLOAT, 0, m_batch.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_batch.size() / 3));
    }
    if (!m_quads.empty()) DrawAtlasQuads();
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
    m_batch.clear();
    m_quads.clear();
}

void CText3D::DrawAtlasQuads() {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    const bool made = !m_atlasTexture;
    if (made) glGenTextures(1, &m_atlasTexture);
    glBindTexture(GL_TEXTURE_2D, m_atlasTexture);
    if (made) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kAtlasSize, kAtlasSize, 0, GL_ALPHA,
                     GL_UNSIGNED_BYTE, nullptr);
        m_nChangedTop = 0;
        m_nChangedBottom = std::min(kAtlasSize, m_nShelfY + kAtlasShelf);
    }
    // Only the shelves drawn on since the last upload go up again.
    if (m_nChangedTop < m_nChangedBottom) {
        const int rows = std::min(m_nChangedBottom, kAtlasSize) - m_nChangedTop;
        // Covered or not: a texel is sampled at the pixel's centre and drawn when the glyph
        // covers at least half of it, opaque as a triangle's pixel (the picture keeps alpha).
        std::vector<unsigned char> texels(static_cast<std::size_t>(rows) * kAtlasSize);
        for (int y = 0; y < rows; ++y) {
            const uchar* row = m_atlas.constScanLine(m_nChangedTop + y);
            for (int x = 0; x < kAtlasSize; ++x)
                texels[static_cast<std::size_t>(y) * kAtlasSize + x] = row[x] >= 128 ? 255 : 0;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_nChangedTop, kAtlasSize, rows, GL_ALPHA,
                        GL_UNSIGNED_BYTE, texels.data());
        m_nChangedTop = kAtlasSize;
        m_nChangedBottom = 0;
    }
    glEnable(GL_TEXTURE_2D);
    // A label faces the viewer, across both lights, so that its lit colour is the material's
    // ambient and emission light alone; the quads take that colour unlit.
    GLfloat ambient[4], emission[4], model[4];
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, model);
    glDisable(GL_LIGHTING);
    glColor4f(std::min(1.0f, emission[0] + ambient[0] * model[0]),
              std::min(1.0f, emission[1] + ambient[1] * model[1]),
              std::min(1.0f, emission[2] + ambient[2] * model[2]), 1);
    // Sampled at the pixel's centre from the finely drawn glyph, as a triangle's pixel is, so
    // that strokes thinner than a pixel light the same scattered pixels instead of fading out.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const std::size_t quads = m_quads.size() / 20;
    for (std::size_t first = 0; first < quads; first += kQuadsPerDraw) {
        const float* v = m_quads.data() + 20 * first;
        glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), v);
        glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), v + 2);
        const std::size_t n = std::min(kQuadsPerDraw, quads - first);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * n), GL_UNSIGNED_SHORT,
                       QuadIndices().data());
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glPopAttrib();
}

}  // namespace orvane
