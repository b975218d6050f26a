#pragma once

// Selection codes shared by the view, the guide and the main frame. On the star map a
// selection is a system index; inside a system it is a pick name: 0 to 2 the stars, 4 to 6
// the giant-construct slots of the three stars, body index + 4 for every other body.
// Name 3 is never produced.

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

}  // namespace orvane
