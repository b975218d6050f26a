#include "model/background_save.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace orvane {

namespace {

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

FileResult WritePieces(AtomicFile& file, const SavePieces& pieces, const FileProgress& progress) {
    const std::uint64_t systems = pieces.systems.size();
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
    FileResult result = appender.Finish();
    if (!cancelled && result.ok && told != systems) cancelled = !tell(systems);
    if (cancelled) return FileResult::Cancelled();
    return result;
}

}  // namespace orvane
