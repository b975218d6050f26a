#pragma once

// The guide's tree of systems: "UNIVERSE", under it the systems listed, under each its
// companion stars, construct slots and bodies, moons under their planets. A map may hold a
// million systems: a row is made only when the view asks for it, and a system's items only
// when they are shown, so the tree holds no more than what was looked at.

#include <QAbstractItemModel>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/document.h"

namespace orvane {

class GuideTreeModel : public QAbstractItemModel {
public:
    // Every index carries its system (-1 for the root) and its item code (-1 for the root
    // and the system rows).
    static constexpr int kSystemRole = Qt::UserRole;
    static constexpr int kCodeRole = Qt::UserRole + 1;

    GuideTreeModel(const CTeskDoc& doc, QString header, QObject* parent = nullptr);

    // Lists `systems` under the root, each shown with the distance from `distanceFrom` when
    // that is a system.
    void SetSystems(std::vector<int> systems, int distanceFrom);

    QModelIndex Root() const { return index(0, 0); }
    // The row of a listed system; the root when it is not listed.
    QModelIndex SystemRow(int system) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    // A system row answers without making its items: a view asks it of every row it lays out.
    bool hasChildren(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // An item under a system row: internal ids from kFirstItem on name them.
    struct Item {
        std::string label;
        int code;
        int system;
        int row;     // under its parent
        int parent;  // an item, or -1 - the system row it is under
        std::vector<int> children;
    };
    static constexpr quintptr kRootId = 0, kSystemRowId = 1, kFirstItem = 2;

    // The items directly under system row `row`, made the first time they are asked for.
    const std::vector<int>& ItemsOf(int row) const;

    const CTeskDoc& m_doc;
    QString m_header;
    std::vector<int> m_systems;
    int m_distanceFrom = -1;
    mutable std::vector<Item> m_items;
    mutable std::unordered_map<int, std::vector<int>> m_itemsOfRow;
};

}  // namespace orvane
