#include "model/star_map_file.h"

#include <array>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include "model/text_fields.h"

namespace orvane {

namespace {

// ---- writing ----

void WriteStarFields(LineWriter& w, const CStar& s) {
    w.Text(s.constellation)
        .Text(s.controllingEntity)
        .Coordinate(s.x)
        .Coordinate(s.y)
        .Coordinate(s.z)
        .Bool(s.dysonSphereI)
        .Bool(s.dysonSphereII)
        .Real(s.distanceAU)
        .Real(s.mass)
        .Text(s.starName)
        .Bool(s.ring)
        .Real(s.rotationY)
        .Real(s.rotationZ)
        .Char(s.spectralClass)
        .Int(s.stellarType)
        .Text(s.systemName)
        .EndLine();
}

// The body line and the notes.
void WriteBodyLines(LineWriter& w, int index, const CPlanet& b) {
    w.Raw("P").Int(index);
    w.Real(b.dayLength)
        .Real(b.equatorialRadius)
        .Real(b.meanDensity)
        .Real(b.escapeVelocity)
        .Bool(b.highRadiation)
        .Bool(b.highTectonicActivity)
        .Bool(b.highVolcanicActivity)
        .Real(b.mass)
        .Bool(b.meteorStorms)
        .Int(b.isMoon)
        .Text(b.name)
        .Bool(b.noAxialTilt)
        .Real(b.orbitEccentricity)
        .Real(b.orbitRadius)
        .Bool(b.rings)
        .Real(b.orbitStartAngle)
        .Real(b.orbitInclination)
        .Real(b.orbitSpeed)
        .Real(b.surfaceGravity)
        .Text(b.type)
        .EndLine();
    w.WholeLine(b.notes).EndLine();
}

void WriteAtmosphere(LineWriter& w, const CAtmosphere& a) {
    w.Real(a.ammonia)
        .Real(a.carbonDioxide)
        .Real(a.chlorine)
        .Real(a.helium)
        .Real(a.hydrogen)
        .Real(a.methane)
        .Real(a.nitrogen)
        .Real(a.oxygen)
        .Bool(a.contaminants)
        .Bool(a.ozone)
        .Bool(a.permanentCloudCover)
        .Int(a.density)
        .Bool(a.toxicTraceMetals)
        .Bool(a.violentWinds)
        .EndLine();
}

void WriteClimate(LineWriter& w, const CPlanet& b) {
    w.Real(b.climateAverage)
        .Real(b.climateMax)
        .Real(b.climateMin)
        .Real(b.standingWater)
        .Real(b.waterVapor)
        .EndLine();
}

void WriteBiosphere(LineWriter& w, const CBiosphere& bio) {
    w.Bool(bio.present)
        .Bool(bio.advancedInvertebrates)
        .Bool(bio.advancedPlants)
        .Bool(bio.advancedVertebrates)
        .Bool(bio.biotoxins)
        .Bool(bio.simpleInvertebrates)
        .Bool(bio.simplePlants)
        .Bool(bio.simpleVertebrates)
        .Bool(bio.singleCelled)
        .Int(bio.wildlifeDanger)
        .Int(bio.reserved)
        .Text(bio.race1)
        .Text(bio.race2)
        .Text(bio.race3)
        .EndLine();
    w.WholeLine(bio.biologyNotes).EndLine();
}

void WriteCivilization(LineWriter& w, const CCivilization& c) {
    w.Bool(c.present)
        .Text(c.appearance)
        .Int(c.language)
        .Whole(c.age)
        .Text(c.founderRace)
        .Whole(c.lifeSpan)
        .Int(c.militaryStructure)
        .Text(c.name)
        .EndLine();
    w.WholeLine(c.shortHistory).EndLine();
    w.WholeLine(c.notes).EndLine();
    w.Int(c.politicalStructure)
        .Whole(c.populationPlanet)
        .Whole(c.populationSystem)
        .Text(c.racialOrigin)
        .Int(c.religion)
        .Int(c.socialStructure)
        .Int(c.techLevel)
        .Int(c.mentalCapacity)
        .Real(c.spaceTravelSpeed)
        .Int(c.values)
        .Int(c.xenoTolerance)
        .EndLine();
}

// A construct slot is stored only when its star has a construct; slot 0 of an outstation is
// the station and is always stored.
bool IsBodyWritten(const CStarSystem& system, int k) {
    if (k >= kConstructSlots) return true;
    return system.stars[k].HasConstruct() || (k == 0 && system.IsOutstation());
}

// ---- reading ----

void ReadStarFields(FieldCursor&& f, CStar& s) {
    s.constellation = f.Text("constellation");
    s.controllingEntity = f.Text("controllingEntity");
    s.x = f.Real("x");
    s.y = f.Real("y");
    s.z = f.Real("z");
    s.dysonSphereI = f.Bool("dysonSphereI");
    s.dysonSphereII = f.Bool("dysonSphereII");
    s.distanceAU = f.Real("distanceAU");
    s.mass = f.Real("mass");
    s.starName = f.Text("starName");
    s.ring = f.Bool("ring");
    s.rotationY = f.Real("rotationY");
    s.rotationZ = f.Real("rotationZ");
    s.spectralClass = f.Char("spectralClass", kNoSpectralClass);
    s.stellarType = f.Int("stellarType");
    s.systemName = f.Text("systemName");
}

void ReadBodyLine(FieldCursor&& f, CPlanet& b) {
    b.dayLength = f.Real("dayLength");
    b.equatorialRadius = f.Real("equatorialRadius");
    b.meanDensity = f.Real("meanDensity");
    b.escapeVelocity = f.Real("escapeVelocity");
    b.highRadiation = f.Bool("highRadiation");
    b.highTectonicActivity = f.Bool("highTectonicActivity");
    b.highVolcanicActivity = f.Bool("highVolcanicActivity");
    b.mass = f.Real("mass");
    b.meteorStorms = f.Bool("meteorStorms");
    b.isMoon = f.Int("isMoon");
    b.name = f.Text("name");
    b.noAxialTilt = f.Bool("noAxialTilt");
    b.orbitEccentricity = f.Real("orbitEccentricity");
    b.orbitRadius = f.Real("orbitRadius");
    b.rings = f.Bool("rings");
    b.orbitStartAngle = f.Real("orbitStartAngle");
    b.orbitInclination = f.Real("orbitInclination");
    b.orbitSpeed = f.Real("orbitSpeed");
    b.surfaceGravity = f.Real("surfaceGravity");
    b.type = f.Text("type");
}

void ReadAtmosphere(FieldCursor&& f, CAtmosphere& a) {
    a.ammonia = f.Real("ammonia");
    a.carbonDioxide = f.Real("carbonDioxide");
    a.chlorine = f.Real("chlorine");
    a.helium = f.Real("helium");
    a.hydrogen = f.Real("hydrogen");
    a.methane = f.Real("methane");
    a.nitrogen = f.Real("nitrogen");
    a.oxygen = f.Real("oxygen");
    a.contaminants = f.Bool("contaminants");
    a.ozone = f.Bool("ozone");
    a.permanentCloudCover = f.Bool("permanentCloudCover");
    a.density = f.Int("density");
    a.toxicTraceMetals = f.Bool("toxicTraceMetals");
    a.violentWinds = f.Bool("violentWinds");
}

void ReadBiosphere(FieldCursor&& f, CBiosphere& bio) {
    bio.present = f.Bool("present");
    bio.advancedInvertebrates = f.Bool("advancedInvertebrates");
    bio.advancedPlants = f.Bool("advancedPlants");
    bio.advancedVertebrates = f.Bool("advancedVertebrates");
    bio.biotoxins = f.Bool("biotoxins");
    bio.simpleInvertebrates = f.Bool("simpleInvertebrates");
    bio.simplePlants = f.Bool("simplePlants");
    bio.simpleVertebrates = f.Bool("simpleVertebrates");
    bio.singleCelled = f.Bool("singleCelled");
    bio.wildlifeDanger = f.Int("wildlifeDanger");
    bio.reserved = f.Int("reserved");
    bio.race1 = f.Text("race1");
    bio.race2 = f.Text("race2");
    bio.race3 = f.Text("race3");
}

void ReadClimate(FieldCursor&& f, CPlanet& b) {
    b.climateAverage = f.Real("climateAverage");
    b.climateMax = f.Real("climateMax");
    b.climateMin = f.Real("climateMin");
    b.standingWater = f.Real("standingWater");
    b.waterVapor = f.Real("waterVapor");
}

void ReadCivilization(FieldCursor&& f, CCivilization& c) {
    c.present = f.Bool("present");
    c.appearance = f.Text("appearance");
    c.language = f.Int("language");
    c.age = f.Number("age");
    c.founderRace = f.Text("founderRace");
    c.lifeSpan = f.Number("lifeSpan");
    c.militaryStructure = f.Int("militaryStructure");
    c.name = f.Text("name");
}

void ReadCivilizationNumbers(FieldCursor&& f, CCivilization& c) {
    c.politicalStructure = f.Int("politicalStructure");
    c.populationPlanet = f.Number("populationPlanet");
    c.populationSystem = f.Number("populationSystem");
    c.racialOrigin = f.Text("racialOrigin");
    c.religion = f.Int("religion");
    c.socialStructure = f.Int("socialStructure");
    c.techLevel = f.Int("techLevel");
    c.mentalCapacity = f.Int("mentalCapacity");
    c.spaceTravelSpeed = f.Real("spaceTravelSpeed");
    c.values = f.Int("values");
    c.xenoTolerance = f.Int("xenoTolerance");
}

// The biosphere's lines: the flags and races, then the biology notes.
void ReadBiosphereLine(int k, FieldCursor&& f, std::string_view line, CBiosphere& bio) {
    if (k == 0)
        ReadBiosphere(std::move(f), bio);
    else
        bio.biologyNotes = std::string(line);
}

// The civilization's lines: names and ages, the history, the notes, then the numbers.
void ReadCivilizationLine(int k, FieldCursor&& f, std::string_view line, CCivilization& c) {
    switch (k) {
        case 0:
            ReadCivilization(std::move(f), c);
            break;
        case 1:
            c.shortHistory = std::string(line);
            break;
        case 2:
            c.notes = std::string(line);
            break;
        default:
            ReadCivilizationNumbers(std::move(f), c);
            break;
    }
}

// A -0 reads equal to 0 but is written back as "-0": such a block is kept, not dropped.
bool HasNegativeZero(const CBiosphere&) { return false; }
bool HasNegativeZero(const CCivilization& c) {
    return std::signbit(c.populationPlanet) || std::signbit(c.populationSystem) ||
           std::signbit(c.age) || std::signbit(c.lifeSpan) || std::signbit(c.spaceTravelSpeed);
}

// What a block's lines look like when it holds only defaults.
template <class T, class Write>
std::string DefaultBlockText(Write write) {
    std::string text;
    LineWriter w(text);
    write(w, T{});
    return text;
}

std::string WithoutLineEnd(std::string line) {
    line.resize(line.size() - 2);
    return line;
}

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

constexpr std::uintmax_t kSystemRecordBytes =
    sizeof(CStarSystem) + kConstructSlots * sizeof(CPlanet);

// Reads the star map's lines, reporting a line that the layout needs but the file lacks.
// `Lines` hands out lines (LineReader for a text, FileLineReader for a file); the records it
// builds may cost memory only in proportion to the size of what it reads.
template <class Lines>
class MapReader {
public:
    MapReader(Lines& lines, std::vector<FileProblem>& problems)
        : m_lines(lines), m_problems(problems) {}

