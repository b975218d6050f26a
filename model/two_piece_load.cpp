// Reading a large star map in two pieces at once. The later half starts at a system line the
// caller's reader cannot tell apart from a notes line until it gets there, so the later reader
// guesses and the first one confirms or drops the guess.

#include "model/two_piece_load.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "model/document.h"
#include "model/star_map_reader.h"
#include "model/text_fields.h"

namespace orvane {

namespace {

// Systems in the order they were read, each with its bodies sorted, to be placed later. Kept
// in chunks that are let go of one by one as the systems move on, so that the piece and the
// map it joins do not both hold all their systems at once. The chunks grow to a size the
// allocator maps from the system on its own, and so gives back when let go of.
class ArrivedSystems {
public:
    void Append(CStarSystem&& system) {
        SortBodies(system);
        if (m_chunks.empty() || m_chunks.back().size() == m_chunks.back().capacity()) {
            const std::size_t size = m_chunks.empty()
                                         ? kFirstChunk
                                         : std::min(2 * m_chunks.back().capacity(), kLargestChunk);
            m_chunks.emplace_back().reserve(size);
        }
        m_chunks.back().push_back(std::move(system));
        ++m_count;
    }
    std::size_t Size() const { return m_count; }
    // Hands every system to `take`, in order, and holds none after.
    template <class Take>
    void MoveOut(Take take) {
        for (std::vector<CStarSystem>& chunk : m_chunks) {
            for (CStarSystem& system : chunk) take(std::move(system));
            std::vector<CStarSystem>().swap(chunk);
        }
        m_chunks.clear();
        m_count = 0;
    }

private:
    static constexpr std::size_t kFirstChunk = 4096;
    // Above the largest size glibc's malloc ever serves from its heaps (32 MiB).
    static constexpr std::size_t kLargestChunk = (std::size_t{40} << 20) / sizeof(CStarSystem);
    std::vector<std::vector<CStarSystem>> m_chunks;
    std::size_t m_count = 0;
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
    ArrivedSystems& Systems() { return m_systems; }
    std::vector<FileProblem>& Problems() { return m_problems; }
    int Error() const { return m_error; }

private:
    void Run() {
        pthread_setname_np(pthread_self(), "orvane-load");  // as profilers and debuggers show it
        try {
            Read();
        } catch (...) {
            m_thrown = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            m_read = true;
        }
        m_changed.notify_all();
    }

    void Join() {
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
    std::thread m_thread;  // last, so that it starts once the rest is made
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
    std::uintmax_t LineOffset() const { return m_lines.LineOffset(); }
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

// Places the systems read, and once the first few thousand are in, makes room for as many as
// the whole file holds at their density: a list grown by doubling holds, at each step, a copy
// of all it had next to the new one, and with a million systems that is hundreds of megabytes.
class PlacingSink {
public:
    PlacingSink(SystemPlacer& placer, const ProgressLineReader& lines, std::uintmax_t fileBytes)
        : m_placer(placer), m_lines(lines), m_fileBytes(fileBytes) {}

    void Append(CStarSystem&& system) {
        m_placer.Append(std::move(system));
        if (m_placer.Size() != kSample) return;
        // The line after the sample's last system: the bytes the sample took.
        const std::uintmax_t sampleBytes = m_lines.LineOffset();
        if (sampleBytes == 0 || sampleBytes >= m_fileBytes) return;
        // A little over, as the rest may be denser; never more systems than the reader lets
        // the file hold.
        const double expected = std::min(
            1.05 * kSample * static_cast<double>(m_fileBytes) / static_cast<double>(sampleBytes),
            static_cast<double>(kRecordBytesPerFileByte * m_fileBytes / kSystemRecordBytes));
        if (expected > kSample) m_placer.Reserve(static_cast<std::size_t>(expected) - kSample);
    }

private:
    static constexpr std::size_t kSample = 4096;
    SystemPlacer& m_placer;
    const ProgressLineReader& m_lines;
    const std::uintmax_t m_fileBytes;
};

}  // namespace

FileResult LoadSystems(const std::filesystem::path& path, const FileProgress& progress,
                       std::vector<CStarSystem>& systems) {
    FileLineReader file;
    FileResult result;
    if (!file.Open(path, result)) return result;
    const std::unique_ptr<LaterPiece> later = StartLaterPiece(path, file.SizeBytes());
    ProgressLineReader lines(file, progress, later.get());
    SystemPlacer placer;
    PlacingSink sink(placer, lines, file.SizeBytes());
    MapReader<ProgressLineReader>(lines, result.problems).Read(sink, [&lines] {
        return lines.ReachedLaterPiece();
    });
    if (lines.Cancelled()) return FileResult::Cancelled();
    if (file.Error()) return FileResult::Failure(path, "read", std::strerror(file.Error()));
    if (LaterPiece* piece = lines.ReachedPiece()) {
        if (!piece->Finish([&lines] { return lines.TellProgress(); }))
            return FileResult::Cancelled();
        if (piece->Error()) return FileResult::Failure(path, "read", std::strerror(piece->Error()));
        if (!lines.TellProgress()) return FileResult::Cancelled();
        const int linesBefore = lines.LineNumber() - 1;
        for (FileProblem& p : piece->Problems())
            AddProblem(result.problems, p.line + linesBefore, std::move(p.reason));
        placer.Reserve(piece->Systems().Size());
        piece->Systems().MoveOut(
            [&placer](CStarSystem&& system) { placer.AppendSorted(std::move(system)); });
    }
    systems = placer.Take();
    return result;
}

}  // namespace orvane
