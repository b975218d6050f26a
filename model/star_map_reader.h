#pragma once

// The builder that turns a star map's or a routes file's lines into records, walking the field
// tables. It reads from any source of lines (a text, a file), so that the whole-text parse and
// the file load read alike.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"
#include "model/sparse.h"
#include "model/star_map_fields.h"
#include "model/star_map_file.h"
#include "model/text_fields.h"

namespace orvane {

// The lines of one kind that a body had last, and what they were read as: the next body whose
// lines are the same takes that value instead of parsing them again, and lines at the defaults
// read as `Stored{}` without parsing. `Stored` is the value, or the Sparse block that holds it.
template <class Stored>
class LinesMemo {
public:
    explicit LinesMemo(std::string defaults) : m_defaultText(std::move(defaults)) {}

    // Sets `value` to what `text` reads as when that is known; false when it must be parsed.
    bool Recall(std::string_view text, Stored& value) const {
        if (text == m_defaultText) {
            value = Stored{};
            return true;
        }
        if (m_valid && text == m_lastText) {
            value = m_last;
            return true;
        }
        return false;
    }
    // Keeps what `text` was read as; lines read with problems are not kept, so that each copy
    // of them is parsed and reported again.
    void Remember(std::string_view text, const Stored& value, bool readCleanly) {
        m_valid = readCleanly;
        if (!readCleanly) return;
        m_lastText.assign(text);
        m_last = value;
    }

private:
    std::string m_defaultText;
    std::string m_lastText;
    Stored m_last{};
    bool m_valid = false;
};

// What a block's lines look like when it holds only defaults.
template <class T>
std::string DefaultBlockText() {
    std::string text;
    LineWriter w(text);
    WriteBlock(w, T{});
    return text;
}

// A block is kept as its value, or in a Sparse holder that stays empty at the defaults.
template <class T>
void StoreBlock(T&& value, T& stored) {
    stored = std::move(value);
}
template <class T>
void StoreBlock(T&& value, Sparse<T>& stored) {
    // A -0 reads equal to 0 but is written back as "-0": such a block is kept, not dropped.
    if (value == T{} && !HasNegativeZero(value))
        stored = Sparse<T>();
    else
        stored.Hold(std::move(value));
}

// The most a system's head can hold: both companions and the three construct slots.
inline constexpr std::uintmax_t kSystemRecordBytes =
    sizeof(CStarSystem) + 2 * sizeof(CStar) + kConstructSlots * sizeof(CPlanet);

// Reads the star map's lines, reporting a line that the layout needs but the file lacks.
// `Lines` hands out lines (LineReader for a text, FileLineReader for a file); the records it
// builds may cost memory only in proportion to the size of what it reads.
template <class Lines>
class MapReader {
public:
    MapReader(Lines& lines, std::vector<FileProblem>& problems)
        : m_lines(lines), m_problems(problems) {}

    // Hands each system read to `sink.Append`. `endsHere()` is asked where a system line is
    // expected: true when another reader takes the lines from there on.
    template <class Sink, class EndsHere>
    void Read(Sink& sink, EndsHere endsHere) {
        std::size_t bodiesBefore = 0;
        std::string_view line;
        m_lines.Next(line);
        while (!line.empty()) {
            if (endsHere()) return;
            if (!Afford(kSystemRecordBytes)) {
                Problem(m_lines.LineNumber(),
                        "the file asks for more systems than its size can hold; the rest of it "
                        "is not read");
                return;
            }
            CStarSystem system = CStarSystem::MakeNew();
            // Neighbouring systems tend to have as many bodies: room for as many as the last
            // one had saves growing the list body by body.
            system.bodies.reserve(bodiesBefore);
            ReadSystemHead(line, system);
            NextRequired(line, "the next system or body line");
            int lastIndex = -1;  // the last body index read in this system
            while (!m_missing && !line.empty() && line.front() == 'P') {
                ReadBodyBlock(line, system, lastIndex);
                NextRequired(line, "the next system or body line");
            }
            bodiesBefore = system.bodies.size();
            // A guess well above the count would hold memory for nothing.
            if (system.bodies.capacity() > bodiesBefore + bodiesBefore / 4)
                system.bodies.shrink_to_fit();
            system.Slim();
            sink.Append(std::move(system));
            if (m_missing) break;
        }
        if (!m_missing) ReportIgnoredTail();
    }
    template <class Sink>
    void Read(Sink& sink) {
        Read(sink, [] { return false; });
    }

private:
    void Problem(int line, std::string reason) { AddProblem(m_problems, line, std::move(reason)); }

    // Counts `bytes` of records against what the file's size allows; false when over.
    bool Afford(std::uintmax_t bytes) {
        const std::uintmax_t allowed =
            kRecordBytesPerFileByte * m_lines.SizeBytes() + kRecordBytesForAnyFile;
        if (m_recordBytes + bytes > allowed) return false;
        m_recordBytes += bytes;
        return true;
    }

