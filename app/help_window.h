#pragma once

#include <QDialog>

class QTextBrowser;

namespace orvane {

// The user manual, a page of the program's own resources, in a window of its own.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

}  // namespace orvane
