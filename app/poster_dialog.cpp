/*
 * Builds the poster options form beside a preview label and keeps the preview in step with it.
 * Every option widget's change signal calls OptionsChanged. That method fits the size fields to
 * the chosen paper, enables only the fields that apply, and restarts a single-shot timer. The
 * timer's timeout calls DrawPreview, which builds the poster from Options() and scales it to
 * kPreviewSide. After exec the frame reads Options, Format and Dpi. The document is held by
 * reference and read on every preview, so it has to outlive the dialog.
 */
#include "app/poster_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

namespace orvane {

namespace {

// The preview's longer side in pixels, and how long the options stay still before it is
// drawn again, so that typing a title draws it once.
constexpr int kPreviewSide = 440;
constexpr int kPreviewDelayMs = 150;

// Sets the object name that findChild can look up, and hands back the same pointer, so a widget is
// created, named and stored in one expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

PosterDialog::PosterDialog(const CTeskDoc& doc, const PosterCamera& camera, std::string mapName,
                           QWidget* parent)
    : QDialog(parent), m_doc(doc), m_camera(camera), m_mapName(std::move(mapName)) {
    setWindowTitle(tr("Export Poster"));
    m_paper = Named(new QComboBox, "paper");
    for (const PaperSize& paper : kPaperSizes)
        m_paper->addItem(
            QString::fromUtf8(paper.name.data(), static_cast<qsizetype>(paper.name.size())));
    // Custom is appended after every named paper, so OptionsChanged treats any index at or past
    // kPaperSizes' size as Custom.
    m_paper->addItem(tr("Custom"));
    m_paper->setCurrentText(QStringLiteral("A2"));
    const auto millimetres = [](const char* name, double value) {
        auto* box = Named(new QDoubleSpinBox, name);
        box->setRange(kMinPaperMm, kMaxPaperMm);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" mm"));
        box->setValue(value);
        return box;
    };
    // 420 × 594 mm is A2, the paper selected above; OptionsChanged sets both fields from the
    // selected paper anyway.
    m_width = millimetres("paperWidth", 420);
    m_height = millimetres("paperHeight", 594);
    m_landscape = Named(new QCheckBox(tr("&Landscape")), "landscape");
    m_margin = Named(new QDoubleSpinBox, "margin");
    m_margin->setRange(0, 100);
    m_margin->setSuffix(QStringLiteral(" mm"));
    m_margin->setValue(12);
    m_theme = Named(new QComboBox, "theme");
    m_theme->addItems({tr("Dark (the screen's colours)"), tr("Light (for printing)")});
    m_view = Named(new QComboBox, "view");
    m_view->addItems({tr("Top-down map"), tr("The view's 3D camera")});
    // Index 0 is the top-down map and 1 the camera. Options() and Format() rely on this order, and
    // on Dark before Light and SVG, PDF, PNG.
    m_view->setCurrentIndex(camera.flat ? 0 : 1);
    m_title = Named(new QLineEdit, "title");
    m_title->setPlaceholderText(QString::fromStdString(m_mapName));
    m_subtitle = Named(new QLineEdit, "subtitle");
    m_subtitle->setPlaceholderText(tr("counts of systems and routes"));
    m_labels = Named(new QCheckBox(tr("System and route &names")), "labels");
    m_labels->setChecked(true);
    m_routes = Named(new QCheckBox(tr("&Routes")), "routes");
    m_routes->setChecked(true);
    m_territories = Named(new QCheckBox(tr("&Territories")), "territories");
    m_territories->setChecked(true);
    m_format = Named(new QComboBox, "format");
    m_format->addItems(
        {tr("SVG (vector)"), tr("PDF (vector, fonts embedded)"), tr("PNG (picture)")});
    m_dpi = Named(new QSpinBox, "dpi");
    m_dpi->setRange(kMinPosterDpi, kMaxPosterDpi);
    m_dpi->setValue(300);
    m_dpi->setSuffix(QStringLiteral(" dpi"));

    auto* size = new QHBoxLayout;
    size->addWidget(m_width);
    size->addWidget(new QLabel(QStringLiteral("\u00d7")));
    size->addWidget(m_height);
    auto* form = new QFormLayout;
    form->addRow(tr("&Paper:"), m_paper);
    form->addRow(tr("Size:"), size);
    form->addRow(QString(), m_landscape);
    form->addRow(tr("&Margins:"), m_margin);
    form->addRow(tr("&Theme:"), m_theme);
    form->addRow(tr("&View:"), m_view);
    form->addRow(tr("T&itle:"), m_title);
    form->addRow(tr("&Subtitle:"), m_subtitle);
    form->addRow(QString(), m_labels);
    form->addRow(QString(), m_routes);
    form->addRow(QString(), m_territories);
    form->addRow(tr("&Format:"), m_format);
    form->addRow(tr("PNG &resolution:"), m_dpi);

