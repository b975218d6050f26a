#include <array>
#include <bit>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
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

// Formats systems one after another; a block's lines are formatted once for a run of bodies
// that share it.
class SystemFormatter {
public:
    void Append(std::string& out, const CStarSystem& system) {
        LineWriter w(out);
        w.Raw("S/");
        WriteStarFields(w, system.stars[0]);
        w.WholeLine(system.stars[0].description).EndLine();
        WriteStarFields(w, system.stars[1]);
        WriteStarFields(w, system.stars[2]);
        for (int k = 0; k < static_cast<int>(system.bodies.size()); ++k) {
            if (!IsBodyWritten(system, k)) continue;
            const CPlanet& body = system.bodies[k];
            WriteBodyLines(w, k, body);
            m_atmospheres.Append(
                out, std::bit_cast<AtmosphereBits>(body.atmosphere),
                [&](LineWriter& lines) { WriteAtmosphere(lines, body.atmosphere); });
            m_biospheres.Append(out, &*body.biosphere,
                                [&](LineWriter& lines) { WriteBiosphere(lines, *body.biosphere); });
            WriteClimate(w, body);
            m_civilizations.Append(out, &*body.civilization, [&](LineWriter& lines) {
                WriteCivilization(lines, *body.civilization);
            });
        }
    }

private:
    WrittenLines<AtmosphereBits> m_atmospheres;
    WrittenLines<const CBiosphere*> m_biospheres;
    WrittenLines<const CCivilization*> m_civilizations;
};

// A save is made and written in pieces of some 256 KiB of text, and tells its progress after
// each. The pieces are cut before the text is made, by what a system's star lines and a body's
// lines take on average.
struct SavePieces {
    explicit SavePieces(const std::vector<CStarSystem>& systems) : systems(systems) {
        constexpr std::size_t kPieceBytes = 256 * 1024, kSystemBytes = 400, kBodyBytes = 400;
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < systems.size(); ++i) {
            bytes += kSystemBytes + kBodyBytes * systems[i].bodies.size();
            if (bytes < kPieceBytes) continue;
            ends.push_back(i + 1);
            bytes = 0;
        }
        if (ends.empty() || ends.back() != systems.size()) ends.push_back(systems.size());
    }

    // Replaces `out` with the text of piece k.
    void Format(std::size_t k, SystemFormatter& formatter, std::string& out) const {
        out.clear();
        for (std::size_t i = k == 0 ? 0 : ends[k - 1]; i < ends[k]; ++i)
            formatter.Append(out, systems[i]);
    }

    const std::vector<CStarSystem>& systems;
    std::vector<std::size_t> ends;  // ends[k]: the system after the last of piece k
};

// Appends the pieces of a file on a thread of its own, so that the next piece is made while the
// last one is written: the disk's share of a save then costs little more than the wait for it.
// Pieces are numbered from 0 and written in that order, whichever thread makes them. At most
// two pieces are held besides those being made.
class BackgroundAppender {
public:
    explicit BackgroundAppender(AtomicFile& file)
        : m_file(file), m_thread([this] { WritePieces(); }) {}
    ~BackgroundAppender() { Stop(); }
    BackgroundAppender(const BackgroundAppender&) = delete;
    BackgroundAppender& operator=(const BackgroundAppender&) = delete;

    // Takes piece number `index` to be written, once the pieces before it are taken, and leaves
    // an empty buffer in its place; false once a write has failed or the save is abandoned.
    bool Hand(std::string& piece, std::size_t index) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return (!m_pending && m_handed == index) || Stopped(); });
        if (Stopped()) return false;
        m_piece.swap(piece);
        m_pending = true;
        ++m_handed;
        m_changed.notify_all();
        return true;
    }

    // No more pieces are taken: a thread waiting to hand one is told so.
    void Abandon() {
        {
            std::lock_guard lock(m_mutex);
            m_abandoned = true;
        }
        m_changed.notify_all();
    }

    // Waits until every piece handed is written; the first failure, if any. What the writing
    // thread threw (memory running out) is thrown here, as if the caller had written.
    FileResult Finish() {
        Stop();
        if (m_thrown) std::rethrow_exception(m_thrown);
        return m_result;
    }