    // Reads the next line; at the end of the text it is empty, and the first such miss inside
    // a block is reported.
    void NextRequired(std::string_view& line, const char* what, bool insideBlock = false) {
        if (m_lines.Next(line)) return;
        if (insideBlock && !m_missing)
            Problem(m_lines.LineNumber() + 1,
                    std::string("the file ends where ") + what + " should be");
        m_missing = true;
    }

    // Reads the fields of `table` from `line`, numbered `number`, starting at byte `start`.
    // Past the file's end, which was reported once, the fields of the lines it lacks take the
    // values of an ended line without a report each.
    template <class Table>
    void ReadFields(std::string_view line, int number, Table table, std::size_t start = 0) {
        std::vector<FileProblem> pastTheEnd;
        FieldCursor cursor(line, number, m_missing ? pastTheEnd : m_problems, start);
        FieldReader fields(cursor);
        table(fields);
    }
    template <class Table>
    void ReadFields(std::string_view line, Table table, std::size_t start = 0) {
        ReadFields(line, m_lines.LineNumber(), table, start);
    }

    void ReadSystemHead(std::string_view line, CStarSystem& system) {
        if (line.size() < 2 || line.substr(0, 2) != "S/")
            Problem(m_lines.LineNumber(), "a system line should begin with \"S/\"");
        ReadFields(line, [&](auto& f) { StarFields(system.stars[0], f); }, 2);

        NextRequired(line, "the system description", true);
        system.stars[0].description = std::string(line);
        for (int k = 1; k <= 2; ++k) {
            NextRequired(line, "a companion star line", true);
            CStar star;
            ReadFields(line, [&](auto& f) { StarFields(star, f); });
            // An absent companion is type 0; neutron stars and black holes need no class.
            if (star.spectralClass == kNoSpectralClass && star.stellarType < kNeutron)
                star.stellarType = kNoSun;
            system.stars.SetCompanion(k, std::move(star));
        }
    }

    // The body at index k, or null (with the problem reported) when the block is to be read
    // and dropped. Bodies missing below k are added as empty records; a k below the last index
    // read cuts the bodies after it, which is reported, since those bodies are then lost.
    CPlanet* BodyAt(std::string_view indexText, CStarSystem& system, int& lastIndex) {
        const int line = m_lines.LineNumber();
        bool whole = false;
        const int k = ParseInteger(indexText, &whole);
        if (!whole || k < 0 || k > kMaxBodyIndex) {
            Problem(line, "the body index \"" + std::string(indexText.substr(0, 20)) +
                              "\" is not between 0 and " + std::to_string(kMaxBodyIndex));
            return nullptr;
        }
        if (k < kConstructSlots) return &system.bodies[k];
        const auto size = static_cast<int>(system.bodies.size());
        if (k + 1 > size) {
            if (!Afford(std::uintmax_t(k + 1 - size) * sizeof(CPlanet))) {
                Problem(line, "the body index " + std::to_string(k) + " would add " +
                                  std::to_string(k - size) +
                                  " empty bodies, more than the file's size can hold; the "
                                  "body is skipped");
                return nullptr;
            }
        } else if (k < lastIndex) {
            Problem(line, "body " + std::to_string(k) + " follows body " +
                              std::to_string(lastIndex) + ": the bodies after " +
                              std::to_string(k) + " are lost");
        } else if (k == lastIndex) {
            Problem(line, "body " + std::to_string(k) + " is given twice: the earlier one is lost");
        }
        system.bodies.resize(k + 1);
        lastIndex = k;
        return &system.bodies[k];
    }

    void ReadBodyBlock(std::string_view line, CStarSystem& system, int& lastIndex) {
        const std::size_t slash = line.find('/');
        const std::string_view indexText =
            line.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
        CPlanet scratch;
        CPlanet* body = BodyAt(indexText, system, lastIndex);
        if (!body) body = &scratch;  // a refused block is read into scratch and dropped
        ReadFields(line, [&](auto& f) { BodyFields(*body, f); },
                   slash == std::string_view::npos ? line.size() : slash + 1);
        NextRequired(line, "the body notes", true);
        body->notes = std::string(line);
        ReadBlock<CAtmosphere>(body->atmosphere, m_atmosphere);
        ReadBlock<CBiosphere>(body->biosphere, m_biosphere);
        NextRequired(line, "the climate line", true);
        ReadFields(line, [&](auto& f) { ClimateFields(*body, f); });
        ReadBlock<CCivilization>(body->civilization, m_civilization);
    }

    // Whether reading since `problemsBefore` problems found none (and could have told them).
    bool ReadCleanly(std::size_t problemsBefore) const {
        return m_problems.size() == problemsBefore && problemsBefore < kMaxProblems;
    }

