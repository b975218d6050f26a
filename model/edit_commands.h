#pragma once

// Every change a user makes to the map is one edit command that can apply and revert itself.
// A command holds only what it changes: the one system that is not in the document at the
// moment (an edit swaps its two versions), the other route list or territory settings, or —
// for a whole new map — the other map once. Commands know nothing of the view; what they did is
// told in an EditEffect so that whoever shows the map can keep its stored indexes on their systems.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"

namespace orvane {

// One system taken out at `from` and put in at `to` (indexes of the list before and after);
// -1 where nothing was taken out or put in.
struct SystemMove {
    int from = -1;
    int to = -1;
};

// Where a stored system index points after the move: its system's new index, or -1 when its
// system is gone.
int FollowSystemIndex(int index, const SystemMove& move);

struct EditEffect {
    std::vector<SystemMove> moves;  // in the order they were made
    bool wholeMap = false;          // every system was replaced
    int focus = -1;                 // the system the change was about, or -1 when it is gone

    // Follows `index` through every move; -1 when its system is gone or the map was replaced.
    int Follow(int index) const;
};

class EditCommand {
public:
    explicit EditCommand(std::string text) : m_text(std::move(text)) {}
    virtual ~EditCommand() = default;

    // What the Undo and Redo menu items name ("Add System").
    const std::string& Text() const { return m_text; }
    virtual EditEffect Apply(CTeskDoc& doc) = 0;
    virtual EditEffect Revert(CTeskDoc& doc) = 0;
    // Memory the command holds now.
    virtual std::size_t HeldBytes() const = 0;

private:
    std::string m_text;
};

// Adds, removes or replaces one system. Whenever the new version goes in, it is placed as an
// appended system is placed (its bodies sorted, then into its place in name order), unless the
// change keeps the system where it is (a body or companion removed, a body edited).
class SystemChange : public EditCommand {
public:
    enum class Placement { ByName, InPlace };

    // A new system, appended and placed.
    static std::unique_ptr<SystemChange> Add(std::string text, CStarSystem system);
    // System `index` removed.
    static std::unique_ptr<SystemChange> Remove(std::string text, int index);
    // System `index` replaced by `after`.
    static std::unique_ptr<SystemChange> Replace(std::string text, int index, CStarSystem after,
                                                 Placement placement);

    EditEffect Apply(CTeskDoc& doc) override;
    EditEffect Revert(CTeskDoc& doc) override;
    std::size_t HeldBytes() const override;

private:
    SystemChange(std::string text, int before, std::optional<CStarSystem> held,
                 Placement placement);
    // Takes out the version at `out` (unless -1), puts the held version in (if any) and keeps
    // the one taken out. Returns the index of the version put in.
    EditEffect Exchange(CTeskDoc& doc, int out, bool placeByName, int putAt);

