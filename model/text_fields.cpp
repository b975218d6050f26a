/*
 * Reads and writes this program's '/'-separated text files a line and a field at a time.
 * LineReader walks a text held in memory. FileLineReader reads a file through a buffer that Fill
 * compacts and grows, so a line it hands out stays valid only until its next call. FieldCursor
 * splits one line into typed fields and reports what is wrong through AddProblem into a shared,
 * capped list. LineWriter appends fields in the same layout, changing the bytes in texts that
 * would shift later fields or lines.
 */
#include "model/text_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orvane {

// A text ending in "\n" gives no extra empty line, because m_pos then reaches the size. A last
// line without "\n" is still handed out.
bool LineReader::Next(std::string_view& line) {
    if (m_pos >= m_text.size()) {
        line = {};
        return false;
    }
    std::size_t end = m_text.find('\n', m_pos);
    // `next` is worked out before `end` is overwritten, since it must tell a found '\n' (skip it)
    // from none.
    std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
    if (end == std::string_view::npos) end = m_text.size();
    line = m_text.substr(m_pos, end - m_pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_pos = next;
    ++m_lineNumber;
    return true;
}

FileLineReader::~FileLineReader() {
    if (m_file) std::fclose(m_file);
}

bool FileLineReader::Open(const std::filesystem::path& path, FileResult& result,
                          std::uintmax_t from) {
    std::error_code ec;
    // A folder is refused before fopen, so the message names the real cause.
    if (std::filesystem::is_directory(path, ec)) {
        result = FileResult::Failure(path, "read", "it is a folder");
        return false;
    }
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file) {
        result = FileResult::Failure(path, "open", std::strerror(errno));
        return false;
    }
    if (from > 0 && fseeko(m_file, static_cast<off_t>(from), SEEK_SET) != 0) {
        result = FileResult::Failure(path, "read", std::strerror(errno));
        return false;
    }
    m_from = from;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A size that cannot be read, or a start beyond the end, leaves 0. SizeBytes then falls back
    // on the bytes read.
    m_declaredSize = ec || size < from ? 0 : size - from;
    return true;
}

void FileLineReader::Fill() {
    constexpr std::size_t kChunk = 64 * 1024;
    // For example, with a 64 KiB buffer, m_start 60000 and m_end 65536, the 5536 unread bytes move
    // to the front. The 60000 bytes then free are at least half a chunk, so the buffer does not
    // grow.
    if (m_start > 0) {  // keep only the part of a line not yet handed out
        std::memmove(m_buffer.data(), m_buffer.data() + m_start, m_end - m_start);
        m_end -= m_start;
        m_start = 0;
    }
    // A line longer than the buffer makes it grow; the line has to be held whole anyway.
    if (m_buffer.size() - m_end < kChunk / 2)
        m_buffer.resize(std::max(kChunk, 2 * m_buffer.size()));
    const std::size_t n = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
    m_end += n;
    m_bytesRead += n;
    // A read of 0 bytes ends the lines. A stream error is kept as errno, or as EIO when errno is
    // unset.
    if (n == 0) {
        if (std::ferror(m_file)) m_error = errno ? errno : EIO;
        m_eof = true;
    }
}

bool FileLineReader::Next(std::string_view& line) {
    line = {};
    if (!m_file) return false;
    for (;;) {
        const char* begin = m_buffer.data() + m_start;
        const std::size_t available = m_end - m_start;
        const auto* end = static_cast<const char*>(std::memchr(begin, '\n', available));
        // Bytes with no '\n' after them form a line only once the file has ended, so a line split
        // across two reads is never handed out in halves.
        if (end || (m_eof && available > 0)) {
            const std::size_t length = end ? static_cast<std::size_t>(end - begin) : available;
            line = std::string_view(begin, length);
            // m_from + m_bytesRead is the file position of m_end. For example, from 1000, 500
            // bytes read, m_end 500 and m_start 100 give offset 1100.
            m_lineOffset = m_from + m_bytesRead - m_end + m_start;
            m_start += end ? length + 1 : length;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++m_lineNumber;
            return true;
        }
        if (m_eof || m_error) return false;
        Fill();
    }
}

// For example, "1.2.x" gives TooManyPoints despite the 'x'. "-" alone with allowMinus gives Valid.
DecimalCheck ValidateDecimal(std::string_view text, bool allowMinus) {
    int points = 0;
    bool bad = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read as a signed byte, so bytes from 128 up are never digits.
        const auto b = static_cast<signed char>(text[i]);
        if (b >= '0' && b <= '9') continue;
        if (b == '.')
            ++points;
        else if (!(allowMinus && i == 0 && b == '-'))
            bad = true;
    }
    if (points > 1) return DecimalCheck::TooManyPoints;
    return bad ? DecimalCheck::BadCharacter : DecimalCheck::Valid;
}

