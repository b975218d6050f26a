#pragma once

// The layout the Asteroid Field Design and the Space Habitat share: rows of label, field and
// unit with check boxes below them on the left, groups on the right.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QDialog;

namespace orvane {

// Rows of label, control and unit; a row's widgets can be hidden together.
class GridRows {
public:
    explicit GridRows(QGridLayout* grid) : m_grid(grid) {}

    std::vector<QWidget*> Add(const char* label, QWidget* control, const char* unit = "") {
        auto* labelWidget = AddLabel(label);
        auto* unitWidget = new QLabel(QString::fromUtf8(unit));
        m_grid->addWidget(control, m_row, 1);
        m_grid->addWidget(unitWidget, m_row, 2);
        ++m_row;
        return {labelWidget, control, unitWidget};
    }

    // A row without a unit whose control spans the field and unit columns, whatever width it
    // would ask for: several fields in one row then neither widen the dialog nor
    // stretch every other field of the column to their width.
    std::vector<QWidget*> AddAcross(const char* label, QWidget* control) {
        auto* labelWidget = AddLabel(label);
        control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
        m_grid->addWidget(control, m_row, 1, 1, 2);
        ++m_row;
        return {labelWidget, control};
    }

private:
    QLabel* AddLabel(const char* label) {
        auto* labelWidget = new QLabel(QString::fromUtf8(label));
        m_grid->addWidget(labelWidget, m_row, 0);
        return labelWidget;
    }

    QGridLayout* m_grid;
    int m_row = 0;
};

// The label above a dialog's notes box.
inline QLabel* NotesLabel(const char* text) { return new QLabel(QString::fromUtf8(text)); }

// The two columns of the field and habitat dialogs: rows of fields, then check boxes, on the
// left; groups on the right.
struct Columns {
    QVBoxLayout* left;
    QGridLayout* grid;
    QVBoxLayout* right;
};

Columns MakeColumns(QDialog* dialog);

// The left column's check boxes; the spare height goes below them, so that the rows are evenly
// spaced and the rows a variant hides leave no gap.
void AddCheckBoxes(QVBoxLayout* left, std::initializer_list<QCheckBox*> boxes);

}  // namespace orvane
