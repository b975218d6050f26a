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
    // widths are measured once. `lines` a page (0: as many as fit at the usual distance) share
    // the page's height, no further apart than usual.
    PageWriter(const PageGeometry& page, const TextWidth& measure, int lines = 0)
        : m_page(page),
          m_measure([this, &measure](std::string_view text, bool bold) {
              if (!bold) return measure(text, false);
              auto [at, added] = m_boldWidths.try_emplace(std::string(text), 0.0);
              if (added) at->second = measure(text, true);
              return at->second;
          }),
          m_lines(lines > 0 ? lines : orvane::LinesPerPage(page)),
          m_lineHeight(std::min(kPrintLineHeight, page.height / m_lines)) {
        NewPage();
    }

    int LinesLeft() const { return m_lines - m_line; }
    int Line() const { return m_line; }
    double Y() const { return m_line * m_lineHeight; }
    double LineHeight() const { return m_lineHeight; }
    double Width() const { return m_page.width; }
    const TextWidth& Measure() const { return m_measure; }

    void NewPage() {
        m_pages.emplace_back().lineHeight = m_lineHeight;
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
    double m_lineHeight;
    int m_line = 0;
    PrintLayout m_pages;
};

struct TableColumn {
    std::string title;
    bool number = false;  // right-aligned, title included
};

struct TableRow {
    std::vector<std::string> cells;
    double indent = 0;  // of the first cell
};

// The widths of columns whose content wants `natural` widths, on a line `width` wide: when all
// fit, the first takes what the others leave; else the narrow ones keep their width and the
// wide ones share the rest alike.
std::vector<double> FitColumns(std::vector<double> natural, double width) {
    double total = 0;
    for (double w : natural) total += w;
    if (total <= width) {
        natural[0] += width - total;
        return natural;
    }
    std::vector<std::size_t> order(natural.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return natural[a] < natural[b]; });
    double left = width;
    std::size_t sharing = order.size();
    for (std::size_t i : order) {
        natural[i] = std::min(natural[i], left / static_cast<double>(sharing));
        left -= natural[i];
        --sharing;
    }
    return natural;
}

// A ruled table whose header repeats at the top of each page it runs onto. Each column is as
// wide as its widest cell or title, and the columns take the whole line. When they cannot
// all be that wide, cells and titles wrap onto more lines (`wrap`), or are cut short where a
// row must stay one line.
class Table {
public:
    Table(PageWriter& out, std::vector<TableColumn> columns, const std::vector<TableRow>& rows,
          bool wrap)
        : m_out(out), m_columns(std::move(columns)), m_wrap(wrap) {
        const TextWidth& measure = out.Measure();
        std::vector<double> natural;
        for (const TableColumn& column : m_columns) natural.push_back(measure(column.title, true));
        for (const TableRow& row : rows)
            for (std::size_t i = 0; i < row.cells.size() && i < natural.size(); ++i)
                natural[i] =
                    std::max(natural[i], measure(row.cells[i], false) + (i == 0 ? row.indent : 0));
        for (double& w : natural) w += 2 * kPad;
        m_width = FitColumns(std::move(natural), out.Width());
        double x = 0;
        for (double w : m_width) {
            m_x.push_back(x);
            x += w;
        }
    }