void AddProblem(std::vector<FileProblem>& problems, int line, std::string reason) {
    // The list stops at kMaxProblems + 1 entries, the last being the note that more follow.
    if (problems.size() < kMaxProblems) {
        problems.push_back({line, std::move(reason)});
    } else if (problems.size() == kMaxProblems) {
        problems.push_back({line, "more problems follow; they are not listed"});
    }
}

void FieldCursor::Report(std::string reason) {
    AddProblem(m_problems, m_lineNumber, std::move(reason));
}

std::string_view FieldCursor::Token(const char* field) {
    if (m_pos >= m_line.size()) {
        if (!m_reportedShort) {
            Report(std::string("the line ends before the field '") + field + "'");
            m_reportedShort = true;
        }
        // The position moves past the end, so every later field also reads as missing without a
        // second report.
        m_pos = m_line.size() + 1;
        return {};
    }
    const std::size_t slash = m_line.find('/', m_pos);
    // The field without a '/' is still returned, and it marks the line as short so the fields
    // after it are not reported again.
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
    // The most common field of a map by far, "0.000000/": compared as one word and a byte, not
    // read digit by digit.
    static constexpr auto kZero =
        std::bit_cast<std::uint64_t>(std::array<char, 8>{'0', '.', '0', '0', '0', '0', '0', '0'});
    // For example, "0.000000/1.5/" matches all 8 bytes and the '/', so the position moves 9 bytes
    // on. The constant and the copied word share the machine's byte order, so the compare holds
    // either way.
    if (m_pos + 9 <= m_line.size() && m_line[m_pos + 8] == '/') {
        std::uint64_t word;
        std::memcpy(&word, m_line.data() + m_pos, 8);
        if (word == kZero) {
            m_pos += 9;
            return 0.0;
        }
    }
    // Most fields are plain numbers followed by '/': read them in one pass.
    if (m_pos < m_line.size()) {
        const char* const end = m_line.data() + m_line.size();
        double value = 0;
        const char* after = ParseWrittenDecimal(m_line.data() + m_pos, end, value);
        // Only a parse that stops right at a '/' is taken. Anything else is read again through
        // Token and reported.
        if (after && after < end && *after == '/') {
            m_pos = static_cast<std::size_t>(after - m_line.data()) + 1;
            return value;
        }
    }
    const std::size_t before = m_pos;
    const std::string_view token = Token(field);
    bool whole = false;
    const double value = ParseDecimal(token, &whole);
    // A field that began past the line's end was already reported by Token as missing, so it is
    // not also called "not a number".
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
    // For example, on the line "1" the byte is still returned and m_pos becomes 2. The line is
    // marked short, so a next field is not reported again.
    if (m_pos + 1 < m_line.size() ? m_line[m_pos + 1] != '/' : true) {
        Report(std::string("the field '") + field + "' is not one character followed by '/'");
        if (m_pos + 1 >= m_line.size()) m_reportedShort = true;
    }
    m_pos += 2;
    return b;
}

LineWriter& LineWriter::Text(std::string_view text) {
    // One pass over the text: find_first_of with a set compares each byte against the set.
    std::size_t start = 0;
    // For example, "a/b\nc" is written as "a∕b c/".
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '/' && text[k] != '\n') continue;
        m_out.append(text.data() + start, k - start);
        m_out.append(text[k] == '/' ? "\xE2\x88\x95" : " ");  // U+2215 DIVISION SLASH
        start = k + 1;
    }
    m_out.append(text.data() + start, text.size() - start);
    m_out.push_back('/');
    return *this;
}

LineWriter& LineWriter::WholeLine(std::string_view text) {
    const std::size_t start = m_out.size();
    m_out.append(text);
    // The search starts at what was just appended, so earlier output is left alone. A '/' is kept,
    // since a whole line holds no later fields.
    for (std::size_t k = m_out.find('\n', start); k != std::string::npos; k = m_out.find('\n', k))
        m_out[k] = ' ';
    return *this;
}

LineWriter& LineWriter::Char(char value) {
    // A line feed becomes a space so that the line keeps its place.
    const char field[2] = {value == '\n' ? ' ' : value, '/'};
    m_out.append(field, 2);
    return *this;
}

}  // namespace orvane
