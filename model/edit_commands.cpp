/*
 * Implements the map's undoable edit commands and the bounded history that holds them. Each
 * command swaps what it holds with the document's current version, so one routine mostly serves
 * both Apply and Revert. Each reports an EditEffect: the system moves it made, through which
 * callers follow stored indexes, plus the system it was about. EditHistory applies a command when
 * it is pushed, calls Changed after every apply and revert, and drops the oldest steps past a
 * count or byte budget. That budget is measured once per step, at push time.
 */
#include "model/edit_commands.h"

#include <algorithm>
#include <cassert>

#include "model/entities.h"

namespace orvane {

namespace {

// Counts the list's whole capacity rather than its size, plus what TextHeapBytes gives for each
// name.
std::size_t RoutesBytes(const std::vector<CRoute>& routes) {
    std::size_t bytes = routes.capacity() * sizeof(CRoute);
    for (const CRoute& r : routes) bytes += TextHeapBytes(r.name);
    return bytes;
}

}  // namespace

int FollowSystemIndex(int index, const SystemMove& move) {
    // A negative index stands for no system and passes through unchanged.
    if (index < 0) return index;
    if (index == move.from) return move.to;
    // Otherwise close the gap left at `from`, then open one at `to`. Example: move {5, 2} sends 3
    // to 4 and 7 to 6 then back to 7, and leaves 1 alone.
    if (move.from >= 0 && index > move.from) --index;
    if (move.to >= 0 && index >= move.to) ++index;
    return index;
}

int EditEffect::Follow(int index) const {
    // After a whole-map swap, no stored index points at anything.
    if (wholeMap) return -1;
    for (const SystemMove& move : moves) index = FollowSystemIndex(index, move);
    return index;
}

// SystemChange

SystemChange::SystemChange(std::string text, int before, std::optional<CStarSystem> held,
                           Placement placement)
    : EditCommand(std::move(text)),
      m_before(before),
      m_held(std::move(held)),
      m_placement(placement),
      m_hasAfter(m_held.has_value()) {}

// Add holds the system with no old index, Remove holds nothing, and Replace holds the new version.
// m_hasAfter comes from this, so only Remove has no new version for Revert to take out.
std::unique_ptr<SystemChange> SystemChange::Add(std::string text, CStarSystem system) {
    return std::unique_ptr<SystemChange>(
        new SystemChange(std::move(text), -1, std::move(system), Placement::ByName));
}

std::unique_ptr<SystemChange> SystemChange::Remove(std::string text, int index) {
    return std::unique_ptr<SystemChange>(
        new SystemChange(std::move(text), index, std::nullopt, Placement::InPlace));
}

std::unique_ptr<SystemChange> SystemChange::Replace(std::string text, int index, CStarSystem after,
                                                    Placement placement) {
    return std::unique_ptr<SystemChange>(
        new SystemChange(std::move(text), index, std::move(after), placement));
}

EditEffect SystemChange::Exchange(CTeskDoc& doc, int out, bool placeByName, int putAt) {
    auto& systems = doc.systems;
    // The held version goes in, and whatever is taken out becomes the held one; calling this again
    // with the indexes reversed undoes it.
    std::optional<CStarSystem> in = std::move(m_held);
    m_held.reset();
    int at = -1;
    if (out >= 0 && in) {
        // A replacement: the new version takes the old one's index first, then moves.
        m_held = std::move(systems[out]);
        systems[out] = std::move(*in);
        // Placed by name, the new version moves as if appended; otherwise it moves to putAt, which
        // is its own index on Apply and the old index on Revert.
        at = placeByName ? doc.RepositionSystem(out) : out;
        if (!placeByName) doc.MoveSystemTo(out, at = putAt);
    } else if (out >= 0) {
        m_held = std::move(systems[out]);
        // A removal leaves `at` at -1, so the effect's focus reports the system as gone.
        systems.erase(systems.begin() + out);
    } else if (in) {
        if (placeByName) {
            systems.push_back(std::move(*in));
            at = doc.PlaceSystem(static_cast<int>(systems.size()) - 1);
        } else {
            // An exact insert at putAt is how Revert puts a removed system back at its old index.
            systems.insert(systems.begin() + putAt, std::move(*in));
            at = putAt;
        }
    }
    EditEffect effect;
    // One move records the whole exchange: from -1 for an insert, to -1 for a removal.
    effect.moves.push_back({out, at});
    effect.focus = at;
    return effect;
}

EditEffect SystemChange::Apply(CTeskDoc& doc) {
    // m_before serves as both the index taken out and putAt, so an in-place replacement stays
    // where it was.
    EditEffect effect = Exchange(doc, m_before, m_placement == Placement::ByName, m_before);
    // Revert needs this index to take the new version out again.
    m_after = effect.focus;
    return effect;
}

EditEffect SystemChange::Revert(CTeskDoc& doc) {
    // The old version goes back exactly where it was.
    return Exchange(doc, m_hasAfter ? m_after : -1, false, m_before);
}

std::size_t SystemChange::HeldBytes() const {
    return sizeof(*this) + (m_held ? SystemBytes(*m_held) : 0);
}

// AddSystems

AddSystems::AddSystems(std::string text, std::vector<CStarSystem> systems)
    : EditCommand(std::move(text)), m_held(std::move(systems)) {}

EditEffect AddSystems::Apply(CTeskDoc& doc) {
    const std::uint32_t before = static_cast<std::uint32_t>(doc.systems.size());
    // The current systems become pool entries 0..before-1, so any order entry at or above `before`
    // is an added system, and its offset from `before` is its index in m_held.
    SystemPlacer placer(std::move(doc.systems));
    placer.AppendAll(std::move(m_held));
    m_held = {};
    const std::vector<std::uint32_t>& order = placer.Order();
    EditEffect effect;
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        if (order[k] < before) continue;
        const int arrival = static_cast<int>(order[k] - before);
        // Positions come out ascending because k does, and Revert's single pass relies on that.
        m_placed.emplace_back(k, arrival);
        // Insertions at ascending final positions: each old index moves past those before it.
        effect.moves.push_back({-1, k});
        // The focus is the first system given, wherever it lands.
        if (arrival == 0) effect.focus = k;
    }
    doc.systems = placer.Take();
    return effect;
}