    void Row(const TableRow& row) {
        std::vector<std::vector<std::string>> lines;
        for (std::size_t i = 0; i < m_width.size(); ++i) {
            const std::string cell = i < row.cells.size() ? row.cells[i] : std::string();
            lines.push_back(Cell(cell, i, i == 0 ? row.indent : 0, false));
        }
        const int height = Height(lines);
        if (m_headerShown) m_out.Keep(height);
        if (m_out.Line() == 0 || !m_headerShown) Header(height);
        Write(lines, row.indent, false);
    }

private:
    // The lines of one cell: wrapped to its column, or the one line cut short.
    std::vector<std::string> Cell(const std::string& text, std::size_t column, double indent,
                                  bool bold) const {
        const double width = m_width[column] - 2 * kPad - indent;
        if (text.empty() || width <= 0) return {};
        if (m_wrap)
            return Wrap(text, width,
                        [&](std::string_view t, bool) { return m_out.Measure()(t, bold); });
        return {Elide(text, width, bold, m_out.Measure())};
    }
    static int Height(const std::vector<std::vector<std::string>>& lines) {
        std::size_t height = 1;
        for (const auto& cell : lines) height = std::max(height, cell.size());
        return static_cast<int>(height);
    }
    void Write(const std::vector<std::vector<std::string>>& lines, double indent, bool bold) {
        const int height = Height(lines);
        for (int k = 0; k < height; ++k) {
            ColumnRules();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (static_cast<std::size_t>(k) >= lines[i].size()) continue;
                const std::string& text = lines[i][k];
                const double in = i == 0 ? indent : 0;
                const double width = m_width[i] - 2 * kPad - in;
                const double right =
                    m_columns[i].number ? width - m_out.Measure()(text, bold) : 0.0;
                m_out.Text(m_x[i] + kPad + in + std::max(right, 0.0), width - std::max(right, 0.0),
                           text, bold, true);
            }
            m_out.NextLine();
        }
    }
    void Header(int rowHeight) {
        std::vector<std::vector<std::string>> lines;
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            lines.push_back(Cell(m_columns[i].title, i, 0, true));
        // The header, its rule and the first row stay together.
        m_out.Keep(Height(lines) + 1 + rowHeight);
        Write(lines, 0, true);
        ColumnRules();
        const double rule = m_out.Y() + 0.5 * m_out.LineHeight();
        m_out.Rule(0, rule, m_out.Width(), rule);
        m_out.NextLine();
        m_headerShown = true;
    }
    // The rules between the columns, along the current line: row by row they join into one.
    void ColumnRules() {
        const double y = m_out.Y();
        for (std::size_t i = 1; i < m_x.size(); ++i)
            m_out.Rule(m_x[i], y, m_x[i], y + m_out.LineHeight());
    }

    PageWriter& m_out;
    std::vector<TableColumn> m_columns;
    bool m_wrap;
    std::vector<double> m_width;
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

void WriteTable(PageWriter& out, std::vector<TableColumn> columns,
                const std::vector<TableRow>& rows, bool wrap) {
    Table table(out, std::move(columns), rows, wrap);
    for (const TableRow& row : rows) table.Row(row);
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

// Labels end in a colon; a label whose value is empty is still a label.
bool IsLabel(const std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last != std::string::npos && text[last] == ':';
}

PlacedLine Place(const PrintLine& line, double labelWidth, double width, const TextWidth& measure) {
    if (line.value.empty() && !IsLabel(line.label)) return {{}, Wrap(line.label, width, measure)};
    if (line.value.empty()) return {line.label, {std::string()}};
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
        case ObjectKind::Outstation:
            return "Outstation";
        case ObjectKind::ConstructSlot:
            return "Giant construct";
        case ObjectKind::AsteroidField:
            return "Asteroid field";
        case ObjectKind::Habitat:
            return system.bodies[body].IsMoon() ? "Orbiting station" : "Space habitat";
        case ObjectKind::Moon:
            return "Moon";
        case ObjectKind::Planet:
        case ObjectKind::None:
        case ObjectKind::System:
        case ObjectKind::Companion:
            break;
    }
    return "Planet";
}

// A bold text across the line, wrapped onto as many lines as it needs.
void Heading(PageWriter& out, const std::string& text) {
    const TextWidth bold = [&out](std::string_view t, bool) { return out.Measure()(t, true); };
    for (const std::string& line : Wrap(text, out.Width(), bold)) {
        out.Text(0, out.Width(), line, true, true);
        out.NextLine();
    }
}

