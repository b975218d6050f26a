#include "view/text_3d.h"

#include <GL/glu.h>

#include <QFontMetricsF>
#include <QPainterPath>
#include <deque>

#include "model/text_encoding.h"

namespace orvane {

namespace {

// The outlines are flattened at this size; one em of it is one unit.
constexpr int kOutlinePixels = 48;

// Vertices the tessellator makes where contours cross; they must live until the polygon ends.
thread_local std::deque<std::array<GLdouble, 3>>* t_combined = nullptr;

void TessBegin(GLenum type) { glBegin(type); }
void TessEnd() { glEnd(); }
// With an edge-flag callback the tessellator gives plain triangles only, which replay as one
// primitive per glyph instead of many fans and strips.
void TessEdgeFlag(GLboolean) {}
void TessVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out) {
    t_combined->push_back({coords[0], coords[1], coords[2]});
    *out = t_combined->back().data();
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
    const float top = n * m_fLineHeight / 2 + m_fAscent;
    const float bottom = n * m_fLineHeight / 2 - (n - 1) * m_fLineHeight - m_fDescent;
    return QRectF(-m_fBlockWidth / 2, bottom, m_fFullWidth, top - bottom);
}

void CText3D::Build() {
    m_lists.clear();
    Measure();
}

void CText3D::Release() {
    for (const auto& [code, list] : m_lists) glDeleteLists(list, 1);
    m_lists.clear();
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
        float width = 0;
        for (std::size_t i = 0; i + 1 < l.size(); ++i) width += Advance(l[i]);
        m_fBlockWidth = std::max(m_fBlockWidth, width);
        m_fFullWidth = std::max(m_fFullWidth, width + Advance(l.back()));
    }
}

GLuint CText3D::GlyphList(char32_t code) {
    auto it = m_lists.find(code);
    if (it != m_lists.end()) return it->second;
    const GLuint list = glGenLists(1);
    m_lists.emplace(code, list);

    QPainterPath path;
    path.addText(0, 0, m_font, ToQString(code));
    const QList<QPolygonF> contours = path.toSubpathPolygons();
    std::vector<std::vector<std::array<GLdouble, 3>>> points;
    for (const QPolygonF& c : contours) {
        auto& out = points.emplace_back();
        for (const QPointF& p : c) out.push_back({p.x() / m_fEm, -p.y() / m_fEm, 0});
        // Subpaths come closed, repeating their first point; the tessellator closes them itself.
        if (out.size() > 1 && out.front() == out.back()) out.pop_back();
        if (out.size() < 3) points.pop_back();
    }
    std::deque<std::array<GLdouble, 3>> combined;
    t_combined = &combined;

    glNewList(list, GL_COMPILE);
    glNormal3f(0, 0, 1);
    if (!points.empty()) {
        GLUtesselator* tess = gluNewTess();
        gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&TessBegin));
        gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&TessEnd));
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
    }
    glTranslatef(Advance(code), 0, 0);
    glEndList();
    t_combined = nullptr;
    return list;
}

void CText3D::Draw() {
    const int n = LineCount();
    for (int i = 0; i < n; ++i) {
        glPushMatrix();
        glTranslatef(-m_fBlockWidth / 2, n * m_fLineHeight / 2 - i * m_fLineHeight, 0);
        for (char32_t c : m_lines[i]) glCallList(GlyphList(c));
        glPopMatrix();
    }
}

}  // namespace orvane