    int m_before;                       // index of the old version before the change; -1 for Add
    int m_after = -1;                   // index of the new version after the change; -1 for Remove
    std::optional<CStarSystem> m_held;  // the version not in the document now
    Placement m_placement;
    bool m_hasAfter;
};

// Many systems added as one step (a paste, an import): each is placed as an appended system is
// placed, in the given order, and undoing takes exactly those systems out again. Costs one
// pass over the map however many systems come, where one SystemChange each would move the
// whole list for every one of them.
class AddSystems : public EditCommand {
public:
    AddSystems(std::string text, std::vector<CStarSystem> systems);
    EditEffect Apply(CTeskDoc& doc) override;
    EditEffect Revert(CTeskDoc& doc) override;
    std::size_t HeldBytes() const override;

private:
    std::vector<CStarSystem> m_held;  // while not applied, in the order they are added
    // While applied: where each added system stands, ascending, with its place in m_held.
    std::vector<std::pair<int, int>> m_placed;
};

// The route list replaced by another (one route added, one removed, all removed).
class RoutesChange : public EditCommand {
public:
    RoutesChange(std::string text, std::vector<CRoute> after);
    EditEffect Apply(CTeskDoc& doc) override;
    EditEffect Revert(CTeskDoc& doc) override;
    std::size_t HeldBytes() const override;

private:
    std::vector<CRoute> m_held;
};

// The territories' settings (reach and colours) replaced by others. Moves no system.
class TerritoriesChange : public EditCommand {
public:
    TerritoriesChange(std::string text, TerritorySettings after);
    EditEffect Apply(CTeskDoc& doc) override;
    EditEffect Revert(CTeskDoc& doc) override;
    std::size_t HeldBytes() const override;

private:
    TerritorySettings m_held;
};

// Every system of one controlling entity given another name for it (its main star's
// controlling entity, which names the entity the system belongs to). A name that is another
// entity's joins the two. Only the systems whose text changes are held, each with the text
// that is not in the document at the moment.
class EntityRename : public EditCommand {
public:
    // The systems of `entity` (as SameEntity compares names) in `systems`, to be named
    // `newName`; a blank `entity` names no systems.
    EntityRename(std::string text, const std::vector<CStarSystem>& systems, std::string_view entity,
                 const std::string& newName);
    // How many systems the rename changes.
    std::size_t Systems() const { return m_held.size(); }
    EditEffect Apply(CTeskDoc& doc) override;
    EditEffect Revert(CTeskDoc& doc) override;
    std::size_t HeldBytes() const override;

private:
    std::vector<std::pair<int, std::string>> m_held;  // system index, the other text
};

// The whole map replaced (a generated map): the other map is held once.
class MapChange : public EditCommand {
public:
    MapChange(std::string text, std::vector<CStarSystem> systems, std::vector<CRoute> routes);
    EditEffect Apply(CTeskDoc& doc) override;
    EditEffect Revert(CTeskDoc& doc) override;
    std::size_t HeldBytes() const override;

private:
    EditEffect Swap(CTeskDoc& doc);
    std::vector<CStarSystem> m_systems;
    std::vector<CRoute> m_routes;
};

// Several commands as one step (systems pasted, an import): applied in order, reverted in
// reverse order.
class CompositeChange : public EditCommand {
public:
    CompositeChange(std::string text, std::vector<std::unique_ptr<EditCommand>> parts);
    EditEffect Apply(CTeskDoc& doc) override;
    EditEffect Revert(CTeskDoc& doc) override;
    std::size_t HeldBytes() const override;

private:
    std::vector<std::unique_ptr<EditCommand>> m_parts;
};

// The undo history: a bounded stack of applied commands with a clean mark (the state last
// saved). Pushing after an undo drops the undone steps.
class EditHistory {
public:
    static constexpr std::size_t kDefaultMaxSteps = 100;
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;

    explicit EditHistory(std::size_t maxSteps = kDefaultMaxSteps,
                         std::size_t maxBytes = kDefaultMaxBytes);

    // Applies the command and keeps it as the newest step.
    EditEffect Push(CTeskDoc& doc, std::unique_ptr<EditCommand> command);
    bool CanUndo() const { return m_next > 0; }
    bool CanRedo() const { return m_next < m_steps.size(); }
    // Texts of the step Undo and Redo would take; empty when there is none.
    std::string UndoText() const;
    std::string RedoText() const;
    EditEffect Undo(CTeskDoc& doc);
    EditEffect Redo(CTeskDoc& doc);

    // The document as it is now is the saved one.
    void SetClean();
    bool IsClean() const { return m_clean && *m_clean == m_next; }
    // Forgets every step (a new or opened map); the document is clean, unless it matches no
    // saved file (a recovered map), when no step can make it clean again.
    void Clear(bool clean = true);

    std::size_t Steps() const { return m_steps.size(); }
    // What the steps held when each was pushed (undoing a step swaps in a version of about
    // the same size).
    std::size_t HeldBytes() const { return m_heldBytes; }

private:
    struct Step {
        std::unique_ptr<EditCommand> command;
        std::size_t bytes = 0;
    };
    void Trim();

    std::vector<Step> m_steps;
    std::size_t m_heldBytes = 0;
    std::size_t m_next = 0;                  // steps below this are applied
    std::optional<std::size_t> m_clean = 0;  // m_next of the saved state; none once it is lost
    std::size_t m_maxSteps;
    std::size_t m_maxBytes;
};

}  // namespace orvane
