#pragma once

// Line and field level reading and writing of this program's '/'-separated text files.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_text.h"
#include "model/star_map_file.h"

namespace orvane {

// Hands out the lines of a text one by one, without their LF or CR LF ends, counting them.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    // False at the end of the text; `line` is then empty.
    bool Next(std::string_view& line);
    int LineNumber() const { return m_lineNumber; }  // of the line last handed out
    bool AtEnd() const { return m_pos >= m_text.size(); }
    std::uintmax_t SizeBytes() const { return m_text.size(); }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_lineNumber = 0;
};

// Reads a file's lines through a buffer of bounded size, so that a file of any size costs
// memory only for its longest line. A line handed out stays valid until the next call.
class FileLineReader {
public:
    FileLineReader() = default;
    ~FileLineReader();
    FileLineReader(const FileLineReader&) = delete;
    FileLineReader& operator=(const FileLineReader&) = delete;

    // Opens the file to read its lines from byte `from` on; on failure `result` says why.
    bool Open(const std::filesystem::path& path, FileResult& result, std::uintmax_t from = 0);
    // False at the end of the file or after a read error; `line` is then empty.
    bool Next(std::string_view& line);
    // Counted from the first line read, which is line 1.
    int LineNumber() const { return m_lineNumber; }
    // Where the line last handed out begins in the file.
    std::uintmax_t LineOffset() const { return m_lineOffset; }
    // The bytes from where reading began to the file's end when it was opened, or the bytes
    // read so far when that is more.
    std::uintmax_t SizeBytes() const { return std::max(m_declaredSize, m_bytesRead); }
    // The bytes read from the file so far (lines handed out or buffered).
    std::uintmax_t BytesRead() const { return m_bytesRead; }
    // The read error that ended the lines early (0 when none).
    int Error() const { return m_error; }

private:
    void Fill();

    std::FILE* m_file = nullptr;
    std::string m_buffer;
    std::size_t m_start = 0, m_end = 0;  // the bytes not yet handed out
    bool m_eof = false;
    int m_error = 0;
    int m_lineNumber = 0;
    std::uintmax_t m_from = 0, m_lineOffset = 0;
    std::uintmax_t m_declaredSize = 0, m_bytesRead = 0;
};

// Problems a reader lists, at most this many; a damaged file would otherwise cost more memory
// for its problems than for itself.
inline constexpr std::size_t kMaxProblems = 1000;
// Adds a problem while fewer than kMaxProblems are listed, then one that says more follow.
void AddProblem(std::vector<FileProblem>& problems, int line, std::string reason);

enum class DecimalCheck { Valid, BadCharacter, TooManyPoints };

// Character check of a typed decimal, byte by byte: digits and '.', and '-' as the very first
// byte when allowed. More than one '.' wins over a bad character. An empty text is Valid here;
// the caller decides what it means.
DecimalCheck ValidateDecimal(std::string_view text, bool allowMinus);

// Walks the fields of one '/'-separated line. A text or number field runs to the next '/', a
// bool or char field is one byte followed by '/'. Never reads past the line's end; what is
// missing reads as empty and is reported once per line.
class FieldCursor {
public:
    FieldCursor(std::string_view line, int lineNumber, std::vector<FileProblem>& problems,
                std::size_t start = 0)
        : m_line(line), m_pos(start), m_lineNumber(lineNumber), m_problems(problems) {}

    std::string Text(const char* field) { return std::string(Token(field)); }
    double Number(const char* field);
    float Real(const char* field) { return static_cast<float>(Number(field)); }
    int Int(const char* field);
    int Bool(const char* field) { return Byte(field) == '1' ? 1 : 0; }
    char Char(const char* field, char missing) {
        const int b = Byte(field);
        return b < 0 ? missing : static_cast<char>(b);
    }

private:
    std::string_view Token(const char* field);
    int Byte(const char* field);  // -1 when the line has ended
    void Report(std::string reason);

    std::string_view m_line;
    std::size_t m_pos;
    int m_lineNumber;
    std::vector<FileProblem>& m_problems;
    bool m_reportedShort = false;
};

// Appends fields and lines in the layout the readers expect, each field followed by '/'.
class LineWriter {
public:
    explicit LineWriter(std::string& out) : m_out(out) {}

    // A text inside a '/'-separated line: a '/' becomes the division slash U+2215 and a line
    // feed a space, so that the later fields and lines keep their places.
    LineWriter& Text(std::string_view text);
    // "%.*f" with `decimals` decimals.
    LineWriter& Number(double value, int decimals) { return Fixed(value, decimals); }
    LineWriter& Int(int value) { return Integer(value, true); }
    LineWriter& Bool(int value) { return Char(value == 1 ? '1' : '0'); }
    LineWriter& Char(char value);
    LineWriter& Raw(std::string_view bytes) {
        m_out.append(bytes);
        return *this;
    }
    // A whole-line text: a line feed inside becomes a space.
    LineWriter& WholeLine(std::string_view text);
    LineWriter& EndLine() {
        m_out.append("\r\n");
        return *this;
    }
    // A number without the '/' after it (the last field of a routes line).
    LineWriter& BareInt(int value) { return Integer(value, false); }
    LineWriter& BareFixed(double value, int decimals) { return Fixed(value, decimals, false); }

private:
    // The value, followed by '/' when `slash` is set; Fixed prints as "%.*f" does.
    LineWriter& Integer(int value, bool slash) {
        AppendInteger(m_out, value, slash);
        return *this;
    }
    LineWriter& Fixed(double value, int decimals, bool slash = true) {
        AppendFixed(m_out, value, decimals, slash);
        return *this;
    }
    std::string& m_out;
};

}  // namespace orvane
