#pragma once

// Comma-separated tables as RFC 4180 describes them: fields separated by ',', records by CR LF
// (LF alone read too), a field quoted with '"' when it holds a comma, a quote or a line break,
// a quote inside a quoted field doubled.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Why a text cannot be read as CSV at all, and where.
struct CsvError {
    int line = 0;  // 1-based
    std::string reason;
};

// Hands out the records of a CSV text one by one. Fields are views into the text, or into the
// reader's own buffer for a quoted field that held doubled quotes; they stay valid until the
// next call. A leading UTF-8 byte order mark is passed over.
class CsvReader {
public:
    explicit CsvReader(std::string_view text);

    // False at the end of the text or when the text is not CSV (Error() says why). A blank
    // line is a record of one empty field.
    bool Next(std::vector<std::string_view>& fields);
    // The line on which the record last handed out began.
    int Line() const { return m_recordLine; }
    const std::optional<CsvError>& Error() const { return m_error; }

private:
    bool Fail(int line, std::string reason);

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    int m_recordLine = 0;
    std::string m_buffer;
    std::optional<CsvError> m_error;
};

// A field without the spaces and tabs around it.
std::string_view TrimField(std::string_view field);

// Appends one field, quoted when it must be.
void AppendCsvField(std::string& out, std::string_view field);
// Appends one record: the fields separated by commas, then CR LF.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);

// Numbers as a spreadsheet reads them whatever the locale: '.' as the decimal point. A float
// in the fewest digits that give it back exactly; a whole number without decimals.
std::string CsvNumber(float value);
std::string CsvWhole(double value);

}  // namespace orvane
