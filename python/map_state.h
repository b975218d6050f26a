#pragma once

// What the Python objects of one map share: the document, the problems its file had, and every
// live handle on its systems and bodies. A handle names a system or a body by its index and is
// moved along whenever an edit moves the record, so that a Python object keeps meaning the
// record it was taken from while the map keeps its name order and sorted bodies.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/edit_commands.h"
#include "model/star_map_file.h"

namespace orvane::python {

struct MapState;

// A handle's place in its map's list of live handles of its type (intrusive, so that taking
// and dropping a handle costs no allocation while a script walks a large map).
template <class Handle>
struct HandleLink {
    Handle* prev = nullptr;
    Handle* next = nullptr;
};

// Raised when a handle's record has left its map; Python sees a RuntimeError.
class StaleHandle : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SystemRef {
public:
    SystemRef(std::shared_ptr<MapState> map, int index);
    ~SystemRef();
    SystemRef(const SystemRef&) = delete;
    SystemRef& operator=(const SystemRef&) = delete;

    const std::shared_ptr<MapState>& Map() const { return m_map; }
    // The system's index now; throws StaleHandle when the system was removed.
    int Index() const;
    CStarSystem& System() const;

private:
    friend struct MapState;
    std::shared_ptr<MapState> m_map;
    int m_index;
    HandleLink<SystemRef> m_link;
};

class BodyRef {
public:
    BodyRef(std::shared_ptr<SystemRef> system, int index);
    ~BodyRef();
    BodyRef(const BodyRef&) = delete;
    BodyRef& operator=(const BodyRef&) = delete;

    const std::shared_ptr<SystemRef>& SystemHandle() const { return m_system; }
    // Throws StaleHandle when the body was removed.
    int Index() const;
    CPlanet& Body() const;

private:
    friend struct MapState;
    std::shared_ptr<SystemRef> m_system;
    int m_index;
    HandleLink<BodyRef> m_link;
};

struct MapState {
    CTeskDoc doc;
    std::vector<FileProblem> problems;

    MapState() = default;
    MapState(const MapState&) = delete;
    MapState& operator=(const MapState&) = delete;

    // Moves every system handle as the edit moved its system.
    void Follow(const EditEffect& effect);
    // Sorts the bodies of the system at `system` as the document keeps them; every body
    // handle of the system follows its body.
    void SortBodies(int system);
    // Body handles of the system follow `count` bodies put in at `at`, or taken out there
    // (their own handles go stale).
    void BodiesInserted(int system, int at, int count);
    void BodiesRemoved(int system, int at, int count);
    // Places the system again after its name changed.
    void Reposition(int system);
    // Applies an edit command to the document and follows its moves.
    EditEffect Apply(EditCommand& command);

private:
    friend class SystemRef;
    friend class BodyRef;
    // Sets each live body handle of the system to change(its index).
    template <class Change>
    void ForBodiesOf(int system, Change&& change);
    template <class Handle>
    static void Link(Handle*& first, Handle* handle);
    template <class Handle>
    static void Unlink(Handle*& first, Handle* handle);

    SystemRef* m_systems = nullptr;  // the first live handle of each list
    BodyRef* m_bodies = nullptr;
};

}  // namespace orvane::python
