#include "print/page_layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "model/text_encoding.h"

namespace orvane {

namespace {

constexpr double kPad = 4;  // points between a column's rule and its text
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// Byte offsets of the code point starts of a UTF-8 text, and its end.
std::vector<std::size_t> Boundaries(const std::string& text) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) at.push_back(i);
    at.push_back(text.size());
    return at;
}

// The longest prefix (in code points, at least `least`) for which `fits` holds.
std::size_t LongestFitting(const std::vector<std::size_t>& at, std::size_t least,
                           const std::function<bool(std::size_t bytes)>& fits) {
    std::size_t lo = least, hi = at.size() - 1;
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(at[mid]))
            lo = mid;
        else
            hi = mid - 1;
    }
    return at[lo];
}

// Places texts, rules and circles page by page, a line at a time.
class PageWriter {
public:
    // Bold texts are the labels and headers, a few dozen that repeat on every block: their
    // widths are measured once.
    PageWriter(const PageGeometry& page, const TextWidth& measure)
        : m_page(page),
          m_measure([this, &measure](std::string_view text, bool bold) {
              if (!bold) return measure(text, false);
              auto [at, added] = m_boldWidths.try_emplace(std::string(text), 0.0);
              if (added) at->second = measure(text, true);
              return at->second;
          }),
          m_lines(orvane::LinesPerPage(page)) {
        m_pages.emplace_back();
    }

    int LinesLeft() const { return m_lines - m_line; }
    int Line() const { return m_line; }
    double Y() const { return m_line * kPrintLineHeight; }
    double Width() const { return m_page.width; }
    const TextWidth& Measure() const { return m_measure; }

    void NewPage() {
        m_pages.emplace_back();
        m_line = 0;
    }
    // Starts a new page unless `lines` more fit on this one (or it is still empty).
    void Keep(int lines) {
        if (m_line > 0 && lines > LinesLeft()) NewPage();
    }
    void NextLine() {
        if (++m_line >= m_lines) NewPage();
    }
    void Skip(int lines) {
        for (int i = 0; i < lines && m_line > 0; ++i) NextLine();
    }

    // A text on the current line, elided to `width` unless the caller made it fit already.
    void Text(double x, double width, const std::string& text, bool bold = false,
              bool fitted = false) {
        if (text.empty() || width <= 0) return;
        PrintItem item;
        item.x = x;
        item.y = Y();
        item.x2 = width;
        item.text = fitted ? text : Elide(text, width, bold, m_measure);
        item.bold = bold;
        Current().items.push_back(std::move(item));
    }
    void Rule(double x1, double y1, double x2, double y2) {
        PrintItem item;
        item.kind = PrintItem::Kind::Rule;
        item.x = x1, item.y = y1, item.x2 = x2, item.y2 = y2;
        Current().items.push_back(std::move(item));
    }
    void Circle(double x, double y, double radius, bool filled) {
        PrintItem item;
        item.kind = PrintItem::Kind::Circle;
        item.x = x, item.y = y, item.x2 = radius;
        item.filled = filled;
        Current().items.push_back(std::move(item));
    }

    PrintLayout Take() {
        // The last page is empty when the lines ended exactly at its start.
        if (m_pages.size() > 1 && m_pages.back().items.empty()) m_pages.pop_back();
        return std::move(m_pages);
    }

private:
    PrintPage& Current() { return m_pages.back(); }

    PageGeometry m_page;
    std::unordered_map<std::string, double> m_boldWidths;
    TextWidth m_measure;
    int m_lines;
    int m_line = 0;
    PrintLayout m_pages;
};

// A ruled table whose header repeats at the top of each page it runs onto.
class Table {
public:
    struct Column {
        std::string title;
        double width;  // desired, in points
    };

