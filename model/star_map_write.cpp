#include <array>
#include <bit>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "model/star_map_file.h"
#include "model/star_map_lines.h"
#include "model/text_fields.h"

namespace orvane {

namespace {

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

void WriteClimate(LineWriter& w, const CPlanet& b) {
    w.Real(b.climateAverage)
        .Real(b.climateMax)
        .Real(b.climateMin)
        .Real(b.standingWater)
        .Real(b.waterVapor)
        .EndLine();
}

// A construct slot is stored only when its star has a construct; slot 0 of an outstation is
// the station and is always stored.
bool IsBodyWritten(const CStarSystem& system, int k) {
    if (k >= kConstructSlots) return true;
    return system.stars[k].HasConstruct() || (k == 0 && system.IsOutstation());
}

}  // namespace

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
