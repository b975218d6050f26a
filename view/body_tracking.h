#pragma once

// The view's hold on the bodies of the system it shows, kept beside the document rather than
// in it: what tells each body from the others (to find it again after an edit, an undo or a
// redo reordered, renamed, added or removed bodies) and how far the animation has moved it
// along its orbit. Qt-free.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/records.h"

namespace orvane {

class BodyTracking {
public:
    // Every body of `system`, each at the start of its orbit.
    void Reset(const CStarSystem& system);
    // Finds the bodies again in `system`, the same system after a change. Returns, per body
    // index before the change, its index now or -1 when it is gone. Angles go with their
    // bodies; a body new to the system starts at the start of its orbit. `known`, when given,
    // is one body whose move is known ({index before, index after}: an editor's body,
    // whatever became of its name).
    std::vector<int> Follow(const CStarSystem& system,
                            std::optional<std::pair<int, int>> known = std::nullopt);
    // One tick of the orbit timer for the bodies of `system`.
    void Advance(const CStarSystem& system);

    // Degrees the animation has moved each body, by body index (bodies past its end: none).
    const std::vector<float>& Angles() const { return m_angles; }
    std::vector<float>& Angles() { return m_angles; }

private:
    // What the records give of a body's identity: a rename changes it, moving does not.
    struct Key {
        std::string name, type;
        bool moon = false;
        bool operator==(const Key&) const = default;
    };
    static std::vector<Key> KeysOf(const CStarSystem& system);

    std::vector<Key> m_keys;
    std::vector<float> m_angles;
};

}  // namespace orvane