    // The columns share the page's width: the first takes what the others leave, at least a
    // quarter of it; the others shrink alike when they would leave it less.
    Table(PageWriter& out, std::vector<Column> columns)
        : m_out(out), m_columns(std::move(columns)) {
        const double width = out.Width();
        double others = 0;
        for (std::size_t i = 1; i < m_columns.size(); ++i) others += m_columns[i].width;
        const double first = std::max(width - others, 0.25 * width);
        const double scale = others > 0.75 * width ? 0.75 * width / others : 1.0;
        m_columns[0].width = first;
        double x = 0;
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (i > 0) m_columns[i].width *= scale;
            m_x.push_back(x);
            x += m_columns[i].width;
        }
    }

    void Row(const std::vector<std::string>& cells, double indent = 0) {
        if (m_out.Line() == 0 || !m_headerShown) Header();
        ColumnRules();
        for (std::size_t i = 0; i < cells.size() && i < m_columns.size(); ++i) {
            const double in = i == 0 ? indent : 0;
            m_out.Text(m_x[i] + kPad + in, m_columns[i].width - 2 * kPad - in, cells[i]);
        }
        m_out.NextLine();
    }

private:
    void Header() {
        // The header, its rule and one row stay together.
        m_out.Keep(3);
        ColumnRules();
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            m_out.Text(m_x[i] + kPad, m_columns[i].width - 2 * kPad, m_columns[i].title, true);
        m_out.NextLine();
        ColumnRules();
        const double rule = m_out.Y() + 0.5 * kPrintLineHeight;
        m_out.Rule(0, rule, m_out.Width(), rule);
        m_out.NextLine();
        m_headerShown = true;
    }
    // The rules between the columns, along the current line: row by row they join into one.
    void ColumnRules() {
        const double y = m_out.Y();
        for (std::size_t i = 1; i < m_x.size(); ++i)
            m_out.Rule(m_x[i], y, m_x[i], y + kPrintLineHeight);
    }

    PageWriter& m_out;
    std::vector<Column> m_columns;
    std::vector<double> m_x;
    bool m_headerShown = false;
};

}  // namespace

int LinesPerPage(const PageGeometry& page) {
    const int lines = static_cast<int>(std::floor(page.height / kPrintLineHeight));
    return std::max(lines, 1);
}

std::string Elide(const std::string& text, double width, bool bold, const TextWidth& measure) {
    if (measure(text, bold) <= width) return text;
    if (measure(kEllipsis, bold) > width) return {};
    const std::vector<std::size_t> at = Boundaries(text);
    const std::size_t keep = LongestFitting(at, 0, [&](std::size_t bytes) {
        return measure(text.substr(0, bytes) + kEllipsis, bold) <= width;
    });
    return text.substr(0, keep) + kEllipsis;
}

std::vector<std::string> Wrap(const std::string& text, double width, const TextWidth& measure) {
    std::vector<std::string> lines;
    std::string line;
    auto fits = [&](const std::string& t) { return measure(t, false) <= width; };
    if (fits(text)) return {text};
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty() && end < text.size()) continue;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        // A word wider than the line is broken where it must be, at least a character a line.
        while (!fits(word)) {
            const std::vector<std::size_t> at = Boundaries(word);
            const std::size_t cut = LongestFitting(
                at, 1, [&](std::size_t bytes) { return fits(word.substr(0, bytes)); });
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = std::move(word);
    }
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

