#pragma once

// Flat 3D text for the star map's labels: one display list per character, made from the
// outline of its glyph in an Arial-metric sans, tessellated into polygons. Glyph units are em
// units, so a label is about one scene unit tall before its scale.

#include <qopengl.h>

#include <QFont>
#include <QRectF>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

class CText3D {
public:
    CText3D();
    ~CText3D() = default;  // lists go with their context; call Release while it is current

    // Forgets the glyph lists of the previous context; lists are then made as characters are
    // first drawn in the current one. Re-measures the current text.
    void Build();
    // Deletes the glyph lists; the context that made them must be current.
    void Release();

    // The text is a record's bytes: shown as UTF-8 when valid, else as Windows-1252.
    void SetText(std::string_view bytes);
    // Emits the lines centred at the current transform.
    void Draw();

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    float BlockWidth() const { return m_fBlockWidth; }
    float LineHeight() const { return m_fLineHeight; }
    // The area the drawn lines cover around the origin, in em units (y up): from the block's
    // left edge to the end of its widest line, from the last line's descent to the first
    // line's ascent.
    QRectF Extent() const;
    // Cell advance of one character, in em units.
    float Advance(char32_t code);

private:
    void Measure();
    GLuint GlyphList(char32_t code);

    QFont m_font;
    float m_fEm;  // pixel size of m_font: one em
    std::string m_text;
    std::vector<std::u32string> m_lines;
    float m_fBlockWidth = 0;
    float m_fLineHeight = 0;
    float m_fFullWidth = 0;  // widest line with its last advance
    float m_fAscent = 0, m_fDescent = 0;
    std::unordered_map<char32_t, float> m_advances;
    std::unordered_map<char32_t, GLuint> m_lists;
};

}  // namespace orvane
