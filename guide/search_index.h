#pragma once

// What the Search box finds as the user types, without a window: every object of the map under
// its system as the guide lists them, its names decoded and folded once when the box opens, and
// the tree that one typed text narrows it to (the objects whose names contain the text, with
// their parents).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"

namespace orvane {

// `bytes` decoded as the panel decodes a name and folded for a comparison that ignores case and
// accents: the capitals of the Latin, Greek and Cyrillic letters become small letters, the
// accented Latin and Greek letters their plain ones, and combining accents go. UTF-8.
std::string FoldForSearch(std::string_view bytes);

struct SearchIndex {
    struct Node {
        int system = 0;
        int code = -1;    // -1 the system item, 1 or 2 a companion star, else body index + 4
        int parent = -1;  // the node above; -1 for a system item (under "UNIVERSE")
    };
    // Per system its item, then the items under it in the guide's order (a moon after its
    // planet). Every node is a tree item.
    std::vector<Node> nodes;
    // Each node's folded names, one after the other, each ended by '\0'; a node's names start
    // at `start[node]` and end where the next node's start.
    std::string folded;
    std::vector<std::uint32_t> start;
};

SearchIndex BuildSearchIndex(const CTeskDoc& doc);

// The label a node shows in the tree: the system's name, or the guide's label of the item.
std::string SearchLabel(const CTeskDoc& doc, const SearchIndex::Node& node);

// The tree one typed text leaves. Rows are in tree order; the root "UNIVERSE" is not a row.
struct SearchTree {
    struct Row {
        int node = 0;        // in the index
        int parent = -1;     // row above; -1 under the root
        int position = 0;    // among the rows under the same parent
        int firstChild = 0;  // where the rows under it start in `children`
        int childCount = 0;
        bool match = false;  // its names contain the text (the others are only parents)
    };
    std::vector<Row> rows;
    // Row indexes grouped by parent: the root's first (`rootCount` of them), then each row's.
    std::vector<int> children;
    int rootCount = 0;
    int firstMatch = -1;  // the first matching row in tree order; -1 when none matched

    int ChildRow(int parentRow, int position) const {
        return children[(parentRow < 0 ? 0 : rows[parentRow].firstChild) + position];
    }
    int ChildCount(int parentRow) const {
        return parentRow < 0 ? rootCount : rows[parentRow].childCount;
    }
};

// The whole tree when `typed` is empty; else the nodes whose names contain `typed` (folded as
// the names are) and the nodes above them. With `onlySystems` (system indexes, ascending), the
// nodes of the other systems are left out.
SearchTree FilterSearchTree(const SearchIndex& index, std::string_view typed,
                            const std::vector<int>* onlySystems = nullptr);

}  // namespace orvane
