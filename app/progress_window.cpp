/*
 * Wraps a window-modal QProgressDialog whose range starts at 0 to 1 and is replaced on each
 * update. The two timings are file-wide values. The show delay is read once, when a window is
 * built; the update interval is read on every Report. So SetTimings fully changes windows built
 * afterwards, and changes existing ones only in how often they update.
 */
#include "app/progress_window.h"

#include <algorithm>
#include <climits>

namespace orvane {

namespace {

int g_showAfterMs = ProgressWindow::kShowAfterMs;
int g_updateEveryMs = ProgressWindow::kUpdateEveryMs;

}  // namespace

ProgressWindow::ProgressWindow(const QString& label, const char* objectName, QWidget* parent)
    : m_dialog(label, "Cancel", 0, 1, parent) {
    m_dialog.setObjectName(objectName);
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(g_showAfterMs);
    // With autoReset off, reaching the maximum does not reset the dialog, so the full bar stays
    // and a later wasCanceled still holds.
    m_dialog.setAutoReset(false);
    m_sinceUpdate.start();
}

bool ProgressWindow::Report(std::uint64_t done, std::uint64_t total) {
    // A zero total never touches the bar. The final step (done at or past total) is always shown,
    // whatever the timer says.
    if (total > 0 && (m_sinceUpdate.elapsed() >= g_updateEveryMs || done >= total)) {
        // The bar counts in int: a larger total is scaled down, keeping the fraction.
        while (total > INT_MAX) {
            total >>= 1;
            // A total of 2^32 with 2^31 done takes two halvings, to 2^30 and 2^29: still half
            // done.
            done >>= 1;
        }
        m_dialog.setMaximum(static_cast<int>(total));
        m_dialog.setValue(static_cast<int>(std::min(done, total)));
        m_sinceUpdate.restart();
    }
    return !m_dialog.wasCanceled();
}

void ProgressWindow::SetTimings(int showAfterMs, int updateEveryMs) {
    g_showAfterMs = showAfterMs;
    g_updateEveryMs = updateEveryMs;
}

}  // namespace orvane
