#pragma once

// The recovery copy of an unsaved map. While the map has unsaved changes it is written every
// few minutes into the per-user recovery folder (never over the user's own file), atomically,
// by a worker thread from a snapshot, so the view does not wait for the disk. Each running
// program writes under a name of its own and holds a lock on it while it runs; the files of a
// program that died (its lock is stale) are what the next start offers to recover.

#include <QFutureWatcher>
#include <QLockFile>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/star_map_file.h"

namespace orvane {

class Autosave : public QObject {
    Q_OBJECT
public:
    // A recovery copy left by a program that is no longer running; its lock is held while it
    // lives, so that no other starting program offers it at the same time.
    struct Orphan {
        std::filesystem::path map;       // the recovered star map (routes beside it)
        std::filesystem::path original;  // where the map came from; empty for a new map
        std::filesystem::file_time_type written;
        std::unique_ptr<QLockFile> lock;
    };

    // `doc` and `mapPath` are read at every autosave; `report` hears of a failed write.
    Autosave(const CTeskDoc& doc, const std::filesystem::path& mapPath,
             std::filesystem::path folder, std::function<void(const std::string&)> report,
             QObject* parent = nullptr);
    // A clean exit: the recovery copy is no longer needed.
    ~Autosave() override;

    // Seconds between autosaves; 0 stops them.
    void SetInterval(int seconds);
    int Interval() const { return m_seconds; }

    // This program's recovery map, whether written yet or not.
    std::filesystem::path MapFile() const { return File(m_id, ".str"); }
    // Removes this program's recovery copy (after a write in flight has ended).
    void Discard();

    // Recovery copies of programs that are not running, newest first.
    std::vector<Orphan> FindOrphans();
    // Makes an orphan's files this program's own recovery copy.
    void Adopt(Orphan& orphan);
    // Deletes an orphan's files.
    void Remove(Orphan& orphan);

private:
    void Tick();
    void Finished();
    std::filesystem::path File(const std::string& id, const char* extension) const;
    void RemoveFiles(const std::string& id) const;

    const CTeskDoc& m_doc;
    const std::filesystem::path& m_mapPath;
    std::filesystem::path m_folder;
    std::function<void(const std::string&)> m_report;
    std::string m_id;
    std::unique_ptr<QLockFile> m_lock;
    QTimer m_timer;
    int m_seconds = 0;
    QFutureWatcher<FileResult> m_write;
    bool m_written = false;
};

// Writes a recovery copy: the map and its routes, then the file naming the map's origin. Each
// file is replaced atomically.
FileResult WriteRecoveryCopy(const CTeskDoc& doc, const std::filesystem::path& original,
                             const std::filesystem::path& mapFile);

}  // namespace orvane
