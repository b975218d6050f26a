#pragma once

// What the user has selected and what it names in the document. The view picks by pick name:
// on the star map a selection is a system index; inside a system it is a pick name: 0 to 2 the
// stars, 4 to 6 the giant-construct slots of the three stars, body index + 4 for every other
// body. Name 3 is never produced. Everything that acts on the selection (editing, removing,
// copying, printing, the panel, the guide) asks Resolve what it names.

#include "model/document.h"

namespace orvane {

inline constexpr int PICK_NONE = -99;

// Offset between a body index and its pick name.
inline constexpr int kBodyPickOffset = 4;

constexpr int StarPickName(int star) { return star; }
// Construct slots are bodies 0 to 2, so they land on names 4 to 6 like every other body.
constexpr int BodyPickName(int body) { return body + kBodyPickOffset; }
constexpr int BodyOfPickName(int name) { return name - kBodyPickOffset; }

constexpr bool IsStarPick(int name) { return name >= 0 && name < kBodyPickOffset; }
constexpr bool IsConstructPick(int name) {
    return name >= kBodyPickOffset && name < kBodyPickOffset + 3;
}
constexpr bool IsBodyPick(int name) { return name >= kBodyPickOffset + 3; }

// The level the view is at and what is selected there: on the star map a system or nothing;
// inside a system, which stays current while nothing in it is selected, a star, a body slot
// or nothing.
struct Selection {
    enum class Level { Map, System };
    Level level = Level::Map;
    int system = -1;  // the selected system on the map, the current one inside a system
    int star = -1;    // inside a system: 0 to 2, or -1
    int body = -1;    // inside a system: a body slot, or -1

    static Selection OnMap(int system) { return {Level::Map, system < 0 ? -1 : system}; }
    // Inside `system`, what pick name `name` stands for (PICK_NONE and name 3: nothing).
    static Selection InSystem(int system, int name);
    // From the view's ints: on the map `selection` is a system index, inside a system a pick name.
    static Selection FromView(bool mapMode, int currentSystem, int selection);
    // Back to the view's int: the system index on the map, the pick name inside a system,
    // PICK_NONE for nothing.
    int Code() const;

    bool operator==(const Selection&) const = default;
};

// What a selection names in the document.
struct SelectedObject {
    ObjectKind kind = ObjectKind::None;
    int system = -1;
    int index = -1;  // the star of a companion; the body slot of Outstation to Planet

    explicit operator bool() const { return kind != ObjectKind::None; }
    // The system as a whole: a system, its main star, an outstation or an outstation's station.
    bool IsWholeSystem() const {
        return kind == ObjectKind::System || kind == ObjectKind::Outstation;
    }
    // `index` is a body slot of the system.
    bool IsBody() const { return kind >= ObjectKind::Outstation; }
};

// What `selection` names: nothing when it names nothing or no longer exists: a system or body
// index past the end, an absent companion, a construct slot whose star has no construct, a
// companion or construct slot of an outstation.
SelectedObject Resolve(const CTeskDoc& doc, const Selection& selection);
// The same for pick name `name` inside `system`; the answer's `system` is -1.
SelectedObject ResolvePick(const CStarSystem& system, int name);
// The system the selection is inside, or nullptr (on the map, or an index that no longer
// exists).
const CStarSystem* CurrentSystemOf(const CTeskDoc& doc, const Selection& selection);

// Whether a guide item code or pick name names a star or body of the system besides the system
// itself: a present companion, a construct slot whose star has a construct, or a body.
bool HasObject(const CStarSystem& system, int code);

}  // namespace orvane
