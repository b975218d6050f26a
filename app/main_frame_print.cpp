// The print commands: "&Print..." (also Ctrl+P), "Print Pre&view..." and "Prin&t Setting...".

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <algorithm>

#include "app/main_frame.h"
#include "print/print_dialogs.h"
#include "print/print_painter.h"
#include "view/map_view.h"

namespace orvane {

namespace {

// The preview window takes this share of the available screen in each direction: a 1920×1080 area
// gives 1536×864.
constexpr double kPreviewShareOfScreen = 0.8;

}  // namespace

void CMainFrame::OnPrintSettings(const Command&) {
    DialogOpen open(State());
    m_ui.Play(Sound::Click);
    PrintSettingsDialog dialog(m_print, m_ui, this);
    dialog.exec();
}

void CMainFrame::OnPrint(const Command&) {
    const PrintJob job = PrintJobNow();
    // The job is checked before any printer dialog opens; a non-empty string names what is
    // missing.
    if (const std::string missing = PrintPrecondition(job); !missing.empty()) {
        m_ui.Message(missing);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    UseReportMargins(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("printDialog");
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // The page range offered runs from 1 to the job's page count as laid out on this printer with
    // the report margins.
    dialog.setMinMax(1, PageCount(job, printer));
    if (dialog.exec() != QDialog::Accepted) return;
    // PrintTo returns an empty string on success and an error text otherwise. The busy cursor
    // lasts only while printing.
    const std::string failed = [&] {
        Ui::BusyCursor busy(m_ui);
        return PrintTo(printer, job);
    }();
    if (!failed.empty()) m_ui.Message(failed);
}

void CMainFrame::OnPrintPreview(const Command&) {
    const PrintJob job = PrintJobNow();
    if (const std::string missing = PrintPrecondition(job); !missing.empty()) {
        m_ui.Message(missing);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    UseReportMargins(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("printPreview");
    // Large, with the page as wide as the window: a report's text reads without zooming.
    preview.resize(screen()->availableGeometry().size() * kPreviewShareOfScreen);
    preview.findChild<QPrintPreviewWidget*>()->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The toolbar's "Fit width" button (Qt's name for it) shows the zoom chosen.
    if (auto* fitWidth = preview.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->setChecked(true);
    std::string failed;
    // Qt's preview asks for the pages again whenever its page setup changes, so `failed` keeps
    // only the latest rendering's error. The references captured stay valid because exec returns
    // before this function does.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* target) { failed = PrintTo(*target, job); });
    preview.exec();
    if (!failed.empty()) m_ui.Message(failed);
}

PrintJob CMainFrame::PrintJobNow() {
    // The map picture is a callback, so the view is rendered only when the job asks for it.
    return {m_doc, m_print, State().GetSelection(),
            [this] {
                const QSize view = m_view->size() * m_view->devicePixelRatioF();
                // The view's size in device pixels is scaled, up or down, until its longer side is
                // kPictureSide, keeping the aspect: 1600×1200 becomes kPictureSide by three
                // quarters of it. expandedTo keeps a collapsed view from giving a zero size.
                const QSize size =
                    view.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio).expandedTo({1, 1});
                return m_view->RenderPicture(size.width(), size.height());
            },
            m_mapPath.stem().string()};
}

}  // namespace orvane
