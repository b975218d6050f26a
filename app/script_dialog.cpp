/*
 * Runs a Python script on a worker thread and shows what it prints in a read-only text box. The
 * thread works on copies of the document's systems and routes. It passes printed text and the
 * final outcome back to the GUI thread as queued calls on the dialog. End clears m_running, hands
 * the outcome to the caller's callback and turns Cancel into Close. The destructor cancels a
 * script that is still running and joins the thread.
 */
#include "app/script_dialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "python/script_run.h"

namespace orvane {

ScriptDialog::ScriptDialog(const std::filesystem::path& script, const CTeskDoc& doc, Done done,
                           QWidget* parent)
    : QDialog(parent), m_done(std::move(done)) {
    setObjectName("scriptDialog");
    setWindowTitle(QString::fromStdString("Run Script - " + script.filename().string()));
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName("scriptOutput");
    m_output->setReadOnly(true);
    m_button = new QPushButton(QStringLiteral("Cancel"), this);
    m_button->setObjectName("scriptButton");
    connect(m_button, &QPushButton::clicked, this, &ScriptDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_output);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_button, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    resize(640, 400);

    // What the thread hears reaches the widgets through the event loop; once the dialog is
    // gone, nothing more does.
    m_worker = std::thread([this, script, systems = doc.systems, routes = doc.routes]() mutable {
        const auto output = [this](const std::string& text) {
            QMetaObject::invokeMethod(
                this, [this, text = QString::fromStdString(text)] { Append(text); },
                Qt::QueuedConnection);
        };
        // Held by a shared_ptr, so the queued lambda copies only a pointer to the outcome.
        auto outcome = std::make_shared<python::ScriptOutcome>(
            python::RunScript(script, std::move(systems), std::move(routes), output));
        QMetaObject::invokeMethod(
            this, [this, outcome] { End(*outcome); }, Qt::QueuedConnection);
    });
}

ScriptDialog::~ScriptDialog() {
    if (m_running) python::CancelScript();
    // Joined even after the script has ended: a std::thread that is still joinable ends the
    // program when it is destroyed.
    m_worker.join();
}

QString ScriptDialog::Output() const { return m_output->toPlainText(); }

void ScriptDialog::reject() {
    if (!m_running) {
        QDialog::reject();
        return;
    }
    // Cancelling leaves the dialog open with the button disabled; End enables it again as Close,
    // and the next reject closes the dialog.
    python::CancelScript();
    m_button->setEnabled(false);
}

void ScriptDialog::Append(const QString& text) {
    // A click in the box can move the cursor, so the cursor is moved to the end before new text
    // goes in.
    m_output->moveCursor(QTextCursor::End);
    m_output->insertPlainText(text);
}

void ScriptDialog::End(python::ScriptOutcome& outcome) {
    m_running = false;
    m_done(outcome);
    using Status = python::ScriptOutcome::Status;
    if (outcome.status == Status::Raised)
        Append(QString::fromStdString(outcome.error) + "The map is unchanged.\n");
    else if (outcome.status == Status::Cancelled)
        Append(QStringLiteral("Stopped. The map is unchanged.\n"));
    else if (!outcome.changed)
        Append(QStringLiteral("Done. The script changed nothing.\n"));
    else
        Append(QStringLiteral("Done. Edit > Undo takes the change back.\n"));
    m_button->setText(QStringLiteral("Close"));
    m_button->setEnabled(true);
    emit Finished();
}

}  // namespace orvane
