/*
 * Keeps a recovery copy of the open map in a per-user folder, under a session id unique to this
 * program and this Autosave object. The constructor creates the folder and locks the session's
 * lock file, and without that lock SetInterval never starts the timer. Each Tick copies the
 * document into a worker thread that writes the map and its origin, and Finished reports a failure
 * back on this object's thread. Discard waits for a running write and then deletes the session's
 * files. FindOrphans collects other sessions' copies whose locks can be taken; Adopt renames one
 * to this session's names and Remove deletes it, and both release its lock.
 */
#include "app/autosave.h"

#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <system_error>

#include "model/territories.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSessionPrefix = "session-";
constexpr const char* kMapExtension = ".str";
constexpr const char* kOriginExtension = ".origin";
constexpr const char* kLockExtension = ".lock";

// Unique among running programs (the process id) and among sessions of one program.
std::string NewSessionId() {
    // The counter tells apart two sessions started in one millisecond: pid 4711 at 5000 ms gives
    // "session-4711-5000-1", then "session-4711-5000-2".
    static std::atomic<int> count{0};
    return kSessionPrefix + std::to_string(::getpid()) + "-" +
           std::to_string(QDateTime::currentMSecsSinceEpoch()) + "-" + std::to_string(++count);
}

fs::path OriginFileFor(const fs::path& mapFile) {
    fs::path origin = mapFile;
    // "session-4711-5000-1.str" becomes "session-4711-5000-1.origin", the file that holds the
    // user's own path for the map.
    return origin.replace_extension(kOriginExtension);
}

// The lock of another program's session, taken only when that program is gone. A lock of a
// running program never goes stale by age: it may run for days.
std::unique_ptr<QLockFile> TakeAbandonedLock(const fs::path& lockFile) {
    auto lock = std::make_unique<QLockFile>(QFile::decodeName(lockFile.c_str()));
    lock->setStaleLockTime(0);
    // A zero timeout returns at once; the lock fails while its owning program still runs.
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

}  // namespace

FileResult WriteRecoveryCopy(const CTeskDoc& doc, const fs::path& original,
                             const fs::path& mapFile) {
    FileResult result = WriteStarMap(doc, mapFile);
    // The origin file is written only after the map succeeded; the first failure is the result
    // returned.
    if (result.ok) result = WriteFileAtomically(OriginFileFor(mapFile), original.string());
    return result;
}

Autosave::Autosave(const CTeskDoc& doc, const fs::path& mapPath, fs::path folder,
                   std::function<void(const std::string&)> report, QObject* parent)
    : QObject(parent),
      m_doc(doc),
      m_mapPath(mapPath),
      m_folder(std::move(folder)),
      m_report(std::move(report)),
      m_id(NewSessionId()) {
    std::error_code ec;
    // A failure here is left to the lock below, which then cannot be created and turns autosave
    // off with a report.
    fs::create_directories(m_folder, ec);
    m_lock = std::make_unique<QLockFile>(QFile::decodeName(File(m_id, kLockExtension).c_str()));
    if (!m_lock->tryLock(0)) {
        m_report("Autosave is off: the recovery folder " + m_folder.string() + " cannot be used.");
        // Without a lock, SetInterval never starts the timer, so no recovery copy is written.
        m_lock.reset();
    }
    connect(&m_timer, &QTimer::timeout, this, &Autosave::Tick);
    connect(&m_write, &QFutureWatcher<FileResult>::finished, this, &Autosave::Finished);
}

Autosave::~Autosave() {
    m_timer.stop();
    Discard();
}

void Autosave::SetInterval(int seconds) {
    // A negative value counts as 0 and stops the timer; 300 seconds starts a 300000 ms timer.
    m_seconds = std::max(0, seconds);
    if (m_seconds > 0 && m_lock)
        m_timer.start(m_seconds * 1000);
    else
        m_timer.stop();
}

fs::path Autosave::File(const std::string& id, const char* extension) const {
    return m_folder / (id + extension);
}

