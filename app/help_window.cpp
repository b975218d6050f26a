/*
 * Shows the manual, a page from the program's Qt resources, in a text browser inside a modeless
 * dialog, so the user can read it while working in the main window.
 */
#include "app/help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orvane {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("helpWindow");
    setWindowTitle("Orvane Help");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("helpBrowser");
    // Links are not handed to the desktop's web browser.
    m_browser->setOpenExternalLinks(false);
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/manual.html")));
    layout->addWidget(m_browser);
    resize(760, 640);
}

}  // namespace orvane
