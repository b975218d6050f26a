/*
 * Lets the user say which column of a star file gives each value in kStarColumns, and the unit of
 * the coordinates. Each value has a combo box listing "(none)" and then the file's header names,
 * so a combo's index is the column number plus one. accept reads every combo into a fresh
 * ColumnMapping and checks it with MissingColumns. The caller's mapping is written only when
 * nothing is missing; otherwise a message is shown and the dialog stays open.
 */
#include "app/column_mapping_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/text_encoding.h"

namespace orvane {

namespace {

// Item 0 of every column combo; it stands for column -1.
constexpr const char* kNoColumn = "(none)";
// The unit list, in the order of CoordinateUnit.
constexpr const char* kUnits[] = {"parsecs", "light years"};

}  // namespace

ColumnMappingDialog::ColumnMappingDialog(const std::vector<std::string>& header,
                                         ColumnMapping& mapping, const CatalogueOptions& options,
                                         Ui& ui, QWidget* parent)
    : QDialog(parent), m_mapping(mapping), m_options(options), m_ui(ui) {
    setObjectName("columnMappingDialog");
    setWindowTitle("Import Stars - Columns");
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        "The columns of this file are not all known by name. Choose the column that gives "
        "each of these (a position and a name are needed):",
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    QStringList names{kNoColumn};
    // Header names are raw bytes from the file; DisplayUtf8 turns them into displayable text.
    for (const std::string& name : header) names << QString::fromStdString(DisplayUtf8(name));
    for (const StarColumnInfo& info : kStarColumns) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("column_%1").arg(QLatin1String(info.key)));
        combo->addItems(names);
        // Column -1 selects item 0, "(none)"; column 2 selects item 3, the third header name.
        combo->setCurrentIndex(mapping[info.column] + 1);
        form->addRow(QString::fromLatin1(info.label) + " :", combo);
        m_columns.push_back(combo);
    }
    m_unit = new QComboBox(this);
    m_unit->setObjectName("coordinateUnit");
    for (const char* unit : kUnits) m_unit->addItem(unit);
    // The unit's enum value is its index, which relies on kUnits keeping the enum's order.
    m_unit->setCurrentIndex(static_cast<int>(mapping.unit));
    form->addRow("Unit of x, y, z and distance :", m_unit);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ColumnMappingDialog::accept() {
    ColumnMapping chosen;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        chosen[kStarColumns[i].column] = m_columns[i]->currentIndex() - 1;
    chosen.unit = static_cast<CoordinateUnit>(m_unit->currentIndex());
    // With columns missing, return without calling QDialog::accept, so the dialog stays open and
    // the mapping stays unchanged.
    if (const std::string missing = MissingColumns(chosen, m_options); !missing.empty()) {
        m_ui.Message(missing);
        return;
    }
    // The caller's mapping changes only when the choice is complete.
    m_mapping = chosen;
    QDialog::accept();
}

}  // namespace orvane