    std::vector<CStarSystem> Read() {
        SystemPlacer placer;
        std::size_t bodiesBefore = 0;
        std::string_view line;
        m_lines.Next(line);
        while (!line.empty()) {
            if (!Afford(kSystemRecordBytes)) {
                Problem(m_lines.LineNumber(),
                        "the file asks for more systems than its size can hold; the rest of it "
                        "is not read");
                return placer.Take();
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
            placer.Append(std::move(system));
            if (m_missing) break;
        }
        if (!m_missing) ReportIgnoredTail();
        return placer.Take();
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

    FieldCursor Fields(std::string_view line, std::size_t start = 0) {
        return FieldCursor(line, m_lines.LineNumber(), m_problems, start);
    }

    void ReadSystemHead(std::string_view line, CStarSystem& system) {
        if (line.size() < 2 || line.substr(0, 2) != "S/")
            Problem(m_lines.LineNumber(), "a system line should begin with \"S/\"");
        ReadStarFields(Fields(line, 2), system.stars[0]);

        NextRequired(line, "the system description", true);
        system.stars[0].description = std::string(line);
        for (int k = 1; k <= 2; ++k) {
            NextRequired(line, "a companion star line", true);
            CStar& star = system.stars[k];
            ReadStarFields(Fields(line), star);
            // An absent companion is type 0; neutron stars and black holes need no class.
            if (star.spectralClass == kNoSpectralClass && star.stellarType < kNeutron)
                star.stellarType = kNoSun;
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
        body->orbitAngle = 0;
        ReadBodyLine(Fields(line, slash == std::string_view::npos ? line.size() : slash + 1),
                     *body);
        NextRequired(line, "the body notes", true);
        body->notes = std::string(line);
        NextRequired(line, "the atmosphere line", true);
        ReadAtmosphereLine(line, body->atmosphere);
        static constexpr const char* kBiosphereLines[] = {"the biosphere line",
                                                          "the biology notes"};
        ReadBlock(body->biosphere, m_biosphere, kBiosphereLines, ReadBiosphereLine);
        NextRequired(line, "the climate line", true);
        ReadClimate(Fields(line), *body);
        static constexpr const char* kCivilizationLines[] = {
            "the civilization line", "the civilization history", "the civilization notes",
            "the civilization numbers line"};
        ReadBlock(body->civilization, m_civilization, kCivilizationLines, ReadCivilizationLine);
    }

    // Most bodies have no atmosphere (every field 0), and many have the one of the body before:
    // such lines are recognised by their text and not parsed.
    void ReadAtmosphereLine(std::string_view line, CAtmosphere& atmosphere) {
        if (m_atmosphere.Recall(line, atmosphere)) return;
        const std::size_t problemsBefore = m_problems.size();
        ReadAtmosphere(Fields(line), atmosphere);
        m_atmosphere.Remember(line, atmosphere, ReadCleanly(problemsBefore));
    }

    // Whether reading since `problemsBefore` problems found none (and could have told them).
    bool ReadCleanly(std::size_t problemsBefore) const {
        return m_problems.size() == problemsBefore && problemsBefore < kMaxProblems;
    }

    // Reads the N lines of a block that most bodies hold at its defaults or repeat from the
    // body before: those are recognised by their text and not parsed. The lines are copied as
    // they come, since the reader's buffer moves on. A block read with problems is never
    // shared, so that each of its copies is reported.
    template <class T, int N, class ParseLine>
    void ReadBlock(Sparse<T>& block, LinesMemo<Sparse<T>>& memo, const char* const (&what)[N],
                   ParseLine parseLine) {
        std::size_t ends[N];
        int numbers[N];
        int got = 0;
        m_blockText.clear();
        std::string_view line;
        while (got < N && m_lines.Next(line)) {
            m_blockText.append(line).append("\r\n");
            ends[got] = m_blockText.size() - 2;
            numbers[got++] = m_lines.LineNumber();
        }
        if (got == N && memo.Recall(m_blockText, block)) return;
        T value;
        const std::size_t problemsBefore = m_problems.size();
        for (int k = 0; k < N; ++k) {
            int number = m_lines.LineNumber();
            if (k < got) {
                const std::size_t start = k == 0 ? 0 : ends[k - 1] + 2;
                line = std::string_view(m_blockText).substr(start, ends[k] - start);
                number = numbers[k];
            } else {
                NextRequired(line, what[k], true);
            }
            parseLine(k, FieldCursor(line, number, m_problems), line, value);
        }
        if (value == T{} && !HasNegativeZero(value))
            block = Sparse<T>();
        else
            block.Hold(std::move(value));
        memo.Remember(m_blockText, block, got == N && ReadCleanly(problemsBefore));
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
    LinesMemo<CAtmosphere> m_atmosphere{
        WithoutLineEnd(DefaultBlockText<CAtmosphere>(WriteAtmosphere))};
    LinesMemo<Sparse<CBiosphere>> m_biosphere{DefaultBlockText<CBiosphere>(WriteBiosphere)};
    LinesMemo<Sparse<CCivilization>> m_civilization{
        DefaultBlockText<CCivilization>(WriteCivilization)};
};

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
        FieldCursor f(line, lines.LineNumber(), problems);
        CRoute& r = routes.emplace_back();
        r.name = f.Text("name");
        r.fromX = f.Real("fromX");
        r.fromY = f.Real("fromY");
        r.fromZ = f.Real("fromZ");
        r.toX = f.Real("toX");
        r.toY = f.Real("toY");
        r.toZ = f.Real("toZ");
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

// Loads go through here: when memory runs out while the records are built, the load fails
// with a message and the caller's document is left as it was.
template <class Load>
FileResult LoadOrFail(const std::filesystem::path& path, Load&& load) {
    try {
        return load();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return FileResult::Failure(path, "open", "there is not enough memory for this map");
}

}  // namespace

namespace {

// The text that lines were last written as, for the next body whose lines are the same: most
// bodies share the civilization and biosphere block of another (absent, or repeated from the
// body before) and have no atmosphere or the one of the body before, so each is formatted once.
// The lines are known by a key: the shared block, or the bits of the value. The two latest are
// kept, for maps where bodies with and without a block alternate.
template <class Key>
class WrittenLines {
public:
    template <class Write>
    void Append(std::string& out, const Key& key, Write write) {
        for (int k = 0; k < 2; ++k) {
            if (m_known[k] && m_keys[k] == key) {
                out.append(m_texts[k]);
                return;
            }
        }
        const std::size_t start = out.size();
        LineWriter w(out);
        write(w);
        m_keys[m_next] = key;
        m_known[m_next] = true;
        m_texts[m_next].assign(out, start);
        m_next ^= 1;
    }

private:
    Key m_keys[2]{};
    bool m_known[2] = {};
    std::string m_texts[2];
    int m_next = 0;
};

// An atmosphere by its bits, so that a -0 is not taken for a 0.
using AtmosphereBits = std::array<unsigned char, sizeof(CAtmosphere)>;
static_assert(sizeof(CAtmosphere) == 8 * sizeof(float) + 6 * sizeof(int),
              "an atmosphere's bits must hold no padding");

// A save writes the text in pieces of about this size as it is made, and tells its progress
// after each.
constexpr std::size_t kPieceBytes = 256 * 1024;

// Formats the systems into `out`, calling `flush` with the systems formatted so far whenever
// `out` holds `piece` bytes, and at the end; `flush` empties `out`, or returns false to stop.
template <class Flush>
bool FormatSystems(const std::vector<CStarSystem>& systems, std::string& out, std::size_t piece,
                   Flush&& flush) {
    LineWriter w(out);
    WrittenLines<AtmosphereBits> atmospheres;
    WrittenLines<const CBiosphere*> biospheres;
    WrittenLines<const CCivilization*> civilizations;
    std::uint64_t formatted = 0;
    for (const CStarSystem& system : systems) {
        w.Raw("S/");
        WriteStarFields(w, system.stars[0]);
        w.WholeLine(system.stars[0].description).EndLine();
        WriteStarFields(w, system.stars[1]);
        WriteStarFields(w, system.stars[2]);
        for (int k = 0; k < static_cast<int>(system.bodies.size()); ++k) {
            if (!IsBodyWritten(system, k)) continue;
            const CPlanet& body = system.bodies[k];
            WriteBodyLines(w, k, body);
            atmospheres.Append(out, std::bit_cast<AtmosphereBits>(body.atmosphere),
                               [&](LineWriter& lines) { WriteAtmosphere(lines, body.atmosphere); });
            biospheres.Append(out, &*body.biosphere,
                              [&](LineWriter& lines) { WriteBiosphere(lines, *body.biosphere); });
            WriteClimate(w, body);
            civilizations.Append(out, &*body.civilization, [&](LineWriter& lines) {
                WriteCivilization(lines, *body.civilization);
            });
        }
        ++formatted;
        if (out.size() >= piece && !flush(formatted)) return false;
    }
    return flush(formatted);
}

// Appends the pieces of a file on a thread of its own, so that the next piece is made while the
// last one is written: the disk's share of a save then costs little more than the wait for it.
// At most two pieces are held besides the one being made.
class BackgroundAppender {
public:
    explicit BackgroundAppender(AtomicFile& file)
        : m_file(file), m_thread([this] { WritePieces(); }) {}
    ~BackgroundAppender() { Stop(); }
    BackgroundAppender(const BackgroundAppender&) = delete;
    BackgroundAppender& operator=(const BackgroundAppender&) = delete;

    // Takes `piece` to be written and leaves an empty buffer in its place; false once a write
    // has failed.
    bool Hand(std::string& piece) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_pending || Failed(); });
        if (Failed()) return false;
        m_piece.swap(piece);
        m_pending = true;
        m_changed.notify_all();
        return true;
    }

    // Waits until every piece handed is written; the first failure, if any. What the writing
    // thread threw (memory running out) is thrown here, as if the caller had written.
    FileResult Finish() {
        Stop();
        if (m_thrown) std::rethrow_exception(m_thrown);
        return m_result;
    }

private:
    bool Failed() const { return !m_result.ok || m_thrown; }

    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_finishing = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    void WritePieces() {
        std::string piece;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_pending || m_finishing; });
                if (!m_pending) return;
                piece.swap(m_piece);
                m_pending = false;
            }
            m_changed.notify_all();
            FileResult written;
            std::exception_ptr thrown;
            try {
                written = m_file.Append(piece);
            } catch (...) {
                thrown = std::current_exception();
            }
            piece.clear();
            if (!written.ok || thrown) {
                std::lock_guard lock(m_mutex);
                m_result = std::move(written);
                m_thrown = thrown;
                m_changed.notify_all();
                return;
            }
        }
    }