EditEffect AddSystems::Revert(CTeskDoc& doc) {
    auto& systems = doc.systems;
    // Each system taken out returns to its own slot in m_held, so applying again places them in
    // the same given order.
    m_held.resize(m_placed.size());
    EditEffect effect;
    std::size_t next = 0, kept = 0;
    // One pass compacts the list: the added systems are met in m_placed order, and the others
    // slide down over them.
    for (std::size_t k = 0; k < systems.size(); ++k) {
        if (next < m_placed.size() && m_placed[next].first == static_cast<int>(k)) {
            m_held[m_placed[next++].second] = std::move(systems[k]);
            continue;
        }
        if (kept != k) systems[kept] = std::move(systems[k]);
        ++kept;
    }
    // Example for the moves below: systems added at 1 and 3 of A B C D give {3,-1} then {1,-1},
    // which take C's index 2 to 2, then to 1.
    systems.resize(kept);
    // Removals from the highest position down, so each position is that of the list then.
    for (auto it = m_placed.rbegin(); it != m_placed.rend(); ++it)
        effect.moves.push_back({it->first, -1});
    m_placed.clear();
    return effect;
}

std::size_t AddSystems::HeldBytes() const {
    // Spare capacity of m_held is counted by sizeof, and each held system by SystemBytes.
    std::size_t bytes = sizeof(*this) + m_placed.capacity() * sizeof(m_placed[0]) +
                        (m_held.capacity() - m_held.size()) * sizeof(CStarSystem);
    for (const CStarSystem& system : m_held) bytes += SystemBytes(system);
    return bytes;
}

// RoutesChange

