/*
 * Turns a poster into SVG text. The root element's viewBox is in points and its width and height
 * are in millimetres, so the shapes keep their point coordinates while the page gets its physical
 * size. A ShapeWriter is visited over each item's shape and writes one element to the shared
 * stream, using Num for numbers, Colour for colours and Escape for text. Items are wrapped in g
 * elements named from kPartIds, and a new group opens wherever the part changes. PosterSvg gathers
 * the same output into a string.
 */
#include "poster/svg_writer.h"

#include <cstdio>
#include <sstream>

namespace orvane {

namespace {

// Indexed by a PosterPart's integer value, so every part needs an entry at its value's position.
constexpr const char* kPartIds[] = {"background",   "territories",      "grid",       "drop-lines",
                                    "routes",       "systems",          "dots",       "labels",
                                    "route-labels", "territory-labels", "frame",      "legend",
                                    "scale-bar",    "compass",          "title-block"};

// Coordinates to a hundredth of a point: finer than any printer, and short.
std::string Num(float v) {
    // Trailing zeros and a bare point are stripped: 12.50 gives "12.5", 3.00 gives "3", and -0.001
    // prints "-0.00", shrinks to "-0", then becomes "0".
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string Colour(PosterColour c) {
    char text[8];
    // A hash and two hex digits per channel, for example (255, 128, 0) gives "#ff8000"; the 8
    // bytes fit these seven characters and the terminator.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Text for XML: the markup characters escaped and characters XML forbids left out.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control bytes other than tab and newline are dropped, while bytes from 0x80 up
                // pass through so UTF-8 text stays whole. Apostrophes need no escaping because
                // every attribute is double-quoted.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
        }
    }
    return out;
}

class ShapeWriter {
public:
    explicit ShapeWriter(std::ostream& out) : m_out(out) {}

    void operator()(const PosterRect& r) {
        m_out << "<rect x=\"" << Num(r.x) << "\" y=\"" << Num(r.y) << "\" width=\"" << Num(r.width)
              << "\" height=\"" << Num(r.height) << '"';
        Paint(r.fill, r.stroke, r.strokeColour);
        m_out << "/>\n";
    }
    void operator()(const PosterLine& l) {
        m_out << "<line x1=\"" << Num(l.x0) << "\" y1=\"" << Num(l.y0) << "\" x2=\"" << Num(l.x1)
              << "\" y2=\"" << Num(l.y1) << "\" stroke=\"" << Colour(l.colour)
              << "\" stroke-width=\"" << Num(l.width) << "\"/>\n";
    }
    void operator()(const PosterDisc& d) {
        m_out << "<circle cx=\"" << Num(d.x) << "\" cy=\"" << Num(d.y) << "\" r=\"" << Num(d.radius)
              << '"';
        Paint(d.fill, d.stroke, d.strokeColour);
        m_out << "/>\n";
    }
    void operator()(const PosterText& t) {
        m_out << "<text x=\"" << Num(t.x) << "\" y=\"" << Num(t.y) << "\" font-size=\""
              << Num(t.size) << "\" fill=\"" << Colour(t.colour) << '"';
        if (t.bold) m_out << " font-weight=\"bold\"";
        // SVG's default anchor is start, so the attribute is written only for Middle or End.
        if (t.anchor != TextAnchor::Start)
            m_out << " text-anchor=\"" << (t.anchor == TextAnchor::Middle ? "middle" : "end")
                  << '"';
        m_out << '>' << Escape(t.text) << "</text>\n";
    }
    void operator()(const PosterPolygon& p) {
        m_out << "<polygon points=\"";
        for (std::size_t k = 0; k < p.points.size(); ++k)
            m_out << (k ? " " : "") << Num(p.points[k][0]) << ',' << Num(p.points[k][1]);
        m_out << "\" fill=\"" << Colour(p.fill) << '"';
        // Opacity 1 is SVG's default, so fill-opacity is written only below it.
        if (p.opacity < 1) m_out << " fill-opacity=\"" << Num(p.opacity) << '"';
        m_out << "/>\n";
    }

private:
    void Paint(const std::optional<PosterColour>& fill, float stroke, PosterColour strokeColour) {
        // An explicit "none" is needed because SVG fills shapes black by default.
        m_out << " fill=\"" << (fill ? Colour(*fill) : "none") << '"';
        if (stroke > 0)
            m_out << " stroke=\"" << Colour(strokeColour) << "\" stroke-width=\"" << Num(stroke)
                  << '"';
    }
    std::ostream& m_out;
};

}  // namespace

void WritePosterSvg(const Poster& poster, std::ostream& out) {
    const float widthMm = poster.width / kPointsPerMm, heightMm = poster.height / kPointsPerMm;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << Num(widthMm)
        << "mm\" height=\"" << Num(heightMm) << "mm\" viewBox=\"0 0 " << Num(poster.width) << ' '
        << Num(poster.height) << "\" font-family=\"" << Escape(poster.font) << ", sans-serif\">\n";
    ShapeWriter write(out);
    // One group per run of items of a part, named by the part.
    std::optional<PosterPart> open;
    for (const PosterItem& item : poster.items) {
        // The empty optional differs from any part, so the first item opens a group. Parts A, A,
        // B, A give three groups, since a part that comes back opens a new one.
        if (item.part != open) {
            if (open) out << "</g>\n";
            out << "<g class=\"" << kPartIds[static_cast<int>(item.part)] << "\">\n";
            open = item.part;
        }
        std::visit(write, item.shape);
    }
    // An empty poster opens no group, so there is none to close.
    if (open) out << "</g>\n";
    out << "</svg>\n";
}

std::string PosterSvg(const Poster& poster) {
    std::ostringstream out;
    WritePosterSvg(poster, out);
    return out.str();
}

}  // namespace orvane
