/*
 * Drives the Territories dialog, which lists each territory with its colour swatch and its system
 * count and lets the user set territory colours and the reach. Edits go to m_settings, a copy of
 * the document's territory settings. Each edit that changes something rebuilds the list through
 * BuildTerritories, so the swatches show the result at once. m_shown holds the territories the
 * rows were built from, and Selected maps the current row back into it. OK checks the reach field
 * and stores it in m_settings; the document is only read.
 */
#include "app/territories_dialog.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "editors/dialog_parts.h"
#include "editors/field_form.h"
#include "forms/field_rules.h"
#include "model/entities.h"

namespace orvane {

namespace {

enum Column { kEntityColumn, kSystemsColumn };

constexpr FieldRule kReachRule{.id = "reach",
                               .kind = FieldKind::UnsignedDecimal,
                               .empty = EmptyPolicy::Invalid,
                               .isDouble = true,
                               .badMessage = kReachBadMessage,
                               .pointsMessage = kReachPointsMessage};
// Rows the list shows without scrolling as it opens.
constexpr int kRowsShown = 12;
constexpr int kMaxListWidth = 640;

// The shortest text that reads back as `value`, without an exponent.
std::string Decimal(double value) {
    // Shortest fixed form: 2.5 gives "2.5" and 1e6 gives "1000000". 400 characters hold the
    // longest fixed form of a double.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

// Two significant digits, enough to tell the user what an empty reach means.
QString Rounded(double value) {
    // The number of decimals comes from the magnitude. For 7.3, floor(log10) is 0, giving 1
    // decimal ("7.3"). For 0.0456 it is -2, giving 3 decimals ("0.046"). For 123 it is 2, which
    // gives -1 and is clamped to 0 ("123").
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(value))), 0, 6);
    return QString::number(value, 'f', decimals);
}

QIcon Swatch(Rgb rgb) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgb(rgb));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The rectangle ends at width - 1 so that the one-pixel outline stays inside the 16 by 16
    // pixmap.
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    painter.end();
    // The same in the selected row: the style would tint it with the selection's colour.
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

std::optional<Rgb> AskPlatformColour(Rgb current, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(current), parent,
                                                 QStringLiteral("Territory Colour"));
    // An invalid colour means the user cancelled.
    if (!chosen.isValid()) return std::nullopt;
    // QRgb keeps alpha in its top byte; the mask keeps only red, green and blue.
    return static_cast<Rgb>(chosen.rgb() & 0xFFFFFF);
}

}  // namespace

std::string ReachRangeMessage() {
    return "Error in reach field. Value must be from " + Decimal(kMinTerritoryReach) + " to " +
           Decimal(kMaxTerritoryReach) + ".";
}

TerritoriesDialog::TerritoriesDialog(const CTeskDoc& doc, Ui& ui, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_ui(ui), m_settings(doc.territories) {
    setObjectName("territoriesDialog");
    setWindowTitle(QStringLiteral("Territories"));
    // ChooseColour asks for a colour through this member, which starts as the platform colour
    // dialog.
    chooseColour = [this](Rgb current) { return AskPlatformColour(current, this); };

    m_list = new QTreeWidget;
    m_list->setObjectName("entities");
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Entity"), QStringLiteral("Systems")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(kEntityColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(kSystemsColumn, QHeaderView::ResizeToContents);

    m_colour = MakeButton("&Colour...", "colour");
    m_default = MakeButton("&Default Colour", "defaultColour");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_colour);
    buttons->addWidget(m_default);
    buttons->addStretch();

    m_reach = new QLineEdit;
    m_reach->setObjectName("reach");
    // The hint is the reach worked out from default settings, shown while the field is empty.
    m_reach->setPlaceholderText(QStringLiteral("typical: ") +
                                Rounded(TerritoryReach(doc.systems, TerritorySettings{})));
    // A reach of 0 shows as an empty field, which is the same empty field that TypedReach reads
    // back as 0.
    if (m_settings.reach > 0) m_reach->setText(QString::fromStdString(Decimal(m_settings.reach)));
    // Remembered so that TypedReach can tell an untouched field from a typed one.
    m_reachShown = m_reach->text();
    auto* reach = new QHBoxLayout;
    reach->addWidget(m_reach);
    reach->addWidget(new QLabel(QStringLiteral("light years")));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Reach :"), reach);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    layout->addLayout(form);
    AddOkCancel(this, layout);

    ShowTerritories();
    // Row 0 is chosen and the buttons are set before the signals are connected, so no handler runs
    // during setup.
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
    UpdateButtons();
    connect(m_list, &QTreeWidget::currentItemChanged, this, &TerritoriesDialog::UpdateButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &TerritoriesDialog::ChooseColour);
    connect(m_colour, &QPushButton::clicked, this, &TerritoriesDialog::ChooseColour);
    connect(m_default, &QPushButton::clicked, this, &TerritoriesDialog::DefaultColour);
    connect(m_reach, &QLineEdit::editingFinished, this, &TerritoriesDialog::ReachEdited);
    // Wide enough for the longest name beside its count, up to a width that fits any screen.
    const QAbstractItemView* view = m_list;  // QTreeView hides the width hint it overrides
    // The column hints come from the items; for the count column the header's hint counts too, so
    // its title is not cut.
    const int columns = view->sizeHintForColumn(kEntityColumn) +
                        std::max(view->sizeHintForColumn(kSystemsColumn),
                                 m_list->header()->sectionSizeHint(kSystemsColumn));
    m_list->setMinimumWidth(std::min(
        columns + 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width(),
        kMaxListWidth));
    // Opens tall enough for up to 12 rows; a longer list scrolls.
    OpenLargeEnoughFor(this, m_list, std::min(m_list->topLevelItemCount(), kRowsShown));
}

