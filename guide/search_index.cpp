#include "guide/search_index.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "guide/guide_data.h"
#include "model/text_encoding.h"

namespace orvane {

namespace {

// The small letter of a capital; any other code point unchanged.
char32_t SmallLetter(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1: À to Þ but ×
    if (c == 0x130) return 'i';                                // İ
    if (c == 0x178) return 0xFF;                               // Ÿ
    // Latin Extended-A pairs its capitals and small letters, the capital first; two runs
    // start on odd code points.
    const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool evenRun = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if (oddRun) return c % 2 ? c + 1 : c;
    if (evenRun) return c % 2 ? c : c + 1;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// The letter without its accent of a small letter of the Latin-1 and Latin Extended-A blocks
// or of the Greek ones with tonos or dialytika, so that "eps" finds "\u00c9psilon"; any other
// code point unchanged. '-' in the tables marks a letter that is its own base (\u00e6, \u0153).
char32_t BaseLetter(char32_t c) {
    // U+00E0 to U+00FF, and U+0100 to U+017F.
    static constexpr std::string_view kLatin1 = "aaaaaa-ceeeeiiiidnooooo-ouuuuy-y";
    static constexpr std::string_view kExtendedA =
        "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii--jjkk-llllllllll"
        "nnnnnn---oooooo--rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
    auto from = [c](std::string_view table, char32_t first) -> char32_t {
        const char base = table[c - first];
        return base == '-' ? c : static_cast<char32_t>(base);
    };
    if (c >= 0xE0 && c <= 0xFF) return from(kLatin1, 0xE0);
    if (c >= 0x100 && c <= 0x17F) return from(kExtendedA, 0x100);
    switch (c) {
        case 0x386:
        case 0x3AC:
            return 0x3B1;  // alpha
        case 0x388:
        case 0x3AD:
            return 0x3B5;  // epsilon
        case 0x389:
        case 0x3AE:
            return 0x3B7;  // eta
        case 0x38A:
        case 0x3AF:
        case 0x3CA:
        case 0x390:
            return 0x3B9;  // iota
        case 0x38C:
        case 0x3CC:
            return 0x3BF;  // omicron
        case 0x38E:
        case 0x3CD:
        case 0x3CB:
        case 0x3B0:
            return 0x3C5;  // upsilon
        case 0x38F:
        case 0x3CE:
            return 0x3C9;  // omega
        case 0x3C2:
            return 0x3C3;  // final sigma
        default:
            return c;
    }
}

// A combining accent, written after the letter it marks.
bool IsCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

// Appends the folded form of valid UTF-8.
void AppendFolded(std::string& out, std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c));
            ++i;
            continue;
        }
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        char32_t code = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (!IsCombiningMark(code)) AppendUtf8(out, BaseLetter(SmallLetter(code)));
        i += extra + 1;
    }
}

void AppendName(std::string& folded, std::string_view bytes) {
    if (IsValidUtf8(bytes))
        AppendFolded(folded, bytes);
    else
        AppendFolded(folded, Windows1252ToUtf8(bytes));
    folded.push_back('\0');
}

void AddItems(SearchIndex& index, const CStarSystem& system, int systemIndex, int parent,
              const std::vector<GuideItem>& items) {
    for (const GuideItem& item : items) {
        const int node = static_cast<int>(index.nodes.size());
        index.nodes.push_back({systemIndex, item.code, parent});
        index.start.push_back(static_cast<std::uint32_t>(index.folded.size()));
        // A companion's label carries a note; only its name is searched.
        AppendName(index.folded, item.code == 1 || item.code == 2
                                     ? std::string_view(system.stars[item.code].starName)
                                     : std::string_view(item.label));
        AddItems(index, system, systemIndex, node, item.children);
    }
}

// Rows under each parent, in `children`, and each row's position among them.
void LinkChildren(SearchTree& tree) {
    const int count = static_cast<int>(tree.rows.size());
    // How many rows each parent has, the root counted at slot 0 and row r at r + 1.
    std::vector<int> next(count + 1, 0);
    for (const SearchTree::Row& row : tree.rows) ++next[row.parent + 1];
    tree.rootCount = next[0];
    int at = 0;
    for (int p = 0; p <= count; ++p) {
        const int n = next[p];
        next[p] = at;
        if (p > 0) tree.rows[p - 1].firstChild = at, tree.rows[p - 1].childCount = n;
        at += n;
    }
    tree.children.resize(count);
    for (int r = 0; r < count; ++r) {
        SearchTree::Row& row = tree.rows[r];
        int& slot = next[row.parent + 1];
        const int first = row.parent < 0 ? 0 : tree.rows[row.parent].firstChild;
        row.position = slot - first;
        tree.children[slot++] = r;
    }
}

}  // namespace

