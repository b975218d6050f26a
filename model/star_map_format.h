#pragma once

// The star map's text, made system by system from the field tables, and cut into the pieces a
// save makes and writes one after another.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/records.h"
#include "model/text_fields.h"

namespace orvane {

// The text that lines were last written as, for the next body whose lines are the same: most
// bodies share the civilization and biosphere block of another (absent, or repeated from the
// body before) and have no atmosphere or the one of the body before, so each is formatted once.
// The lines are known by a key: the shared block, or the bits of the value. The two latest are
// kept, for maps where bodies with and without a block alternate.
template <class Key>
class WrittenLines {
public:
    template <class Write>
    void Append(std::string& out, const Key& key, Write write) {
        for (int k = 0; k < 2; ++k) {
            if (m_known[k] && m_keys[k] == key) {
                out.append(m_texts[k]);
                return;
            }
        }
        const std::size_t start = out.size();
        LineWriter w(out);
        write(w);
        m_keys[m_next] = key;
        m_known[m_next] = true;
        m_texts[m_next].assign(out, start);
        m_next ^= 1;
    }

private:
    Key m_keys[2]{};
    bool m_known[2] = {};
    std::string m_texts[2];
    int m_next = 0;
};

// An atmosphere by its bits, so that a -0 is not taken for a 0.
using AtmosphereBits = std::array<unsigned char, sizeof(CAtmosphere)>;
static_assert(sizeof(CAtmosphere) == 8 * sizeof(float) + 6 * sizeof(int),
              "an atmosphere's bits must hold no padding");

// Formats systems one after another; a block's lines are formatted once for a run of bodies
// that share it.
class SystemFormatter {
public:
    void Append(std::string& out, const CStarSystem& system);

private:
    WrittenLines<AtmosphereBits> m_atmospheres;
    WrittenLines<const CBiosphere*> m_biospheres;
    WrittenLines<const CCivilization*> m_civilizations;
};

// A save is made and written in pieces of some 256 KiB of text, and tells its progress after
// each. The pieces are cut before the text is made, by what a system's star lines and a body's
// lines take on average.
struct SavePieces {
    explicit SavePieces(const std::vector<CStarSystem>& systems);

    // Replaces `out` with the text of piece k.
    void Format(std::size_t k, SystemFormatter& formatter, std::string& out) const;

    const std::vector<CStarSystem>& systems;
    std::vector<std::size_t> ends;  // ends[k]: the system after the last of piece k
};

}  // namespace orvane