    static constexpr int kMaxBlockLines = 4;

    // Takes a block's lines as they come, copied, since the reader's buffer moves on; stops at
    // the end of the file.
    struct BlockGatherer {
        explicit BlockGatherer(MapReader& r) : reader(r) {}
        template <class Table>
        void Fields(const char*, Table) {
            Take();
        }
        void WholeLine(const char*, const std::string&) { Take(); }
        void Take() {
            std::string_view line;
            if (!whole || !reader.m_lines.Next(line)) {
                whole = false;
                return;
            }
            reader.m_blockText.append(line).append("\r\n");
            ends[got] = reader.m_blockText.size() - 2;
            numbers[got++] = reader.m_lines.LineNumber();
        }
        MapReader& reader;
        std::size_t ends[kMaxBlockLines];
        int numbers[kMaxBlockLines];
        int got = 0;
        bool whole = true;  // every line of the block was there
    };

    // Reads the gathered lines into the block's fields, then any lines the file lacks, which
    // are reported.
    struct BlockParser {
        template <class Table>
        void Fields(const char* what, Table table) {
            const std::string_view line = Line(what);
            reader.ReadFields(line, number, table);
        }
        void WholeLine(const char* what, std::string& text) { text = std::string(Line(what)); }
        std::string_view Line(const char* what) {
            std::string_view line;
            number = reader.m_lines.LineNumber();
            if (k < gathered.got) {
                const std::size_t start = k == 0 ? 0 : gathered.ends[k - 1] + 2;
                line = std::string_view(reader.m_blockText).substr(start, gathered.ends[k] - start);
                number = gathered.numbers[k];
            } else {
                reader.NextRequired(line, what, true);
            }
            ++k;
            return line;
        }
        MapReader& reader;
        const BlockGatherer& gathered;
        int k = 0;
        int number = 0;
    };

    // Reads a block that most bodies hold at its defaults or repeat from the body before:
    // those lines are recognised by their text and not parsed. A block read with problems is
    // never shared, so that each of its copies is reported.
    template <class T, class Stored>
    void ReadBlock(Stored& stored, LinesMemo<Stored>& memo) {
        static const T kDefaults{};  // the gathering walk only counts the block's lines
        m_blockText.clear();
        BlockGatherer gathered(*this);
        BlockLines<T>::Walk(kDefaults, gathered);
        if (gathered.whole && memo.Recall(m_blockText, stored)) return;
        T value;
        const std::size_t problemsBefore = m_problems.size();
        BlockParser parser{*this, gathered};
        BlockLines<T>::Walk(value, parser);
        StoreBlock(std::move(value), stored);
        memo.Remember(m_blockText, stored, gathered.whole && ReadCleanly(problemsBefore));
    }

    // An empty line where a system should begin ends the map; say so when more follows.
    void ReportIgnoredTail() {
        const int emptyLine = m_lines.LineNumber();
        std::string_view line;
        while (m_lines.Next(line)) {
            if (!line.empty()) {
                Problem(emptyLine,
                        "an empty line ends the map here; the lines after it are not read");
                return;
            }
        }
    }

    Lines& m_lines;
    std::vector<FileProblem>& m_problems;
    bool m_missing = false;
    std::uintmax_t m_recordBytes = 0;
    std::string m_blockText;
    LinesMemo<CAtmosphere> m_atmosphere{DefaultBlockText<CAtmosphere>()};
    LinesMemo<Sparse<CBiosphere>> m_biosphere{DefaultBlockText<CBiosphere>()};
    LinesMemo<Sparse<CCivilization>> m_civilization{DefaultBlockText<CCivilization>()};
};

// Reads a routes file's lines, one route each.
template <class Lines>
std::vector<CRoute> ReadRouteLines(Lines& lines, std::vector<FileProblem>& problems) {
    std::vector<CRoute> routes;
    std::string_view line;
    int emptyLine = 0;  // an empty line counts as a problem only when a route follows it
    while (lines.Next(line)) {
        if (line.empty()) {
            if (!emptyLine) emptyLine = lines.LineNumber();
            continue;
        }
        if (emptyLine) AddProblem(problems, emptyLine, "an empty line was skipped");
        emptyLine = 0;
        FieldCursor cursor(line, lines.LineNumber(), problems);
        FieldReader fields(cursor);
        CRoute& r = routes.emplace_back();
        RouteFields(r, fields);
        // The colour is the one digit after the last '/'.
        const std::size_t last = line.rfind('/');
        const char digit =
            last != std::string_view::npos && last + 1 < line.size() ? line[last + 1] : '\0';
        if (digit >= '0' && digit <= '3') {
            r.color = digit - '0';
        } else {
            AddProblem(problems, lines.LineNumber(), "the route's colour is not 0 to 3; read as 0");
        }
    }
    return routes;
}

}  // namespace orvane