namespace {

double Widest(const TextWidth& measure, std::initializer_list<const char*> texts, bool bold) {
    double widest = 0;
    for (const char* t : texts) widest = std::max(widest, measure(t, bold));
    return widest + 2 * kPad;
}

double NumberColumn(const TextWidth& measure) { return Widest(measure, {"-00000.0"}, false); }

double TypeColumn(const TextWidth& measure) {
    return Widest(measure, {"No central sun", "Main Sequence", "Bright Giant", "Neutron Star"},
                  false);
}

// The label column of the blocks: wide enough for the longest label, at most 45% of a line.
double LabelColumn(const PageWriter& out) {
    const double widest =
        Widest(out.Measure(), {"DISTANCE FROM MAIN : ", "EQUATORIAL RADIUS :"}, true);
    return std::min(widest, 0.45 * out.Width());
}

// One block line laid out: its label in the label column and the value wrapped beside it, or
// a heading or sentence wrapped across the line.
struct PlacedLine {
    std::string label;
    std::vector<std::string> value;  // one text per printed line
};

PlacedLine Place(const PrintLine& line, double labelWidth, double width, const TextWidth& measure) {
    if (line.value.empty()) return {{}, Wrap(line.label, width, measure)};
    return {line.label, Wrap(line.value, width - labelWidth, measure)};
}

void WriteBlock(PageWriter& out, const PrintBlock& block, double labelWidth) {
    const double width = out.Width();
    std::vector<PlacedLine> placed;
    int lines = 0;
    for (const PrintLine& line : block) {
        placed.push_back(Place(line, labelWidth, width, out.Measure()));
        lines += static_cast<int>(placed.back().value.size());
    }
    if (out.Line() > 0) out.NextLine();  // a blank line between two blocks
    out.Keep(lines);
    for (const PlacedLine& p : placed) {
        const bool sentence = p.label.empty();
        if (!sentence) out.Text(0, labelWidth - kPad, p.label, true);
        for (const std::string& text : p.value) {
            out.Text(sentence ? 0 : labelWidth, sentence ? width : width - labelWidth, text, false,
                     true);
            out.NextLine();
        }
    }
}

std::string KindText(const CStarSystem& system, int body) {
    switch (BodyKindOf(system, body)) {
        case BodyKind::Outstation:
            return "Outstation";
        case BodyKind::ConstructSlot:
            return "Giant construct";
        case BodyKind::AsteroidField:
            return "Asteroid field";
        case BodyKind::Habitat:
            return system.bodies[body].IsMoon() ? "Orbiting station" : "Space habitat";
        case BodyKind::Moon:
            return "Moon";
        case BodyKind::Planet:
            break;
    }
    return "Planet";
}

// A strip of the bodies around the main star at their orbit radii (logarithmic): planets as
// discs by size, fields as strokes, habitats as rings. Takes four lines.
void OrbitStrip(PageWriter& out, const CStarSystem& system) {
    out.Keep(5);
    out.Text(0, out.Width(), "Orbits (logarithmic scale, main star at the left)", true);
    out.NextLine();
    const double axis = out.Y() + 1.5 * kPrintLineHeight;
    const double left = 10, right = out.Width() - 10;
    out.Rule(left, axis, right, axis);
    out.Circle(left, axis, 6, true);
    // The scale runs to the widest finite orbit; an infinite one sits at the right end.
    double widest = 0;
    for (std::size_t i = kConstructSlots; i < system.bodies.size(); ++i) {
        const double r = system.bodies[i].orbitRadius;
        if (!system.bodies[i].IsMoon() && std::isfinite(r)) widest = std::max(widest, r);
    }
    const double scale = std::log1p(std::max(widest, 1e-6));
    for (std::size_t i = kConstructSlots; i < system.bodies.size(); ++i) {
        const CPlanet& b = system.bodies[i];
        if (b.IsMoon()) continue;
        const double r = std::max(0.0, static_cast<double>(b.orbitRadius));
        const double x =
            std::isfinite(r) ? left + 14 + (right - left - 20) * std::log1p(r) / scale : right - 6;
        if (b.type == kAsteroidsType) {
            out.Rule(x, axis - 6, x, axis + 6);
        } else if (IsHabitatShape(b.type)) {
            out.Circle(x, axis, 2.5, false);
        } else {
            const double km = std::max(0.0, static_cast<double>(b.equatorialRadius));
            out.Circle(x, axis, std::clamp(1.5 + std::log10(1 + km / 1000) * 3, 1.5, 7.0), true);
        }
    }
    for (int i = 0; i < 4; ++i) out.NextLine();
}

}  // namespace

PrintLayout LayoutSimple(const std::vector<SimpleRow>& rows, const PageGeometry& page,
                         const TextWidth& measure) {
    PageWriter out(page, measure);
    const double number = NumberColumn(measure);
    Table table(out, {{"System", 0},
                      {"X", number},
                      {"Y", number},
                      {"Z", number},
                      {"Class", Widest(measure, {"Class"}, true)},
                      {"Type", TypeColumn(measure)}});
    for (const SimpleRow& row : rows)
        table.Row({row.name, row.x, row.y, row.z, row.spectralClass, row.type});
    if (rows.empty()) table.Row({});
    return out.Take();
}

PrintLayout LayoutBlocks(const std::vector<PrintBlock>& blocks, const PageGeometry& page,
                         const TextWidth& measure) {
    PageWriter out(page, measure);
    const double labelWidth = LabelColumn(out);
    for (const PrintBlock& block : blocks) WriteBlock(out, block, labelWidth);
    return out.Take();
}

