#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <cstdint>

namespace orvane {

// The progress of a long task run in the window's own thread: a bar that shows only when the
// task takes longer than a moment, with Cancel. The task calls Report now and then; updating
// the bar lets the window answer, often enough for Cancel, not on every call.
class ProgressWindow {
public:
    ProgressWindow(const QString& label, const char* objectName, QWidget* parent);

    // Tells how much of `total` is done; false once the user has cancelled.
    bool Report(std::uint64_t done, std::uint64_t total);

    // How long a task runs before its bar shows, and how often the bar is updated, in
    // milliseconds. Tests shorten them so that a small task shows its progress.
    static constexpr int kShowAfterMs = 500;
    static constexpr int kUpdateEveryMs = 50;
    static void SetTimings(int showAfterMs, int updateEveryMs);

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_sinceUpdate;
};

}  // namespace orvane
