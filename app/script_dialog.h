#pragma once

// Actions > Run Script...: a Python script runs on a copy of the map on a thread of its own
// while this dialog shows what it prints, with a Cancel button that stops it.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <thread>

#include "model/document.h"

class QPlainTextEdit;
class QPushButton;

namespace orvane {

namespace python {
struct ScriptOutcome;
}

class ScriptDialog : public QDialog {
    Q_OBJECT
public:
    using Done = std::function<void(python::ScriptOutcome&)>;

    // Starts the script at once on a copy of the map; `done` hears how it ended, on the GUI
    // thread, before the dialog shows it.
    ScriptDialog(const std::filesystem::path& script, const CTeskDoc& doc, Done done,
                 QWidget* parent = nullptr);
    // Stops a script still running and waits for it.
    ~ScriptDialog() override;

    bool Running() const { return m_running; }
    QString Output() const;

signals:
    void Finished();

protected:
    // Escape and the window's close button stop a running script first.
    void reject() override;

private:
    void Append(const QString& text);
    void End(python::ScriptOutcome& outcome);

    QPlainTextEdit* m_output;
    QPushButton* m_button;
    Done m_done;
    bool m_running = true;
    std::thread m_worker;
};

}  // namespace orvane