    AtomicFile& m_file;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_piece;  // handed and not yet taken when m_pending
    bool m_pending = false;
    bool m_finishing = false;
    FileResult m_result;
    std::exception_ptr m_thrown;
    std::thread m_thread;  // last, so that it starts once the rest is made
};

// Hands out a file's lines, telling `progress` the bytes read of the file's size after each
// piece read; when it stops the read, the lines end there.
class ProgressLineReader {
public:
    ProgressLineReader(FileLineReader& lines, const FileProgress& progress)
        : m_lines(lines), m_progress(progress) {}

    bool Next(std::string_view& line) {
        if (!m_cancelled && m_lines.Next(line)) {
            if (!m_progress || m_lines.BytesRead() == m_reported) return true;
            m_reported = m_lines.BytesRead();
            if (m_progress(m_reported, m_lines.SizeBytes())) return true;
            m_cancelled = true;
        }
        line = {};
        return false;
    }
    int LineNumber() const { return m_lines.LineNumber(); }
    std::uintmax_t SizeBytes() const { return m_lines.SizeBytes(); }
    bool Cancelled() const { return m_cancelled; }

private:
    FileLineReader& m_lines;
    const FileProgress& m_progress;
    std::uintmax_t m_reported = 0;
    bool m_cancelled = false;
};

}  // namespace