    m_previewLabel = Named(new QLabel, "preview");
    m_previewLabel->setMinimumSize(kPreviewSide, kPreviewSide);
    m_previewLabel->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton* exportButton = buttons->addButton(tr("&Export..."), QDialogButtonBox::AcceptRole);
    exportButton->setObjectName(QStringLiteral("export"));
    exportButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addWidget(m_previewLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // The change signals are connected only after every widget has its first value, so building
    // the form schedules no previews.
    m_previewTimer.setSingleShot(true);
    m_previewTimer.setInterval(kPreviewDelayMs);
    connect(&m_previewTimer, &QTimer::timeout, this, &PosterDialog::DrawPreview);
    const auto changed = [this] { OptionsChanged(); };
    for (QComboBox* box : {m_paper, m_theme, m_view, m_format})
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    for (QDoubleSpinBox* box : {m_width, m_height, m_margin})
        connect(box, &QDoubleSpinBox::valueChanged, this, changed);
    for (QCheckBox* box : {m_landscape, m_labels, m_routes, m_territories})
        connect(box, &QCheckBox::toggled, this, changed);
    for (QLineEdit* edit : {m_title, m_subtitle})
        connect(edit, &QLineEdit::textChanged, this, changed);
    // OptionsChanged sets the paper fields and starts the timer. DrawPreview then draws at once
    // and stops that timer, so opening the dialog draws exactly one preview.
    OptionsChanged();
    DrawPreview();
}

void PosterDialog::OptionsChanged() {
    const bool custom = m_paper->currentIndex() >= static_cast<int>(std::size(kPaperSizes));
    // Choosing a named paper overwrites any typed size. Switching to Custom keeps the last paper's
    // size as a starting point.
    if (!custom) {
        const PaperSize& paper = kPaperSizes[m_paper->currentIndex()];
        // Blocks the spin boxes' valueChanged while they are set, so setting them does not call
        // OptionsChanged again.
        const QSignalBlocker w(m_width), h(m_height);
        m_width->setValue(paper.widthMm);
        m_height->setValue(paper.heightMm);
    }
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    // The width and height can be edited only for Custom, and the resolution only for PNG.
    m_dpi->setEnabled(Format() == PosterFormat::Png);
    m_previewTimer.start();
}

PosterOptions PosterDialog::Options() const {
    PosterOptions o;
    o.paperWidthMm = static_cast<float>(m_width->value());
    o.paperHeightMm = static_cast<float>(m_height->value());
    o.landscape = m_landscape->isChecked();
    o.marginMm = static_cast<float>(m_margin->value());
    o.theme = m_theme->currentIndex() == 1 ? PosterTheme::Light : PosterTheme::Dark;
    o.flat = m_view->currentIndex() == 0;
    // Pitch and turn are copied only for the 3D view; a flat poster keeps PosterOptions' own
    // values.
    if (!o.flat) {
        o.pitch = m_camera.pitch;
        o.turn = m_camera.turn;
    }
    o.title = m_title->text().toStdString();
    o.subtitle = m_subtitle->text().toStdString();
    // Today's date as yyyy-MM-dd, taken on each call, so the preview and the exported file each
    // carry the day they were built.
    o.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    o.labels = m_labels->isChecked();
    o.routes = m_routes->isChecked();
    // Territories are built only when wanted, and afresh on every call, so each preview and the
    // export pay for them. They depend on whether the view is flat.
    if (m_territories->isChecked())
        o.territories = PosterTerritories(
            m_doc.systems, BuildTerritories(m_doc.systems, m_doc.territories), o.flat);
    return o;
}

PosterFormat PosterDialog::Format() const {
    // Any index other than 1 or 2 gives SVG, including -1 when the box has no current item.
    switch (m_format->currentIndex()) {
        case 1:
            return PosterFormat::Pdf;
        case 2:
            return PosterFormat::Png;
        default:
            return PosterFormat::Svg;
    }
}

int PosterDialog::Dpi() const { return m_dpi->value(); }

void PosterDialog::DrawPreview() {
    // Stopping the timer drops a pending timeout, so a preview drawn directly is not drawn again
    // moments later.
    m_previewTimer.stop();
    m_preview = PosterImage(BuildPoster(m_doc, Options(), m_mapName), kPreviewSide);
    m_previewLabel->setPixmap(QPixmap::fromImage(m_preview));
    ++m_previewsDrawn;
}

}  // namespace orvane