RoutesChange::RoutesChange(std::string text, std::vector<CRoute> after)
    : EditCommand(std::move(text)), m_held(std::move(after)) {}

EditEffect RoutesChange::Apply(CTeskDoc& doc) {
    // A swap is its own inverse, so Revert calls Apply again; the empty effect moves no system and
    // names no focus.
    std::swap(doc.routes, m_held);
    return {};
}

EditEffect RoutesChange::Revert(CTeskDoc& doc) { return Apply(doc); }

std::size_t RoutesChange::HeldBytes() const { return sizeof(*this) + RoutesBytes(m_held); }

// TerritoriesChange

TerritoriesChange::TerritoriesChange(std::string text, TerritorySettings after)
    : EditCommand(std::move(text)), m_held(std::move(after)) {}

EditEffect TerritoriesChange::Apply(CTeskDoc& doc) {
    std::swap(doc.territories, m_held);
    return {};
}

EditEffect TerritoriesChange::Revert(CTeskDoc& doc) { return Apply(doc); }

std::size_t TerritoriesChange::HeldBytes() const {
    std::size_t bytes = sizeof(*this) + m_held.colours.capacity() * sizeof(m_held.colours[0]);
    for (const auto& colour : m_held.colours) bytes += TextHeapBytes(colour.entity);
    return bytes;
}

// EntityRename

EntityRename::EntityRename(std::string text, const std::vector<CStarSystem>& systems,
                           std::string_view entity, const std::string& newName)
    : EditCommand(std::move(text)) {
    // An entity name that trims to nothing matches no system, so the rename holds nothing.
    if (TrimmedEntityName(entity).empty()) return;
    // Systems whose main star already names newName are left out, so Systems() counts only the
    // texts that change.
    for (int i = 0; i < static_cast<int>(systems.size()); ++i)
        if (SameEntity(EntityOf(systems[i]), entity) &&
            systems[i].stars[0].controllingEntity != newName)
            m_held.emplace_back(i, newName);
}

EditEffect EntityRename::Apply(CTeskDoc& doc) {
    // Each swap puts one text into the main star and keeps the other, so a second call brings back
    // the first names.
    for (auto& [index, name] : m_held)
        std::swap(doc.systems[index].stars[0].controllingEntity, name);
    return {};
}

EditEffect EntityRename::Revert(CTeskDoc& doc) { return Apply(doc); }

std::size_t EntityRename::HeldBytes() const {
    std::size_t bytes = sizeof(*this) + m_held.capacity() * sizeof(m_held[0]);
    for (const auto& held : m_held) bytes += TextHeapBytes(held.second);
    return bytes;
}

// MapChange

MapChange::MapChange(std::string text, std::vector<CStarSystem> systems, std::vector<CRoute> routes)
    : EditCommand(std::move(text)), m_systems(std::move(systems)), m_routes(std::move(routes)) {}

EditEffect MapChange::Swap(CTeskDoc& doc) {
    // Only systems and routes are swapped; the territory settings stay as they are.
    std::swap(doc.systems, m_systems);
    std::swap(doc.routes, m_routes);
    EditEffect effect;
    // Every stored index is void, and Follow reports -1 for all of them.
    effect.wholeMap = true;
    return effect;
}

EditEffect MapChange::Apply(CTeskDoc& doc) { return Swap(doc); }
EditEffect MapChange::Revert(CTeskDoc& doc) { return Swap(doc); }

std::size_t MapChange::HeldBytes() const {
    std::size_t bytes = sizeof(*this) + RoutesBytes(m_routes) +
                        (m_systems.capacity() - m_systems.size()) * sizeof(CStarSystem);
    for (const CStarSystem& system : m_systems) bytes += SystemBytes(system);
    return bytes;
}

// CompositeChange

CompositeChange::CompositeChange(std::string text, std::vector<std::unique_ptr<EditCommand>> parts)
    : EditCommand(std::move(text)), m_parts(std::move(parts)) {}