std::string FormatStarMap(const std::vector<CStarSystem>& systems) {
    std::string out;
    FormatSystems(systems, out, SIZE_MAX, [](std::uint64_t) { return true; });
    return out;
}

std::string FormatRoutes(const std::vector<CRoute>& routes) {
    std::string out;
    LineWriter w(out);
    for (const CRoute& r : routes) {
        w.Text(r.name)
            .Coordinate(r.fromX)
            .Coordinate(r.fromY)
            .Coordinate(r.fromZ)
            .Coordinate(r.toX)
            .Coordinate(r.toY)
            .Coordinate(r.toZ)
            .BareInt(r.color)
            .EndLine();
    }
    return out;
}

std::vector<CStarSystem> ParseStarMap(std::string_view text, std::vector<FileProblem>& problems) {
    LineReader lines(text);
    return MapReader<LineReader>(lines, problems).Read();
}

std::vector<CRoute> ParseRoutes(std::string_view text, std::vector<FileProblem>& problems) {
    LineReader lines(text);
    return ReadRouteLines(lines, problems);
}

std::filesystem::path RoutesPathFor(const std::filesystem::path& mapPath) {
    const std::string name = mapPath.filename().string();
    const std::size_t dot = name.rfind('.');
    std::string routesName;
    if (dot == std::string::npos || name.compare(dot + 1, std::string::npos, "rts") == 0)
        routesName = name + ".rts";
    else
        routesName = name.substr(0, dot + 1) + "rts";
    return mapPath.parent_path() / routesName;
}

