#pragma once

// The "Search Box" in "Search mode": the whole map in a tree under "UNIVERSE", a field above it
// that narrows the tree to the objects whose names hold what is typed, and a list that narrows
// it to the systems of one controlling entity. The dialog only reads the document; where to go
// is its result.

#include <QAbstractItemModel>
#include <QDialog>

#include "guide/search_index.h"
#include "model/document.h"
#include "model/entities.h"
#include "model/ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

namespace orvane {

inline constexpr const char* kNoSystemsToSearchMessage = "There are no systems to search among.";
inline constexpr const char* kWholeUniverseMessage =
    "Unacceptable! Cannot compute the entire universe.";

// The line under the field when no name holds what was typed.
QString NoMatchText(const QString& typed);

// The tree of a SearchTree for the view: one root "UNIVERSE", then the rows. A map of a
// hundred thousand systems is too large for an item per object; labels are made for the rows
// shown only.
class SearchTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    SearchTreeModel(const CTeskDoc& doc, const SearchIndex& index, QObject* parent = nullptr);

    void SetTree(SearchTree tree);
    const SearchTree& Tree() const { return m_tree; }
    // The row of the tree an index shows; -1 for "UNIVERSE".
    int RowOf(const QModelIndex& index) const;
    QModelIndex IndexOfRow(int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const CTeskDoc& m_doc;
    const SearchIndex& m_index;
    SearchTree m_tree;
};

class SearchBox : public QDialog {
    Q_OBJECT
public:
    SearchBox(const CTeskDoc& doc, Ui& ui, QWidget* parent = nullptr);

    void accept() override;
    // After OK: the system to go to and the item code in it (-1 for the system itself).
    int ChosenSystem() const { return m_system; }
    int ChosenCode() const { return m_code; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Narrows the tree to what the field and the entity list say.
    void Refilter();
    void GotoFirstMatch();

    const CTeskDoc& m_doc;
    Ui& m_ui;
    SearchIndex m_index;
    SearchTreeModel* m_model = nullptr;
    QLineEdit* m_filter = nullptr;
    std::vector<MapEntity> m_entities;
    QComboBox* m_entity = nullptr;
    QLabel* m_noMatch = nullptr;
    QTreeView* m_tree = nullptr;
    int m_system = -1;
    int m_code = -1;
};

}  // namespace orvane