EditEffect CompositeChange::Apply(CTeskDoc& doc) {
    // The focus is the first part's system, followed through the parts after it.
    EditEffect effect;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        EditEffect step = m_parts[i]->Apply(doc);
        // A later part may move systems, so the focus so far is followed through that part's
        // moves. The moves are appended in the order they were made, so Follow over the combined
        // list agrees.
        effect.focus = i == 0 ? step.focus : step.Follow(effect.focus);
        effect.wholeMap |= step.wholeMap;
        effect.moves.insert(effect.moves.end(), step.moves.begin(), step.moves.end());
    }
    return effect;
}

EditEffect CompositeChange::Revert(CTeskDoc& doc) {
    // Reverted last to first, so the first part's system is the focus as it comes back.
    EditEffect effect;
    for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it) {
        EditEffect step = (*it)->Revert(doc);
        // The last part reverted is the first part, so its focus is the one that remains.
        effect.focus = step.focus;
        effect.wholeMap |= step.wholeMap;
        effect.moves.insert(effect.moves.end(), step.moves.begin(), step.moves.end());
    }
    return effect;
}

std::size_t CompositeChange::HeldBytes() const {
    std::size_t bytes = sizeof(*this);
    for (const auto& part : m_parts) bytes += part->HeldBytes();
    return bytes;
}

// EditHistory

EditHistory::EditHistory(std::size_t maxSteps, std::size_t maxBytes)
    : m_maxSteps(std::max<std::size_t>(maxSteps, 1)), m_maxBytes(maxBytes) {}

EditEffect EditHistory::Push(CTeskDoc& doc, std::unique_ptr<EditCommand> command) {
    assert(command);
    // Steps at m_next and above were undone; a new command makes them unreachable.
    while (m_steps.size() > m_next) {
        m_heldBytes -= m_steps.back().bytes;
        m_steps.pop_back();
    }
    // A clean mark among the dropped steps can no longer be reached.
    if (m_clean && *m_clean > m_next) m_clean.reset();
    EditEffect effect = command->Apply(doc);
    doc.Changed();
    // Measured after Apply, when the command holds the version that is not in the document.
    const std::size_t bytes = command->HeldBytes();
    m_steps.push_back({std::move(command), bytes});
    m_heldBytes += bytes;
    ++m_next;
    Trim();
    return effect;
}

std::string EditHistory::UndoText() const {
    return CanUndo() ? m_steps[m_next - 1].command->Text() : std::string();
}

std::string EditHistory::RedoText() const {
    return CanRedo() ? m_steps[m_next].command->Text() : std::string();
}

EditEffect EditHistory::Undo(CTeskDoc& doc) {
    if (!CanUndo()) return {};
    // The step just below m_next is the newest one applied.
    EditEffect effect = m_steps[--m_next].command->Revert(doc);
    doc.Changed();
    return effect;
}

EditEffect EditHistory::Redo(CTeskDoc& doc) {
    if (!CanRedo()) return {};
    EditEffect effect = m_steps[m_next++].command->Apply(doc);
    doc.Changed();
    return effect;
}

void EditHistory::SetClean() { m_clean = m_next; }

void EditHistory::Clear(bool clean) {
    m_steps.clear();
    m_heldBytes = 0;
    m_next = 0;
    // Without a clean mark, IsClean stays false until SetClean.
    m_clean = clean ? std::optional<std::size_t>(0) : std::nullopt;
}

void EditHistory::Trim() {
    // The newest step stays whatever it holds, so that the change just made can be undone.
    while (m_steps.size() > 1 && (m_steps.size() > m_maxSteps || m_heldBytes > m_maxBytes)) {
        // Dropping the oldest step shifts every later index down by one, so m_next and the clean
        // mark follow. A clean mark at 0 named the state before that step, which undo can no
        // longer reach.
        m_heldBytes -= m_steps.front().bytes;
        m_steps.erase(m_steps.begin());
        --m_next;
        if (m_clean) {
            if (*m_clean == 0)
                m_clean.reset();
            else
                --*m_clean;
        }
    }
}

}  // namespace orvane