std::filesystem::path LegacyRoutesPathFor(const std::filesystem::path& mapPath) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(mapPath, ec);
    if (ec) full = mapPath;
    const std::string whole = full.lexically_normal().string();
    const std::size_t dot = whole.find('.');
    return dot == std::string::npos ? std::filesystem::path("rts")
                                    : std::filesystem::path(whole.substr(0, dot + 1) + "rts");
}

namespace {

// The routes beside the map, or where older versions kept them when there is no file beside
// it. A routes file that exists but cannot be read is a problem (line 0), not "no routes".
std::vector<CRoute> ReadRoutesOf(const std::filesystem::path& mapPath,
                                 std::vector<FileProblem>& problems) {
    std::error_code ec;
    std::filesystem::path routesPath = RoutesPathFor(mapPath);
    if (!std::filesystem::exists(routesPath, ec)) {
        routesPath = LegacyRoutesPathFor(mapPath);
        if (!std::filesystem::exists(routesPath, ec)) return {};
    }
    FileLineReader lines;
    FileResult opened;
    if (!lines.Open(routesPath, opened)) {
        AddProblem(problems, 0, opened.error + "; the map has no routes until it can be read");
        return {};
    }
    std::vector<FileProblem> routeProblems;
    std::vector<CRoute> routes = ReadRouteLines(lines, routeProblems);
    const std::string name = routesPath.filename().string();
    for (FileProblem& p : routeProblems)
        AddProblem(problems, p.line, name + ": " + std::move(p.reason));
    if (lines.Error())
        AddProblem(problems, lines.LineNumber(),
                   name + ": " + std::strerror(lines.Error()) +
                       "; the routes after this line are not read");
    return routes;
}

}  // namespace

