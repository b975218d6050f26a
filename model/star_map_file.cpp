#include "model/star_map_file.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "model/star_map_lines.h"
#include "model/text_fields.h"

namespace orvane {

namespace {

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

// Systems in the order they were read, each with its bodies sorted, to be placed later.
struct ArrivedSystems {
    void Append(CStarSystem&& system) {
        SortBodies(system);
        systems.push_back(std::move(system));
    }
    std::vector<CStarSystem> systems;
};

// Hands out a file's lines until `stop` is set, keeping `bytesRead` up to date for a reader on
// another thread.
class StoppableLines {
public:
    StoppableLines(FileLineReader& lines, const std::atomic<bool>& stop,
                   std::atomic<std::uintmax_t>& bytesRead)
        : m_lines(lines), m_stop(stop), m_bytesRead(bytesRead) {}

    bool Next(std::string_view& line) {
        if (m_stop.load(std::memory_order_relaxed) || !m_lines.Next(line)) {
            line = {};
            return false;
        }
        m_bytesRead.store(m_lines.BytesRead(), std::memory_order_relaxed);
        return true;
    }
    int LineNumber() const { return m_lines.LineNumber(); }
    std::uintmax_t SizeBytes() const { return m_lines.SizeBytes(); }

private:
    FileLineReader& m_lines;
    const std::atomic<bool>& m_stop;
    std::atomic<std::uintmax_t>& m_bytesRead;
};

// The later piece of a map read in two, read on a thread of its own: from the first line that
// begins with "S/" after the middle of the file, to the end. That line may be a description or
// notes line rather than a system line, which only the reader of the first piece can tell: it
// takes this piece when it comes to that line where a system line is due, and drops it when it
// passes it elsewhere. Each piece's records cost memory in proportion to its own bytes.
class LaterPiece {
public:
    static constexpr std::uintmax_t kNoPiece = UINTMAX_MAX;

    LaterPiece(std::filesystem::path path, std::uintmax_t fileSize)
        : m_path(std::move(path)), m_middle(fileSize / 2), m_thread([this] { Run(); }) {}
    ~LaterPiece() { Drop(); }
    LaterPiece(const LaterPiece&) = delete;
    LaterPiece& operator=(const LaterPiece&) = delete;

    // Where the piece begins, or kNoPiece when there is no such line; waits until it is known,
    // which takes the thread little more than a system's lines.
    std::uintmax_t WaitForStart() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started || m_read; });
        return m_started ? m_start : kNoPiece;
    }
    std::uintmax_t BytesRead() const { return m_bytesRead.load(std::memory_order_relaxed); }

    // Stops reading and waits for the thread; what it read is not to be used.
    void Drop() {
        m_stop = true;
        Join();
    }

    // Waits until the piece is read, asking `carryOn` every tenth of a second meanwhile; false
    // when it says to stop. What the thread threw (memory running out) is thrown here.
    template <class CarryOn>
    bool Finish(CarryOn carryOn) {
        std::unique_lock lock(m_mutex);
        while (
            !m_changed.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_read; })) {
            lock.unlock();
            if (!carryOn()) return false;
            lock.lock();
        }
        lock.unlock();
        Join();
        if (m_thrown) std::rethrow_exception(m_thrown);
        return true;
    }
    // What the piece holds, once Finish returned true: its systems in the order read, the
    // problems found (numbered from its first line, which is line 1), and a read error.
    std::vector<CStarSystem>& Systems() { return m_systems.systems; }
    std::vector<FileProblem>& Problems() { return m_problems; }
    int Error() const { return m_error; }

private:
    // The thread stays until the reader of the first piece takes or drops this one, so that
    // it is there to be seen as long as the piece is.
    void Run() {
        pthread_setname_np(pthread_self(), "orvane-load");  // as profilers and debuggers show it
        try {
            Read();
        } catch (...) {
            m_thrown = std::current_exception();
        }
        std::unique_lock lock(m_mutex);
        m_read = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }

    void Join() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    void Read() {
        FileResult opened;
        FileLineReader scan;
        if (!scan.Open(m_path, opened, m_middle)) return;
        std::string_view line;
        scan.Next(line);  // the rest of the line the middle falls in
        bool found = false;
        while (!found && !m_stop && scan.Next(line)) found = line.starts_with("S/");
        FileLineReader file;
        if (!found || !file.Open(m_path, opened, scan.LineOffset())) return;
        {
            std::lock_guard lock(m_mutex);
            m_start = scan.LineOffset();
            m_started = true;
        }
        m_changed.notify_all();
        StoppableLines lines(file, m_stop, m_bytesRead);
        MapReader<StoppableLines>(lines, m_problems).Read(m_systems);
        m_error = file.Error();
    }

    const std::filesystem::path m_path;
    const std::uintmax_t m_middle;
    std::atomic<std::uintmax_t> m_bytesRead{0};
    std::atomic<bool> m_stop{false};
    ArrivedSystems m_systems;
    std::vector<FileProblem> m_problems;
    int m_error = 0;
    std::exception_ptr m_thrown;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Guarded by m_mutex: where the piece begins, once found; whether the piece is read.
    std::uintmax_t m_start = 0;
    bool m_started = false;
    bool m_read = false;
    bool m_released = false;  // the thread may end
    std::thread m_thread;     // last, so that it starts once the rest is made
};

