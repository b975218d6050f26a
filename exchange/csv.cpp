/*
 * Reads CSV text record by record as views into the text, writes fields and records back with
 * quoting only where needed, and formats numbers without regard to locale. The reader keeps its
 * position, the current line and an error that sticks: once Fail has run, every later Next returns
 * false. A field that holds doubled quotes is unescaped into the reader's buffer, so one record's
 * views last only until the next Next clears that buffer.
 */
#include "exchange/csv.h"

#include <charconv>
#include <cmath>

namespace orvane {

CsvReader::CsvReader(std::string_view text) : m_text(text) {
    // Skips a leading UTF-8 byte order mark so that it does not become part of the first header
    // name.
    if (m_text.starts_with("\xEF\xBB\xBF")) m_pos = 3;
    // A NUL never occurs in a text file; a binary file would otherwise read as odd fields.
    const std::size_t nul = m_text.find('\0');
    if (nul != std::string_view::npos) {
        int line = 1;
        for (std::size_t i = 0; i < nul; ++i) line += m_text[i] == '\n';
        Fail(line, "this is not a CSV text file (it holds binary data)");
    }
}

bool CsvReader::Fail(int line, std::string reason) {
    m_error = CsvError{line, std::move(reason)};
    // Moving to the end makes every further Next return false at once.
    m_pos = m_text.size();
    return false;
}

bool CsvReader::Next(std::vector<std::string_view>& fields) {
    fields.clear();
    if (m_error || m_pos >= m_text.size()) return false;
    m_recordLine = m_line;
    m_buffer.clear();
    // Quoted fields with doubled quotes are unescaped into m_buffer; their views are made once
    // the record is complete, as the buffer may move while it grows.
    struct Buffered {
        std::size_t field, offset, length;
    };
    std::vector<Buffered> buffered;
    const std::size_t n = m_text.size();
    for (;;) {
        std::size_t p = m_pos;
        if (p < n && m_text[p] == '"') {
            const int quoteLine = m_line;
            std::size_t start = ++p;
            // Turns true at the first doubled quote. From then on the field is built in m_buffer
            // instead of being a view into the text.
            bool escaped = false;
            std::size_t bufferStart = m_buffer.size();
            for (;;) {
                const std::size_t q = m_text.find('"', p);
                if (q == std::string_view::npos)
                    return Fail(quoteLine, "a quoted field is not closed");
                // Line breaks inside a quoted field still advance m_line, so the next record's
                // line number stays right.
                for (std::size_t i = p; i < q; ++i) m_line += m_text[i] == '\n';
                // For the field "a""b" the first quote found is followed by another. "a" and one
                // quote go into the buffer, and the search resumes after the pair. The closing
                // quote then appends b, giving a"b.
                if (q + 1 < n && m_text[q + 1] == '"') {
                    if (!escaped)
                        m_buffer.append(m_text.substr(start, q - start));
                    else
                        m_buffer.append(m_text.substr(p, q - p));
                    m_buffer.push_back('"');
                    escaped = true;
                    p = q + 2;
                    continue;
                }
                if (escaped) {
                    m_buffer.append(m_text.substr(p, q - p));
                    buffered.push_back({fields.size(), bufferStart, m_buffer.size() - bufferStart});
                    fields.emplace_back();
                } else {
                    fields.push_back(m_text.substr(start, q - start));
                }
                p = q + 1;
                break;
            }
            // After a closing quote only a comma, an LF, a CR LF or a CR at the very end of the
            // text may follow.
            if (p < n && m_text[p] != ',' && m_text[p] != '\n' &&
                !(m_text[p] == '\r' && (p + 1 == n || m_text[p + 1] == '\n')))
                return Fail(m_line, "text follows a closing quote in field " +
                                        std::to_string(fields.size()));
        } else {
            // A plain loop: find_first_of would search the two separators once per byte.
            std::size_t stop = p;
            while (stop < n && m_text[stop] != ',' && m_text[stop] != '\n') ++stop;
            std::size_t last = stop;
            // A CR is dropped only where it ends the line (before an LF or at the end of the
            // text), so a lone CR inside a field is kept.
            if (last > p && m_text[last - 1] == '\r' && (stop == n || m_text[stop] == '\n')) --last;
            fields.push_back(m_text.substr(p, last - p));
            p = stop;
        }
        // A last record without a line break is still returned, and the next call returns false.
        // Text ending in "a," gives the fields a and an empty one.
        if (p >= n) {
            m_pos = n;
            break;
        }
        if (m_text[p] == ',') {
            m_pos = p + 1;
            continue;
        }
        // Both CR LF and LF end the record, and each counts as one line.
        if (m_text[p] == '\r') ++p;
        m_pos = p + 1;  // past the '\n'
        ++m_line;
        break;
    }
    for (const Buffered& b : buffered)
        fields[b.field] = std::string_view(m_buffer).substr(b.offset, b.length);
    return true;
}

std::string_view TrimField(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

void AppendCsvField(std::string& out, std::string_view field) {
    // Only fields holding a comma, quote, CR or LF are quoted, so a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out.push_back(',');
        AppendCsvField(out, fields[i]);
    }
    out.append("\r\n");
}

std::string CsvNumber(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string CsvWhole(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // Fixed notation with zero decimals rounds to a whole number. The largest finite double has
    // 309 digits written out in full, so 400 characters hold any value with its sign.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

}  // namespace orvane