PrintLayout LayoutSystemSheet(const CStarSystem& system, const PageGeometry& page,
                              const TextWidth& measure) {
    PageWriter out(page, measure);
    const double labelWidth = LabelColumn(out);
    const CStar& main = system.stars[0];
    out.Text(
        0, out.Width(),
        DisplayUtf8(system.DisplayName()) + (system.IsOutstation() ? " - outstation" : " - system"),
        true);
    out.NextLine();
    if (system.IsOutstation()) {
        WriteBlock(out, SystemBlock(system), labelWidth);
    } else {
        WriteBlock(out,
                   {{"COORDINATES :",
                     Fixed(main.x, 1) + ", " + Fixed(main.y, 1) + ", " + Fixed(main.z, 1)},
                    {"CONSTELLATION :", DisplayUtf8(main.constellation)},
                    {"ENTITY :", DisplayUtf8(main.controllingEntity)}},
                   labelWidth);
        out.NextLine();
        const double number = NumberColumn(measure);
        Table stars(out, {{"Star", 0},
                          {"Class", Widest(measure, {"Class"}, true)},
                          {"Type", TypeColumn(measure)},
                          {"Mass", number},
                          {"Distance (AU)", Widest(measure, {"Distance (AU)"}, true)},
                          {"Construct", Widest(measure, {"Dyson sphere II"}, false)}});
        for (int k = 0; k < 3; ++k) {
            const CStar& s = system.stars[k];
            if (k > 0 && !CompanionPresent(s)) continue;
            std::string construct = s.dysonSphereI    ? "Dyson sphere"
                                    : s.dysonSphereII ? "Dyson sphere II"
                                    : s.ring          ? "Ring world"
                                                      : "";
            stars.Row({DisplayUtf8(s.starName),
                       s.stellarType >= kNeutron ? "" : std::string(1, s.spectralClass),
                       std::string(StellarTypeText(s.stellarType)), Fixed(s.mass, 3),
                       k == 0 ? "" : Fixed(s.distanceAU, 3), construct});
        }
        out.NextLine();
    }
    if (system.bodies.size() > static_cast<std::size_t>(kConstructSlots)) {
        OrbitStrip(out, system);
        Table bodies(out, {{"Body", 0},
                           {"Kind", Widest(measure, {"Orbiting station"}, false)},
                           {"Type", Widest(measure, {"DISK_CYLINDER"}, false)},
                           {"Orbit (AU)", Widest(measure, {"Orbit (AU)"}, true)},
                           {"Radius (km)", Widest(measure, {"Radius (km)"}, true)},
                           {"Civilization", Widest(measure, {"Civilization name"}, true)}});
        for (std::size_t i = kConstructSlots; i < system.bodies.size(); ++i) {
            const CPlanet& b = system.bodies[i];
            const int body = static_cast<int>(i);
            const bool field = b.type == kAsteroidsType;
            bodies.Row({DisplayUtf8(b.name), KindText(system, body), DisplayUtf8(b.type),
                        field ? Fixed(b.equatorialRadius, 2) + "-" + Fixed(b.orbitRadius, 2)
                              : Fixed(b.orbitRadius, 4),
                        field ? "" : Fixed(b.equatorialRadius, 0),
                        b.civilization->present == 1 ? DisplayUtf8(b.civilization->name) : ""},
                       b.IsMoon() ? 12 : 0);
        }
    }
    return out.Take();
}

ReportLayout LayoutReport(const CTeskDoc& doc, const PrintSettings& settings,
                          const PrintSelection& where, const PageGeometry& page,
                          const TextWidth& measure) {
    switch (settings.m_nPrintMode) {
        case PrintMode::SimpleStarmap:
            return {LayoutSimple(SimpleRows(doc, settings), page, measure), {}};
        case PrintMode::CompleteStarmap:
            return {LayoutBlocks(CompleteBlocks(doc, settings), page, measure), {}};
        case PrintMode::SelectedObject: {
            std::optional<PrintBlock> block = SelectedObjectBlock(doc, where);
            if (!block) return {{}, kNothingToPrintMessage};
            return {LayoutBlocks({std::move(*block)}, page, measure), {}};
        }
        case PrintMode::CurrentSystem: {
            const CStarSystem* system = CurrentSystemOf(doc, where);
            if (!system) return {{}, kNoSystemToPrintMessage};
            return {LayoutSystemSheet(*system, page, measure), {}};
        }
        case PrintMode::Graphics:
            break;
    }
    return {{PrintPage{}}, {}};
}

}  // namespace orvane