// The later piece of a map at `path`, being read, when the map is large enough to be read in
// two pieces and the machine can; null otherwise.
std::unique_ptr<LaterPiece> StartLaterPiece(const std::filesystem::path& path,
                                            std::uintmax_t fileSize) {
    if (fileSize < kTwoPieceLoadBytes || std::thread::hardware_concurrency() < 2) return nullptr;
    try {
        return std::make_unique<LaterPiece>(path, fileSize);
    } catch (const std::system_error&) {
        return nullptr;  // no thread to be had: the map is read in one piece
    }
}

// Hands out a file's lines, telling `progress` the bytes read of the file's size (with those
// of the later piece, if any) after each piece read; when it stops the read, the lines end
// there.
class ProgressLineReader {
public:
    ProgressLineReader(FileLineReader& lines, const FileProgress& progress, LaterPiece* later)
        : m_lines(lines), m_progress(progress), m_later(later) {
        if (m_later) m_laterStart = m_later->WaitForStart();
        if (m_laterStart == LaterPiece::kNoPiece) m_later = nullptr;
    }

    bool Next(std::string_view& line) {
        if (!m_cancelled && m_lines.Next(line)) {
            if (m_lines.BytesRead() == m_reported) return true;
            m_reported = m_lines.BytesRead();
            if (TellProgress()) return true;
        }
        line = {};
        return false;
    }
    int LineNumber() const { return m_lines.LineNumber(); }
    // The bytes these lines may cover: up to the later piece while it is to be taken.
    std::uintmax_t SizeBytes() const { return m_later ? m_laterStart : m_lines.SizeBytes(); }
    bool Cancelled() const { return m_cancelled; }

    // Tells the progress when it has moved on; false, and cancelled from then on, when it says
    // to stop. Bytes buffered beyond the later piece's start are that piece's to count.
    bool TellProgress() {
        if (!m_progress || m_cancelled) return !m_cancelled;
        const std::uintmax_t size = m_lines.SizeBytes();
        const std::uintmax_t read =
            m_later ? std::min(m_reported, m_laterStart) + m_later->BytesRead() : m_reported;
        if (read == m_told) return true;
        m_told = read;
        m_cancelled = !m_progress(std::min(read, size), size);
        return !m_cancelled;
    }

    // Whether the line last handed out, where a system line is due, begins the later piece:
    // this reader's lines end there. The piece is dropped once this reader is past its start.
    bool ReachedLaterPiece() {
        if (!m_later || m_lines.LineOffset() < m_laterStart) return false;
        if (m_lines.LineOffset() == m_laterStart) return m_reachedLater = true;
        m_later->Drop();
        m_later = nullptr;
        return false;
    }
    // The later piece, once reached.
    LaterPiece* ReachedPiece() const { return m_reachedLater ? m_later : nullptr; }

private:
    FileLineReader& m_lines;
    const FileProgress& m_progress;
    LaterPiece* m_later;
    std::uintmax_t m_laterStart = LaterPiece::kNoPiece;
    std::uintmax_t m_reported = 0;  // bytes read by this reader
    std::uintmax_t m_told = 0;      // bytes read, as last told
    bool m_cancelled = false;
    bool m_reachedLater = false;
};

}  // namespace

std::vector<CStarSystem> ParseStarMap(std::string_view text, std::vector<FileProblem>& problems) {
    LineReader lines(text);
    SystemPlacer placer;
    MapReader<LineReader>(lines, problems).Read(placer);
    return placer.Take();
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
        const std::unique_ptr<LaterPiece> later = StartLaterPiece(path, file.SizeBytes());
        ProgressLineReader lines(file, progress, later.get());
        SystemPlacer placer;
        MapReader<ProgressLineReader>(lines, result.problems).Read(placer, [&lines] {
            return lines.ReachedLaterPiece();
        });
        if (lines.Cancelled()) return FileResult::Cancelled();
        if (file.Error()) return FileResult::Failure(path, "read", std::strerror(file.Error()));
        if (LaterPiece* piece = lines.ReachedPiece()) {
            if (!piece->Finish([&lines] { return lines.TellProgress(); }))
                return FileResult::Cancelled();
            if (piece->Error())
                return FileResult::Failure(path, "read", std::strerror(piece->Error()));
            if (!lines.TellProgress()) return FileResult::Cancelled();
            const int linesBefore = lines.LineNumber() - 1;
            for (FileProblem& p : piece->Problems())
                AddProblem(result.problems, p.line + linesBefore, std::move(p.reason));
            placer.Reserve(piece->Systems().size());
            for (CStarSystem& system : piece->Systems()) placer.AppendSorted(std::move(system));
        }
        std::vector<CStarSystem> systems = placer.Take();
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

}  // namespace orvane