// A strip of the bodies around the main star at their orbit radii (logarithmic): planets as
// discs by size, fields as strokes, habitats as rings. Takes four lines.
void OrbitStrip(PageWriter& out, const CStarSystem& system) {
    out.Keep(5);
    Heading(out, "Orbits (logarithmic scale, main star at the left)");
    const double axis = out.Y() + 1.5 * out.LineHeight();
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
    constexpr int kHeaderLines = 2;  // the titles and the rule under them
    const int lines = page.height / (kSimpleRowsPerPage + kHeaderLines) >= kPrintMinLineHeight
                          ? kSimpleRowsPerPage + kHeaderLines
                          : std::max(LinesPerPage(page), kHeaderLines + 1);
    const std::size_t rowsPerPage = static_cast<std::size_t>(lines - kHeaderLines);
    PageWriter out(page, measure, lines);
    std::vector<TableRow> table;
    table.reserve(rows.size() + 1);
    for (const SimpleRow& row : rows)
        table.push_back({{row.name, row.x, row.y, row.z, row.spectralClass, row.type}});
    if (rows.size() % rowsPerPage == 0) table.emplace_back();
    WriteTable(out, {{"System"}, {"X", true}, {"Y", true}, {"Z", true}, {"Class"}, {"Type"}}, table,
               false);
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
    Heading(out, DisplayUtf8(system.DisplayName()) +
                     (system.IsOutstation() ? " - outstation" : " - system"));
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
        std::vector<TableRow> stars;
        for (int k = 0; k < 3; ++k) {
            const CStar& s = system.stars[k];
            if (k > 0 && !CompanionPresent(s)) continue;
            std::string construct = s.dysonSphereI    ? "Dyson sphere"
                                    : s.dysonSphereII ? "Dyson sphere II"
                                    : s.ring          ? "Ring world"
                                                      : "";
            stars.push_back({{DisplayUtf8(s.starName),
                              s.stellarType >= kNeutron ? "" : std::string(1, s.spectralClass),
                              std::string(StellarTypeText(s.stellarType)), Fixed(s.mass, 3),
                              k == 0 ? "" : Fixed(s.distanceAU, 3), construct}});
        }
        WriteTable(
            out,
            {{"Star"}, {"Class"}, {"Type"}, {"Mass", true}, {"Distance (AU)", true}, {"Construct"}},
            stars, true);
        out.NextLine();
    }
    if (system.bodies.size() > static_cast<std::size_t>(kConstructSlots)) {
        OrbitStrip(out, system);
        std::vector<TableRow> bodies;
        for (std::size_t i = kConstructSlots; i < system.bodies.size(); ++i) {
            const CPlanet& b = system.bodies[i];
            const int body = static_cast<int>(i);
            const bool field = b.type == kAsteroidsType;
            bodies.push_back(
                {{DisplayUtf8(b.name), KindText(system, body), DisplayUtf8(b.type),
                  field ? Fixed(b.equatorialRadius, 2) + "-" + Fixed(b.orbitRadius, 2)
                        : Fixed(b.orbitRadius, 4),
                  field ? "" : Fixed(b.equatorialRadius, 0),
                  b.civilization->present == 1 ? DisplayUtf8(b.civilization->name) : ""},
                 b.IsMoon() ? 12.0 : 0.0});
        }
        WriteTable(out,
                   {{"Body"},
                    {"Kind"},
                    {"Type"},
                    {"Orbit (AU)", true},
                    {"Radius (km)", true},
                    {"Civilization"}},
                   bodies, true);
    }
    return out.Take();
}

std::string ReportTitle(const std::string& mapName, PrintMode mode) {
    const std::string name = DisplayUtf8(mapName);
    return name.empty() ? PrintModeText(mode) : name + " - " + PrintModeText(mode);
}

std::string ReportFilterText(const PrintSettings& settings) {
    if (settings.m_nPrintMode != PrintMode::SimpleStarmap &&
        settings.m_nPrintMode != PrintMode::CompleteStarmap)
        return {};
    std::vector<std::string> parts;
    if (settings.m_bPrintBoxOnly) {
        const PrintBox& b = settings.box;
        parts.push_back("inside x " + Fixed(b.minX, 1) + " to " + Fixed(b.maxX, 1) + ", y " +
                        Fixed(b.minY, 1) + " to " + Fixed(b.maxY, 1) + ", z " + Fixed(b.minZ, 1) +
                        " to " + Fixed(b.maxZ, 1));
    }
    std::string classes;
    for (int k = 0; k < kPrintClassCount; ++k)
        if (settings.classExcluded[k])
            classes += (classes.empty() ? "" : ", ") + std::string(1, kPrintClasses[k]);
    if (!classes.empty()) parts.push_back("without classes " + classes);
    std::string types;
    for (int k = 0; k < kPrintTypeCount; ++k) {
        if (!settings.typeExcluded[k]) continue;
        types += types.empty() ? "" : ", ";
        types += k == kOutstationExclusion ? "Outstations" : std::string(kStellarTypeNames[k]);
    }
    if (!types.empty()) parts.push_back("without " + types);
    if (settings.m_bNoCompanions) parts.push_back("without companion stars");
    if (settings.m_bDysonOnly) parts.push_back("only systems with Dyson spheres or ringworlds");
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

std::string PageNumberText(int page, int pages) {
    return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

ReportLayout LayoutReport(const CTeskDoc& doc, const PrintSettings& settings,
                          const Selection& where, const PageGeometry& page,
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
