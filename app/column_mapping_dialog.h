#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "exchange/star_catalogue.h"
#include "model/ui.h"

class QComboBox;

namespace orvane {

// "Import Stars - Columns": which column of the file gives what a star needs, and the unit of
// its coordinates. Opened when the header names are not the catalogue's own. On OK the choice
// is checked (a position and a name must be given) and written to `mapping`.
class ColumnMappingDialog : public QDialog {
    Q_OBJECT
public:
    ColumnMappingDialog(const std::vector<std::string>& header, ColumnMapping& mapping,
                        const CatalogueOptions& options, Ui& ui, QWidget* parent = nullptr);

    void accept() override;

private:
    ColumnMapping& m_mapping;
    const CatalogueOptions& m_options;
    Ui& m_ui;
    std::vector<QComboBox*> m_columns;  // in the order of kStarColumns
    QComboBox* m_unit;
};

}  // namespace orvane