std::string FoldForSearch(std::string_view bytes) {
    std::string folded;
    folded.reserve(bytes.size());
    AppendFolded(folded, DisplayUtf8(bytes));
    return folded;
}

SearchIndex BuildSearchIndex(const CTeskDoc& doc) {
    SearchIndex index;
    for (int i = 0; i < static_cast<int>(doc.systems.size()); ++i) {
        const CStarSystem& s = doc.systems[i];
        const int node = static_cast<int>(index.nodes.size());
        index.nodes.push_back({i, -1, -1});
        index.start.push_back(static_cast<std::uint32_t>(index.folded.size()));
        AppendName(index.folded, s.DisplayName());
        // The system item also stands for its main star, whose name the panel shows.
        if (!s.IsOutstation() && s.stars[0].starName != s.DisplayName())
            AppendName(index.folded, s.stars[0].starName);
        AddItems(index, s, i, node, SystemItems(s));
    }
    return index;
}

std::string SearchLabel(const CTeskDoc& doc, const SearchIndex::Node& node) {
    const CStarSystem& s = doc.systems[node.system];
    return node.code < 0 ? s.DisplayName() : ItemLabel(s, node.code);
}

SearchTree FilterSearchTree(const SearchIndex& index, std::string_view typed,
                            const std::vector<int>* onlySystems) {
    SearchTree tree;
    std::string needle = FoldForSearch(typed);
    // A name never holds the separator, so neither may the text searched for.
    std::erase(needle, '\0');
    const int nodeCount = static_cast<int>(index.nodes.size());
    const auto kept = [onlySystems](int system) {
        return !onlySystems || std::binary_search(onlySystems->begin(), onlySystems->end(), system);
    };
    if (needle.empty()) {
        // A node's parent comes before it, in the same system: kept with it, already a row.
        std::vector<int> rowOf(nodeCount, -1);
        if (!onlySystems) tree.rows.reserve(nodeCount);
        for (int n = 0; n < nodeCount; ++n) {
            const SearchIndex::Node& node = index.nodes[n];
            if (!kept(node.system)) continue;
            rowOf[n] = static_cast<int>(tree.rows.size());
            tree.rows.push_back({n, node.parent < 0 ? -1 : rowOf[node.parent]});
        }
        LinkChildren(tree);
        return tree;
    }
    // Above a node sit at most its system and its planet; the rows last added for each depth
    // are the ones a later node of the same branch hangs under.
    std::array<std::pair<int, int>, 3> branch{};  // (node, row) per depth
    int lastNode = -1;
    const std::string_view text = index.folded;
    for (std::size_t at = text.find(needle); at != std::string_view::npos;) {
        const auto after = std::upper_bound(index.start.begin(), index.start.end(), at);
        const int node = static_cast<int>(after - index.start.begin()) - 1;
        const std::size_t next = after == index.start.end() ? text.size() : *after;
        if (!kept(index.nodes[node].system)) {
            at = text.find(needle, next);
            continue;
        }
        std::array<int, 3> chain{};
        int depth = 0;
        for (int n = node; n >= 0 && depth < 3; n = index.nodes[n].parent) chain[depth++] = n;
        std::reverse(chain.begin(), chain.begin() + depth);
        for (int d = 0; d < depth; ++d) {
            if (chain[d] <= lastNode) continue;  // already a row: tree order puts it first
            const int parentRow = d == 0 ? -1 : branch[d - 1].second;
            branch[d] = {chain[d], static_cast<int>(tree.rows.size())};
            tree.rows.push_back({chain[d], parentRow});
            lastNode = chain[d];
        }
        tree.rows[branch[depth - 1].second].match = true;
        if (tree.firstMatch < 0) tree.firstMatch = branch[depth - 1].second;
        at = text.find(needle, next);
    }
    LinkChildren(tree);
    return tree;
}

}  // namespace orvane
