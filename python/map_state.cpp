/*
 * Keeps each live SystemRef and BodyRef of a map on an intrusive doubly linked list headed in
 * MapState. A handle is linked in its constructor and unlinked in its destructor. Each edit entry
 * point rewrites the stored indices: Follow maps system indices through an EditEffect, and the
 * body functions remap the body handles of one system. A negative index marks a record that is
 * gone, so Index() throws StaleHandle. Handles hold shared_ptrs to their map (a body through its
 * system handle), so the MapState outlives every handle on its lists.
 */
#include "map_state.h"

namespace orvane::python {

template <class Handle>
void MapState::Link(Handle*& first, Handle* handle) {
    // Pushes the handle onto the front of the list.
    handle->m_link.next = first;
    if (first) first->m_link.prev = handle;
    first = handle;
}

template <class Handle>
void MapState::Unlink(Handle*& first, Handle* handle) {
    // A handle with no prev is the head, so removing it moves the head to next. The handle's own
    // links are left as they are.
    Handle* prev = handle->m_link.prev;
    Handle* next = handle->m_link.next;
    (prev ? prev->m_link.next : first) = next;
    if (next) next->m_link.prev = prev;
}

SystemRef::SystemRef(std::shared_ptr<MapState> map, int index)
    : m_map(std::move(map)), m_index(index) {
    MapState::Link(m_map->m_systems, this);
}

// The map is still alive here because members, including m_map, are destroyed only after the
// destructor's body runs.
SystemRef::~SystemRef() { MapState::Unlink(m_map->m_systems, this); }

int SystemRef::Index() const {
    if (m_index < 0) throw StaleHandle("this system is no longer in its map");
    return m_index;
}

CStarSystem& SystemRef::System() const { return m_map->doc.systems[Index()]; }

BodyRef::BodyRef(std::shared_ptr<SystemRef> system, int index)
    : m_system(std::move(system)), m_index(index) {
    MapState::Link(m_system->Map()->m_bodies, this);
}

BodyRef::~BodyRef() { MapState::Unlink(m_system->Map()->m_bodies, this); }

int BodyRef::Index() const {
    if (m_index < 0) throw StaleHandle("this body is no longer in its system");
    return m_index;
}

CPlanet& BodyRef::Body() const { return m_system->System().bodies[Index()]; }

void MapState::Follow(const EditEffect& effect) {
    // Any negative index effect.Follow returns makes the handle stale, since Index() then throws.
    for (SystemRef* s = m_systems; s; s = s->m_link.next) s->m_index = effect.Follow(s->m_index);
}

template <class Change>
void MapState::ForBodiesOf(int system, Change&& change) {
    // Body handles already at -1 stay stale. The system is matched by its handle's raw index, so
    // body handles under a stale system are left untouched.
    for (BodyRef* b = m_bodies; b; b = b->m_link.next)
        if (b->m_system->m_index == system && b->m_index >= 0) b->m_index = change(b->m_index);
}

void MapState::SortBodies(int system) {
    CStarSystem& s = doc.systems[system];
    // The sort reads only names and moon flags, and is stable: sorting light copies that carry
    // their index tells where each body goes.
    const int n = static_cast<int>(s.bodies.size());
    CStarSystem marked;
    marked.bodies.resize(n);
    for (int k = 0; k < n; ++k) {
        CPlanet& copy = marked.bodies[k];
        copy.name = s.bodies[k].name;
        copy.isMoon = s.bodies[k].isMoon;
        copy.orbitRadius = static_cast<float>(k);  // exact: a list holds at most 10,000 bodies
    }
    orvane::SortBodies(marked);
    std::vector<int> to(n);
    // This builds to[old index] = new index: the copy now at position k carries its old index. For
    // example, if the body at 0 sorts to position 2, then to[0] = 2. Sorting the real bodies with
    // the same stable sort gives the same order.
    for (int k = 0; k < n; ++k) to[static_cast<int>(marked.bodies[k].orbitRadius)] = k;
    orvane::SortBodies(s);
    ForBodiesOf(system, [&](int index) { return to[index]; });
}

void MapState::BodiesInserted(int system, int at, int count) {
    // Handles at or after `at` shift up by `count`; for example, inserting 2 bodies at 1 turns
    // index 1 into 3.
    ForBodiesOf(system, [&](int index) { return index >= at ? index + count : index; });
}

void MapState::BodiesRemoved(int system, int at, int count) {
    ForBodiesOf(system, [&](int index) {
        // For example, removing 2 bodies at 3 keeps 0–2, makes 3 and 4 stale (-1), and turns 5
        // into 3.
        return index < at ? index : index < at + count ? -1 : index - count;
    });
}

void MapState::Reposition(int system) {
    // RepositionSystem returns the system's new index. The move is followed like any edit, so
    // handles keep meaning their systems.
    const int to = doc.RepositionSystem(system);
    Follow(EditEffect{.moves = {SystemMove{system, to}}, .focus = to});
}

EditEffect MapState::Apply(EditCommand& command) {
    // The command changes the document first, then the handles follow its effect, and the effect
    // is returned to the caller.
    EditEffect effect = command.Apply(doc);
    Follow(effect);
    return effect;
}

}  // namespace orvane::python