void Autosave::Tick() {
    // A write still running on a slow disk is not queued behind, and a dialog may hold the map
    // half changed: the next tick catches up.
    if (!m_doc.IsModified() || m_write.isRunning() || QApplication::activeModalWidget()) return;
    // Set before the write starts, so that Discard also removes a copy whose write failed halfway.
    m_written = true;
    // The init-capture copies the document, so the worker writes a snapshot while the view keeps
    // editing its own map.
    m_write.setFuture(QtConcurrent::run([doc = m_doc, original = m_mapPath, file = MapFile()] {
        return WriteRecoveryCopy(doc, original, file);
    }));
}

void Autosave::Finished() {
    // The watcher's finished signal arrives on this object's thread, so m_report is never called
    // from the worker.
    const FileResult result = m_write.result();
    if (!result.ok) m_report("The map could not be saved for recovery: " + result.error);
}

void Autosave::Discard() {
    // Waiting first keeps a running write from creating files again after they have been removed.
    m_write.waitForFinished();
    if (!m_written) return;
    RemoveFiles(m_id);
    m_written = false;
}

// Errors are ignored: a routes or territories file that was never written is no fault.
void Autosave::RemoveFiles(const std::string& id) const {
    std::error_code ec;
    const fs::path map = File(id, kMapExtension);
    fs::remove(map, ec);
    fs::remove(RoutesPathFor(map), ec);
    fs::remove(TerritoriesPathFor(map), ec);
    fs::remove(OriginFileFor(map), ec);
}

std::vector<Autosave::Orphan> Autosave::FindOrphans() {
    std::vector<Orphan> orphans;
    std::error_code ec;
    // If the folder cannot be read, the loop has no entries and no orphans are found.
    for (const auto& entry : fs::directory_iterator(m_folder, ec)) {
        const fs::path& path = entry.path();
        // The stem is the session id for both kinds: "session-9-5-1.lock" gives "session-9-5-1".
        // This session's own files and files without the prefix are skipped.
        const std::string id = path.stem().string();
        if (id == m_id || id.rfind(kSessionPrefix, 0) != 0) continue;
        const bool isMap = path.extension() == kMapExtension;
        if (!isMap && path.extension() != kLockExtension) continue;
        if (!isMap && fs::exists(File(id, kMapExtension))) continue;  // seen with its map
        // Taking the lock proves its program is gone; the orphan keeps it, so another starting
        // program cannot offer the same files.
        auto lock = TakeAbandonedLock(File(id, kLockExtension));
        if (!lock) continue;
        if (!isMap) continue;  // a program that died before its first autosave: the lock goes
        Orphan orphan;
        orphan.map = path;
        std::string origin;
        // If the origin cannot be read, original stays empty, as for a new map.
        if (ReadWholeFile(OriginFileFor(path), origin).ok) orphan.original = origin;
        // On error the time stays the default, which sorts such a copy last.
        orphan.written = fs::last_write_time(path, ec);
        orphan.lock = std::move(lock);
        orphans.push_back(std::move(orphan));
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const Orphan& a, const Orphan& b) { return a.written > b.written; });
    return orphans;
}

void Autosave::Adopt(Orphan& orphan) {
    // This session's own copy goes first, so the adopted files take its names.
    Discard();
    std::error_code ec;
    const fs::path mine = MapFile();
    fs::rename(orphan.map, mine, ec);
    // The routes file is renamed only when it exists; errors are ignored.
    if (fs::exists(RoutesPathFor(orphan.map), ec))
        fs::rename(RoutesPathFor(orphan.map), RoutesPathFor(mine), ec);
    fs::rename(OriginFileFor(orphan.map), OriginFileFor(mine), ec);
    // Once marked as written, the adopted files are removed by Discard or by a clean exit.
    m_written = true;
    orphan.lock.reset();
}

void Autosave::Remove(Orphan& orphan) {
    // The map's stem is the orphan's session id, so its routes, territories and origin files go
    // with it.
    RemoveFiles(orphan.map.stem().string());
    orphan.lock.reset();
}

}  // namespace orvane