private:
    bool Stopped() const { return !m_result.ok || m_thrown || m_abandoned; }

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
    std::size_t m_handed = 0;  // pieces handed so far
    bool m_abandoned = false;
    bool m_finishing = false;
    FileResult m_result;
    std::exception_ptr m_thrown;
    std::thread m_thread;  // last, so that it starts once the rest is made
};

// Makes every other piece of a save on a thread of its own, from piece 1 on, handing each in
// its turn, while the caller makes the others.
class HelpingFormatter {
public:
    HelpingFormatter(const SavePieces& pieces, BackgroundAppender& appender)
        : m_pieces(pieces), m_appender(appender), m_thread([this] { Run(); }) {}
    // A save that stops early abandons the appender first, so that the thread is not left
    // waiting for its turn.
    ~HelpingFormatter() {
        if (!m_thread.joinable()) return;
        m_appender.Abandon();
        m_thread.join();
    }
    HelpingFormatter(const HelpingFormatter&) = delete;
    HelpingFormatter& operator=(const HelpingFormatter&) = delete;

    // Waits until the thread's pieces are handed; what it threw (memory running out) is
    // thrown here.
    void Finish() {
        m_thread.join();
        if (m_thrown) std::rethrow_exception(m_thrown);
    }

private:
    void Run() {
        try {
            SystemFormatter formatter;
            std::string piece;
            for (std::size_t k = 1; k < m_pieces.ends.size(); k += 2) {
                m_pieces.Format(k, formatter, piece);
                if (!m_appender.Hand(piece, k)) return;
            }
        } catch (...) {
            m_thrown = std::current_exception();
            m_appender.Abandon();
        }
    }

    const SavePieces& m_pieces;
    BackgroundAppender& m_appender;
    std::exception_ptr m_thrown;
    std::thread m_thread;  // last, so that it starts once the rest is made
};

// A helper for a save of more than one piece, when the machine has a second core; null
// otherwise.
std::unique_ptr<HelpingFormatter> StartHelpingFormatter(const SavePieces& pieces,
                                                        BackgroundAppender& appender) {
    if (pieces.ends.size() < 2 || std::thread::hardware_concurrency() < 2) return nullptr;
    try {
        return std::make_unique<HelpingFormatter>(pieces, appender);
    } catch (const std::system_error&) {
        return nullptr;  // no thread to be had: the caller makes every piece
    }
}

}  // namespace

std::string FormatStarMap(const std::vector<CStarSystem>& systems) {
    std::string out;
    SystemFormatter formatter;
    for (const CStarSystem& system : systems) formatter.Append(out, system);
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
        const SavePieces pieces(doc.systems);
        const std::uint64_t systems = doc.systems.size();
        BackgroundAppender appender(file);
        const std::unique_ptr<HelpingFormatter> helper = StartHelpingFormatter(pieces, appender);
        SystemFormatter formatter;
        std::string piece;
        std::uint64_t told = 0;  // systems written, as last told
        const auto tell = [&](std::uint64_t written) {
            told = written;
            return !progress || progress(written, systems);
        };
        bool cancelled = false;
        for (std::size_t k = 0; k < pieces.ends.size() && !cancelled; k += helper ? 2 : 1) {
            pieces.Format(k, formatter, piece);
            if (!appender.Hand(piece, k)) break;
            cancelled = !tell(pieces.ends[k]);
        }
        if (cancelled) appender.Abandon();
        if (helper) helper->Finish();
        result = appender.Finish();
        if (!cancelled && result.ok && told != systems) cancelled = !tell(systems);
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