FileResult ReadStarMap(CTeskDoc& doc, const std::filesystem::path& path,
                       const FileProgress& progress) {
    return LoadOrFail(path, [&] {
        FileLineReader file;
        FileResult result;
        if (!file.Open(path, result)) return result;
        ProgressLineReader lines(file, progress);
        std::vector<CStarSystem> systems =
            MapReader<ProgressLineReader>(lines, result.problems).Read();
        if (lines.Cancelled()) return FileResult::Cancelled();
        if (file.Error()) return FileResult::Failure(path, "read", std::strerror(file.Error()));
        std::vector<CRoute> routes = ReadRoutesOf(path, result.problems);
        doc.systems = std::move(systems);
        doc.routes = std::move(routes);
        return result;
    });
}

FileResult ReadRoutes(CTeskDoc& doc, const std::filesystem::path& mapPath) {
    return LoadOrFail(RoutesPathFor(mapPath), [&] {
        FileResult result;
        doc.routes = ReadRoutesOf(mapPath, result.problems);
        return result;
    });
}

FileResult WriteStarMap(const CTeskDoc& doc, const std::filesystem::path& path,
                        const FileProgress& progress) {
    AtomicFile file(path);
    FileResult result = file.Open();
    if (!result.ok) return result;
    {
        BackgroundAppender appender(file);
        std::string piece;
        piece.reserve(2 * kPieceBytes);
        bool cancelled = false;
        const auto flush = [&](std::uint64_t formatted) {
            if (!appender.Hand(piece)) return false;
            cancelled = progress && !progress(formatted, doc.systems.size());
            return !cancelled;
        };
        FormatSystems(doc.systems, piece, kPieceBytes, flush);
        result = appender.Finish();
        if (cancelled) return FileResult::Cancelled();
        if (!result.ok) return result;
    }
    result = file.Commit();
    if (!result.ok) return result;
    return WriteRoutes(doc, path);
}

FileResult WriteRoutes(const CTeskDoc& doc, const std::filesystem::path& mapPath) {
    const std::filesystem::path routesPath = RoutesPathFor(mapPath);
    if (doc.routes.empty()) {
        // A routes file this program cannot read was never shown, so it was never deleted.
        std::string unread;
        std::error_code ec;
        if (std::filesystem::exists(routesPath, ec) && !ReadWholeFile(routesPath, unread).ok)
            return {};
        std::filesystem::remove(routesPath, ec);
        if (ec) return FileResult::Failure(routesPath, "remove the old routes file", ec.message());
        return {};
    }
    return WriteFileAtomically(routesPath, FormatRoutes(doc.routes));
}

}  // namespace orvane
