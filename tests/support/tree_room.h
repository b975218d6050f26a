#pragma once

// Whether a dialog's tree shows all its open rows, or as many as the screen's free area lets
// the dialog show: a chooser must not open as a peephole onto a big system.

#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

namespace orvane::test {

inline ::testing::AssertionResult ShowsTreeOrFillsScreen(const QDialog& dialog,
                                                         const QTreeView& tree) {
    const QScrollBar* down = tree.verticalScrollBar();
    const QScrollBar* across = tree.horizontalScrollBar();
    const int freeHeight = dialog.screen()->availableGeometry().height();
    const bool allRows = down->maximum() == 0;
    const bool fillsScreen = dialog.height() >= freeHeight * 8 / 10;
    if ((allRows || fillsScreen) && across->maximum() == 0 && dialog.height() <= freeHeight)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected every row shown (or a dialog of 80 % of the screen's free height "
           << freeHeight << " px, no taller) and no name cut; saw a dialog of " << dialog.width()
           << "x" << dialog.height() << " px, rows scrolled by up to " << down->maximum()
           << " px and names by " << across->maximum() << " px";
}

}  // namespace orvane::test
