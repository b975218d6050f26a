// The data exchange commands: File > "Import" > "Stars from CSV...", File > "Export" >
// "Systems as CSV..." / "Bodies as CSV..." and File > "Export Poster...".

#include "app/column_mapping_dialog.h"
#include "app/main_frame.h"
#include "app/poster_dialog.h"
#include "exchange/csv_export.h"
#include "exchange/star_import.h"
#include "view/map_view.h"

namespace orvane {

namespace {

// Builds the file-dialog options both CSV commands share. The dialog opens in the map file's
// folder when the map has been saved, and only a save dialog asks before overwriting. An initial
// name containing '*', such as the import's "*.csv", is not preselected by QtUi::RunFileDialog.
FileDialogOptions CsvDialog(const char* title, const char* initialName,
                            const std::filesystem::path& mapPath, bool save) {
    FileDialogOptions options;
    options.title = title;
    options.filter = kCsvFilter;
    options.defaultExtension = "csv";
    options.initialName = initialName;
    if (!mapPath.empty()) options.folder = mapPath.parent_path();
    options.overwritePrompt = save;
    return options;
}

}  // namespace

void CMainFrame::OnExportSystems(const Command&) { ExportCsv(false); }

void CMainFrame::OnExportBodies(const Command&) { ExportCsv(true); }

// Shared by both CSV exports: `bodies` picks the dialog title, the suggested file name, and which
// of BodiesCsv or SystemsCsv turns the same list of systems into text.
void CMainFrame::ExportCsv(bool bodies) {
    std::optional<std::filesystem::path> path;
    {
        // The DialogOpen guard lives only while the file dialog runs, so it is already gone when
        // the file is written and the window redrawn.
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        path = m_ui.SaveFileName(CsvDialog(bodies ? "Export Bodies" : "Export Systems",
                                           bodies ? "bodies.csv" : "systems.csv", m_mapPath, true));
    }
    // Cancelling the dialog returns before anything is written or redrawn.
    if (!path) return;
    FileResult written;
    {
        Ui::BusyCursor busy(m_ui);
        written = WriteFileAtomically(
            *path, bodies ? BodiesCsv(m_doc.systems) : SystemsCsv(m_doc.systems));
    }
    // A failed write reports its error and then redraws, as a successful one does.
    if (!written.ok) m_ui.Message(written.error);
    Redraw();
}

void CMainFrame::OnExportPoster(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        // The whole poster flow runs inside the DialogOpen scope: options dialog, file dialog and
        // write. The window is redrawn after it whether the flow was cancelled or not.
        ExportPoster();
    }
    Redraw();
}

void CMainFrame::ExportPoster() {
    // A map never saved is named as the window names it.
    const std::string mapName = m_mapPath.empty() ? "Tesk" : m_mapPath.stem().string();
    const ViewState& state = State();
    // Options() uses the camera's pitch and turn only when the dialog's 3D view is chosen.
    PosterDialog dialog(m_doc, {state.m_settings.m_b2DMap, state.m_fPitch, state.m_fTurn},
                        mapName, this);
    if (dialog.exec() != QDialog::Accepted) return;
    static constexpr const char* kExtensions[] = {"svg", "pdf", "png"};
    const char* extension = kExtensions[static_cast<int>(dialog.Format())];
    FileDialogOptions options;
    options.title = "Export Poster";
    options.filter = "Poster (*.svg *.pdf *.png)|SVG (*.svg)|PDF (*.pdf)|PNG picture (*.png)||";
    options.defaultExtension = extension;
    // For a map saved as sector.map with the extension svg, the suggested name is
    // sector-poster.svg.
    options.initialName = mapName + "-poster." + extension;
    if (!m_mapPath.empty()) options.folder = m_mapPath.parent_path();
    options.overwritePrompt = true;
    const auto path = m_ui.SaveFileName(options);
    if (!path) return;
    // The user may type any name in the file dialog, so a name whose extension PosterFormatOf does
    // not recognise is refused before the poster is built.
    if (!PosterFormatOf(path->string())) {
        m_ui.Message(path->filename().string() + " is not a .svg, .pdf or .png file.");
        return;
    }
    std::string error;
    {
        Ui::BusyCursor busy(m_ui);
        // The poster is built again from the dialog's final options rather than taken from its
        // scaled preview. The dpi is passed whatever the format.
        error = WritePosterFile(BuildPoster(m_doc, dialog.Options(), mapName), path->string(),
                                dialog.Dpi());
    }
    if (!error.empty()) m_ui.Message(error);
}

void CMainFrame::OnImportStars(const Command&) {
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        ImportStars();
    }
    Redraw();
}

void CMainFrame::ImportStars() {
    const auto path = m_ui.OpenFileName(CsvDialog("Import Stars", "*.csv", m_mapPath, false));
    if (!path) return;
    const std::string file = path->filename().string();
    std::string text;
    // A file that cannot be read is reported and nothing further happens.
    if (const FileResult read = ReadWholeFile(*path, text); !read.ok) {
        m_ui.Message(read.error);
        return;
    }
    std::string error;
    const std::vector<std::string> header = ReadCsvHeader(text, error);
    if (!error.empty()) {
        m_ui.Message(file + ": " + error);
        return;
    }
    ColumnMapping mapping = MapColumnsByName(header);
    CatalogueOptions options;
    // The mapping dialog appears only when matching by name leaves a needed column unassigned;
    // cancelling it imports nothing.
    if (!MissingColumns(mapping, options).empty()) {
        ColumnMappingDialog dialog(header, mapping, options, m_ui, this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // The read can run again on the same text and mapping, which the retry that skips unreadable
    // rows needs. The busy cursor lasts only for the read, not for the question between the two
    // reads.
    const auto read = [&] {
        Ui::BusyCursor busy(m_ui);
        return ReadStarCatalogue(text, mapping, options);
    };
    StarCatalogue catalogue = read();
    // When a row cannot be read the user chooses: yes reads the file again with skipBadRows set,
    // and no ends the command without a further message.
    if (catalogue.badRow &&
        m_ui.AskYesNo(file + ": " + catalogue.error +
                      "\n\nLeave out the rows that cannot be read and import the rest?")) {
        options.skipBadRows = true;
        catalogue = read();
    } else if (catalogue.badRow) {
        return;
    }
    // Any error left after that, including one from the second pass, aborts the whole import
    // instead of keeping part of it.
    if (!catalogue.error.empty()) {
        m_ui.Message(file + ": " + catalogue.error + "\nNothing was imported.");
        return;
    }
    text = {};  // the systems hold their own copies of what they need
    ImportPlan plan = PlanStarImport(m_doc.systems, std::move(catalogue.systems));
    // When the plan holds no command the map is left unchanged and the view is not zoomed, but the
    // report below is still shown.
    if (plan.command) {
        Ui::BusyCursor busy(m_ui);
        ApplyEdit(std::move(plan.command));
        m_view->ZoomToFit();
    }
    m_ui.Inform(ImportReport(catalogue, plan, options));
}

}  // namespace orvane
