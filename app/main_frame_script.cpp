// Actions > Run Script...

#include "app/main_frame.h"
#include "app/script_dialog.h"
#include "model/ui.h"
#include "python/script_run.h"

namespace orvane {

void CMainFrame::OnRunScript(const Command&) {
    FileDialogOptions options;
    options.title = "Run Script";
    options.filter = "Python scripts (*.py)";
    options.defaultExtension = "py";
    if (!m_mapPath.empty()) options.folder = m_mapPath.parent_path();
    // Cancelling the file dialog does nothing.
    const auto path = m_ui.OpenFileName(options);
    if (!path) return;
    // Window-modal: the map cannot change under the script, while the window goes on drawing.
    auto* dialog = new ScriptDialog(
        *path, m_doc,
        [this, name = path->filename().string()](python::ScriptOutcome& outcome) {
            // A run without changes applies nothing. Otherwise the script's systems and routes
            // become one MapChange, named after the script's file.
            if (!outcome.changed) return;
            ApplyEdit(std::make_unique<MapChange>(name, std::move(outcome.systems),
                                                  std::move(outcome.routes)));
            Redraw();
        },
        this);
    // open() returns at once, so the dialog deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace orvane
