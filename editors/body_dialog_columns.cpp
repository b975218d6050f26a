/*
 * Builds the two columns of the field and habitat dialogs and stacks check boxes in the left
 * column.
 */
#include "editors/body_dialog_columns.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>

namespace orvane {

Columns MakeColumns(QDialog* dialog) {
    auto* top = new QHBoxLayout(dialog);
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    auto* grid = new QGridLayout;
    left->addLayout(grid);
    auto* right = new QVBoxLayout;
    top->addLayout(right);
    // The grid is the left column's first item, so check boxes added later fall below its rows.
    return {left, grid, right};
}

void AddCheckBoxes(QVBoxLayout* left, std::initializer_list<QCheckBox*> boxes) {
    for (QCheckBox* box : boxes) left->addWidget(box);
    left->addStretch(1);
}

}  // namespace orvane
