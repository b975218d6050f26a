#include "model/text_fields.h"

#include <charconv>
#include <climits>
#include <cstdint>

namespace orvane {

namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsCSpace(s[i])) ++i;
    return i;
}

}  // namespace

bool LineReader::Next(std::string_view& line) {
    if (m_pos >= m_text.size()) {
        line = {};
        return false;
    }
    std::size_t end = m_text.find('\n', m_pos);
    std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
    if (end == std::string_view::npos) end = m_text.size();
    line = m_text.substr(m_pos, end - m_pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_pos = next;
    ++m_lineNumber;
    return true;
}

double ParseDecimal(std::string_view token, bool* whole) {
    std::size_t i = SkipSpace(token);
    if (i < token.size() && token[i] == '+' &&
        !(i + 1 < token.size() && token[i + 1] == '-'))
        ++i;
    double value = 0;
    const char* first = token.data() + i;
    const char* last = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ptr == first) value = 0;  // no number at all
    else if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow; atof gives ±HUGE_VAL or 0.
        value = 0;
    }
    if (whole) *whole = ptr != first && ptr == last;
    return value;
}

int ParseInteger(std::string_view token, bool* whole) {
    std::size_t i = SkipSpace(token);
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    const std::size_t digits = i;
    std::int64_t value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        if (value <= INT_MAX) value = value * 10 + (token[i] - '0');
    if (negative) value = -value;
    if (whole) *whole = i > digits && i == token.size();
    // Out-of-range numbers saturate rather than wrap.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void FieldCursor::Report(std::string reason) { m_problems.push_back({m_lineNumber, std::move(reason)}); }

std::string_view FieldCursor::Token(const char* field) {
    if (m_pos >= m_line.size()) {
        if (!m_reportedShort) {
            Report(std::string("the line ends before the field '") + field + "'");
            m_reportedShort = true;
        }
        m_pos = m_line.size() + 1;
        return {};
    }
    const std::size_t slash = m_line.find('/', m_pos);
    if (slash == std::string_view::npos) {
        const std::string_view rest = m_line.substr(m_pos);
        Report(std::string("the field '") + field + "' has no '/' after it");
        m_reportedShort = true;
        m_pos = m_line.size() + 1;
        return rest;
    }
    const std::string_view token = m_line.substr(m_pos, slash - m_pos);
    m_pos = slash + 1;
    return token;
}

double FieldCursor::Number(const char* field) {
    const std::size_t before = m_pos;
    const std::string_view token = Token(field);
    bool whole = false;
    const double value = ParseDecimal(token, &whole);
    if (!whole && before < m_line.size())
        Report(std::string("the field '") + field + "' is not a number: \"" +
               std::string(token.substr(0, 40)) + "\"");
    return value;
}

int FieldCursor::Int(const char* field) {
    const std::size_t before = m_pos;
    const std::string_view token = Token(field);
    bool whole = false;
    const int value = ParseInteger(token, &whole);
    if (!whole && before < m_line.size())
        Report(std::string("the field '") + field + "' is not a whole number: \"" +
               std::string(token.substr(0, 40)) + "\"");
    return value;
}

int FieldCursor::Byte(const char* field) {
    if (m_pos >= m_line.size()) {
        if (!m_reportedShort) {
            Report(std::string("the line ends before the field '") + field + "'");
            m_reportedShort = true;
        }
        m_pos = m_line.size() + 1;
        return -1;
    }
    const unsigned char b = static_cast<unsigned char>(m_line[m_pos]);
    if (m_pos + 1 < m_line.size() ? m_line[m_pos + 1] != '/' : true) {
        Report(std::string("the field '") + field + "' is not one character followed by '/'");
        if (m_pos + 1 >= m_line.size()) m_reportedShort = true;
    }
    m_pos += 2;
    return b;
}

LineWriter& LineWriter::Text(std::string_view text) {
    for (char c : text) {
        if (c == '/') m_out.append("\xE2\x88\x95");  // U+2215 DIVISION SLASH
        else if (c == '\n') m_out.push_back(' ');
        else m_out.push_back(c);
    }
    m_out.push_back('/');
    return *this;
}

LineWriter& LineWriter::WholeLine(std::string_view text) {
    for (char c : text) m_out.push_back(c == '\n' ? ' ' : c);
    return *this;
}

LineWriter& LineWriter::Char(char value) {
    m_out.push_back(value == '\n' ? ' ' : value);
    m_out.push_back('/');
    return *this;
}

LineWriter& LineWriter::BareInt(int value) {
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, end);
    return *this;
}

LineWriter& LineWriter::Int(int value) {
    BareInt(value);
    m_out.push_back('/');
    return *this;
}

LineWriter& LineWriter::BareFixed(double value, int decimals) {
    // Same digits as printf("%.*f"): both round the exact binary value correctly.
    char buffer[400];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    m_out.append(buffer, end);
    return *this;
}

}  // namespace orvane