void TerritoriesDialog::ShowTerritories() {
    const Ui::BusyCursor busy(m_ui);
    // Rebuilt from the document's systems with the edited settings, so a new colour or reach shows
    // in every row.
    m_shown = BuildTerritories(m_doc.systems, m_settings);
    // The current row is kept by its position across the rebuild.
    const int current = m_list->currentIndex().row();
    // Blocks the list's signals while the rows are replaced, so currentItemChanged does not reach
    // UpdateButtons; ChooseColour and DefaultColour update the buttons after this call.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const Territory& territory : m_shown.territories) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setIcon(kEntityColumn, Swatch(territory.colour));
        item->setText(kEntityColumn, ToQString(DisplayUtf8(territory.name)));
        item->setText(kSystemsColumn, QString::number(territory.systems.size()));
        item->setTextAlignment(kSystemsColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (current >= 0 && current < m_list->topLevelItemCount())
        m_list->setCurrentItem(m_list->topLevelItem(current));
}

const Territory* TerritoriesDialog::Selected() const {
    const int row = m_list->currentIndex().row();
    return row >= 0 && row < static_cast<int>(m_shown.territories.size())
               ? &m_shown.territories[row]
               : nullptr;
}

void TerritoriesDialog::UpdateButtons() {
    const Territory* selected = Selected();
    m_colour->setEnabled(selected != nullptr);
    // Default Colour is enabled only when the user has set a colour of their own for this entity.
    m_default->setEnabled(selected && m_settings.ColourOf(selected->name));
}

void TerritoriesDialog::ChooseColour() {
    const Territory* selected = Selected();
    if (!selected) return;
    m_ui.Play(Sound::Click);
    const std::optional<Rgb> chosen = chooseColour(selected->colour);
    if (!chosen) return;
    // Written while `selected` still points into m_shown; ShowTerritories replaces m_shown, after
    // which the pointer must not be used.
    m_settings.SetColour(selected->name, *chosen);
    // An entity of the user's colour gives up its palette colour to the entities after it.
    ShowTerritories();
    UpdateButtons();
}

void TerritoriesDialog::DefaultColour() {
    const Territory* selected = Selected();
    if (!selected) return;
    m_ui.Play(Sound::Click);
    // Removes every user colour for the entity, matched with SameEntity, before the rebuild below
    // replaces what `selected` points into.
    std::erase_if(m_settings.colours, [&](const TerritorySettings::Colour& colour) {
        return SameEntity(colour.entity, selected->name);
    });
    ShowTerritories();
    UpdateButtons();
}

std::optional<double> TerritoriesDialog::TypedReach(std::string& error) const {
    // A reach left as shown keeps the file's value, which may lie beyond what may be typed.
    const QString text = m_reach->text();
    // Returns the document's reach rather than m_settings, because the field shows the document's
    // value until it is edited.
    if (text == m_reachShown) return m_doc.territories.reach;
    // An emptied field gives 0, the same value an empty field stands for when the dialog opens.
    if (text.isEmpty()) return 0.0;
    FieldChecker checker;
    const FieldResult result = checker.Check(kReachRule, ToUtf8(text));
    if (!result.passed) {
        error = checker.Pending()->message;
        return std::nullopt;
    }
    // Written as a negated range test, so a NaN fails it as well.
    if (!(result.value >= kMinTerritoryReach && result.value <= kMaxTerritoryReach)) {
        error = ReachRangeMessage();
        return std::nullopt;
    }
    return result.value;
}

void TerritoriesDialog::ReachEdited() {
    std::string error;
    const std::optional<double> reach = TypedReach(error);
    // An invalid reach is left for OK to report, and an unchanged one skips the rebuild.
    if (!reach || *reach == m_settings.reach) return;
    m_settings.reach = *reach;
    ShowTerritories();
}

void TerritoriesDialog::accept() {
    m_ui.Play(Sound::Click);
    std::string error;
    const std::optional<double> reach = TypedReach(error);
    if (!reach) {
        m_ui.Message(error);
        // Focus and selection put the user back on the reach field to retype it, and the dialog
        // stays open.
        m_reach->setFocus();
        m_reach->selectAll();
        return;
    }
    m_settings.reach = *reach;
    QDialog::accept();
}

}  // namespace orvane
