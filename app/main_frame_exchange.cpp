// The data exchange commands: File > "Import" > "Stars from CSV..." and File > "Export" >
// "Systems as CSV..." / "Bodies as CSV...".

#include "app/column_mapping_dialog.h"
#include "app/main_frame.h"
#include "exchange/csv_export.h"
#include "exchange/star_import.h"
#include "view/map_view.h"

namespace orvane {

namespace {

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

void CMainFrame::ExportCsv(bool bodies) {
    std::optional<std::filesystem::path> path;
    {
        DialogOpen open(State());
        m_ui.Play(Sound::Click);
        path = m_ui.SaveFileName(CsvDialog(bodies ? "Export Bodies" : "Export Systems",
                                           bodies ? "bodies.csv" : "systems.csv", m_mapPath, true));
    }
    if (!path) return;
    FileResult written;
    {
        Ui::BusyCursor busy(m_ui);
        written = WriteFileAtomically(
            *path, bodies ? BodiesCsv(m_doc.systems) : SystemsCsv(m_doc.systems));
    }
    if (!written.ok) m_ui.Message(written.error);
    Redraw();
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
    if (!MissingColumns(mapping, options).empty()) {
        ColumnMappingDialog dialog(header, mapping, options, m_ui, this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    const auto read = [&] {
        Ui::BusyCursor busy(m_ui);
        return ReadStarCatalogue(text, mapping, options);
    };
    StarCatalogue catalogue = read();
    if (catalogue.badRow &&
        m_ui.AskYesNo(file + ": " + catalogue.error +
                      "\n\nLeave out the rows that cannot be read and import the rest?")) {
        options.skipBadRows = true;
        catalogue = read();
    } else if (catalogue.badRow) {
        return;
    }
    if (!catalogue.error.empty()) {
        m_ui.Message(file + ": " + catalogue.error + "\nNothing was imported.");
        return;
    }
    ImportPlan plan = PlanStarImport(m_doc.systems, std::move(catalogue.systems));
    if (plan.command) {
        Ui::BusyCursor busy(m_ui);
        ApplyEdit(std::move(plan.command));
        m_view->ZoomToFit();
    }
    m_ui.Inform(ImportReport(catalogue, plan, options));
}

}  // namespace orvane
