/*
 * A tree model that builds its rows only when a view asks for them. The root has internal id 0,
 * and every system row shares id 1 and is told apart by its row, which indexes m_systems. Items
 * under a system get ids from 2 on, which index m_items. ItemsOf makes a system's items the first
 * time its children are asked for and caches them by row. SetSystems resets the model and drops
 * both caches, because the cached ids belong to the old rows.
 */
#include "guide/guide_tree_model.h"

#include <algorithm>

#include "guide/guide_data.h"
#include "guide/shown_text.h"
#include "model/routes.h"

namespace orvane {

GuideTreeModel::GuideTreeModel(const CTeskDoc& doc, QString header, QObject* parent)
    : QAbstractItemModel(parent), m_doc(doc), m_header(std::move(header)) {}

// The caches are cleared between beginResetModel and endResetModel, so no view still holds an
// index whose id names an item that is gone.
void GuideTreeModel::SetSystems(std::vector<int> systems, int distanceFrom) {
    beginResetModel();
    m_systems = std::move(systems);
    m_distanceFrom = distanceFrom;
    m_items.clear();
    m_itemsOfRow.clear();
    endResetModel();
}

// A linear search over the listed systems; a system that is not listed gets the root index, not an
// invalid one.
QModelIndex GuideTreeModel::SystemRow(int system) const {
    const auto at = std::find(m_systems.begin(), m_systems.end(), system);
    if (at == m_systems.end()) return Root();
    return index(static_cast<int>(at - m_systems.begin()), 0, Root());
}

// ItemsOf is const but fills the mutable caches. A top-level item stores its system row encoded as
// -1 - row, so row 3 gives -4, and parent() turns that back into -1 - (-4) = 3.
const std::vector<int>& GuideTreeModel::ItemsOf(int row) const {
    const auto known = m_itemsOfRow.find(row);
    if (known != m_itemsOfRow.end()) return known->second;
    const int system = m_systems[static_cast<std::size_t>(row)];
    // Depth first, so that each item's children are in place before its id is handed out.
    auto add = [&](auto& self, const std::vector<GuideItem>& items,
                   int parent) -> std::vector<int> {
        std::vector<int> ids;
        for (std::size_t k = 0; k < items.size(); ++k) {
            // The id is taken before recursing, so the children record it as their parent. The
            // entry is then found again by id rather than kept as a reference, because the
            // recursion may reallocate m_items.
            const int id = static_cast<int>(m_items.size());
            m_items.push_back(
                {items[k].label, items[k].code, system, static_cast<int>(k), parent, {}});
            std::vector<int> children = self(self, items[k].children, id);
            m_items[static_cast<std::size_t>(id)].children = std::move(children);
            ids.push_back(id);
        }
        return ids;
    };
    // The lambda is passed to itself so it can recurse; the result is cached under the row and
    // returned by reference from the map.
    return m_itemsOfRow[row] = add(add, SystemItems(m_doc.systems[system]), -1 - row);
}

// The parent's internal id decides what kind of child is made: under an invalid parent the single
// root, under the root a system row, and under a system row or an item the child's item id offset
// by kFirstItem.
QModelIndex GuideTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(row, 0, kRootId);
    switch (parent.internalId()) {
        case kRootId:
            return createIndex(row, 0, kSystemRowId);
        case kSystemRowId:
            return createIndex(row, 0, kFirstItem + ItemsOf(parent.row())[row]);
        default:
            return createIndex(
                row, 0, kFirstItem + m_items[parent.internalId() - kFirstItem].children[row]);
    }
}

QModelIndex GuideTreeModel::parent(const QModelIndex& child) const {
    // The root and invalid indexes have no parent; system rows all hang from the root.
    if (!child.isValid() || child.internalId() == kRootId) return {};
    if (child.internalId() == kSystemRowId) return Root();
    const Item& item = m_items[child.internalId() - kFirstItem];
    // An item directly under a system row gets that row back by decoding its negative parent; a
    // deeper item gets its parent item's own row under that parent's parent.
    if (item.parent < 0) return createIndex(-1 - item.parent, 0, kSystemRowId);
    return createIndex(m_items[static_cast<std::size_t>(item.parent)].row, 0,
                       kFirstItem + item.parent);
}

int GuideTreeModel::rowCount(const QModelIndex& parent) const {
    // An invalid parent has exactly one child, the UNIVERSE root.
    if (!parent.isValid()) return 1;
    if (parent.column() != 0) return 0;
    switch (parent.internalId()) {
        case kRootId:
            return static_cast<int>(m_systems.size());
        case kSystemRowId:
            // Asking the row count of a system row builds that system's items through ItemsOf.
            return static_cast<int>(ItemsOf(parent.row()).size());
        default:
            return static_cast<int>(m_items[parent.internalId() - kFirstItem].children.size());
    }
}

bool GuideTreeModel::hasChildren(const QModelIndex& parent) const {
    // The answer comes from the system itself through SystemHasItems, so laying out many system
    // rows builds no items.
    if (parent.isValid() && parent.column() == 0 && parent.internalId() == kSystemRowId)
        return SystemHasItems(m_doc.systems[m_systems[static_cast<std::size_t>(parent.row())]]);
    return rowCount(parent) > 0;
}

int GuideTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant GuideTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const quintptr id = index.internalId();
    // The system is -1 for the root, the listed system for a system row, and the stored system for
    // an item, so kSystemRole works at every level.
    const int system = id == kRootId        ? -1
                       : id == kSystemRowId ? m_systems[static_cast<std::size_t>(index.row())]
                                            : m_items[id - kFirstItem].system;
    switch (role) {
        case Qt::DisplayRole:
            if (id == kRootId) return QStringLiteral("UNIVERSE");
            if (id == kSystemRowId) {
                const CStarSystem& s = m_doc.systems[static_cast<std::size_t>(system)];
                std::string label = s.DisplayName();
                // The distance suffix appears only when SetSystems was given a system to measure
                // from, that is, a value of 0 or more.
                if (m_distanceFrom >= 0)
                    label += "  (" +
                             LightYearsText(SystemDistance(
                                 m_doc.systems[static_cast<std::size_t>(m_distanceFrom)], s)) +
                             ")";
                return ShownText(label);
            }
            return ShownText(m_items[id - kFirstItem].label);
        case kSystemRole:
            return system;
        case kCodeRole:
            // The root and system rows have ids below kFirstItem and report code -1.
            return id < kFirstItem ? -1 : m_items[id - kFirstItem].code;
        default:
            return {};
    }
}

QVariant GuideTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_header;
    return {};
}

}  // namespace orvane
