#pragma once

// Flat 3D text for the star map's labels: the outline of each character's glyph in an
// Arial-metric sans, tessellated once into triangles kept in memory. Labels face the viewer, so
// a frame's labels are transformed into eye space on the CPU and drawn together from one vertex
// array: one draw call for thousands of labels instead of one call per character. Small labels,
// where the outline's detail is lost anyway, are drawn as textured quads from a glyph atlas
// filled from the same outlines, one per character or per run of characters that the atlas
// holds, alpha-tested so that a character covers the pixels its triangles would. Glyph units are em
// units, so a label is about one scene unit tall before its scale.

#include <qopengl.h>

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QVector3D>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

class CText3D {
public:
    CText3D();

    // Re-measures the current text for a new context. The glyph shapes hold no OpenGL objects
    // and are kept.
    void Build();
    // Frees the glyph shapes, the vertex arrays and the atlas texture; all are made again as
    // needed. The context that drew the labels must be current.
    void Release();

    // The text is a record's bytes: shown as UTF-8 when valid, else as Windows-1252.
    void SetText(std::string_view bytes);
    // Adds the current text's lines, centred on the eye-space point `eye` and facing the
    // viewer, to the triangles waiting to be drawn: a glyph vertex v at pen position p lands at
    // eye + scale * (v + p). `emPixels`, the label's em on screen, picks how finely the glyph
    // outlines are flattened: small labels get fewer triangles.
    void Append(const QVector3D& eye, float scale, float emPixels);
    // Draws the waiting triangles with the current material and lighting in one call, with the
    // modelview set aside, and empties the batch.
    void Flush();

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    float BlockWidth() const { return m_fBlockWidth; }
    float LineHeight() const { return m_fLineHeight; }
    // The widest a byte of text may be, in the units of BlockWidth: no glyph of the font is
    // wider than its widest, and a glyph of another script takes two bytes or more.
    float WidestByte() const;
    // The area the drawn lines cover around the origin, in em units (y up): from the block's
    // left edge to the end of its widest line, from the last line's descent to the first
    // line's ascent.
    QRectF Extent() const;
    // The height of Extent() for a text of `lines` lines, whatever they say.
    float ExtentHeight(int lines) const;
    // Cell advance of one character, in em units.
    float Advance(char32_t code);

private:
    // Outline detail levels, each flattened at half the size of the one before.
    static constexpr int kDetailLevels = 5;
    // A glyph's cell in the atlas: its quad in em units and the texture coordinates of the
    // corners (none for a blank glyph or a full atlas).
    struct AtlasCell {
        bool placed = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
    };
    // Triangles (x, y per vertex, em units, counter-clockwise seen from +z) at each detail
    // level, the pen advance, and per level the atlas cell drawn from that level's triangles,
    // so that a small label keeps the shape its triangles gave it.
    struct Glyph {
        std::array<std::vector<float>, kDetailLevels> triangles;
        float advance = 0;
        std::array<AtlasCell, kDetailLevels> cells;
    };

    void Measure();
    const Glyph& Shape(char32_t code);
    void Tessellate(const QPainterPath& path, int level, std::vector<float>& triangles);
    static int DetailLevel(float emPixels);
    void PlaceInAtlas(const std::vector<float>& triangles, AtlasCell& cell);
    // The cell of a run of characters side by side at a detail level, placed in the atlas on
    // first use while there is room; not placed when there is none.
    const AtlasCell& RunCell(std::u32string_view run, int level);
    void DrawAtlasQuads();

    QFont m_font;
    float m_fEm;  // pixel size of m_font: one em
    std::string m_text;
    std::vector<std::u32string> m_lines;
    float m_fBlockWidth = 0;
    float m_fLineHeight = 0;
    float m_fFullWidth = 0;  // widest line with its last advance
    float m_fAscent = 0, m_fDescent = 0;
    std::unordered_map<char32_t, float> m_advances;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::array<std::unordered_map<std::uint64_t, AtlasCell>, kDetailLevels> m_runs;
    std::vector<float> m_batch;  // x, y, z per vertex, eye space
    std::vector<float> m_quads;  // s, t, x, y, z per vertex, four per character, eye space
    QImage m_atlas;              // coverage of the glyphs placed so far
    int m_nShelfX = 0, m_nShelfY = 0;
    int m_nChangedTop = 0, m_nChangedBottom = 0;  // atlas rows drawn on since the last upload
    GLuint m_atlasTexture = 0;
};

}  // namespace orvane
