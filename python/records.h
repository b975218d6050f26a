#pragma once

// The Python classes of a map's records: System, Star, Body, Atmosphere, Biosphere,
// Civilization and Route.

#include <pybind11/pybind11.h>

#include <memory>

#include "map_state.h"

namespace orvane::python {

namespace py = pybind11;

// Star k of a system: 0 the main star, 1 and 2 the companions.
struct StarHandle {
    std::shared_ptr<SystemRef> system;
    int k = 0;
};

// A part of a body (its atmosphere, biosphere or civilization), or one of its own made in
// Python that is copied into a body when assigned.
template <class Part>
struct PartHandle {
    std::shared_ptr<BodyRef> body;
    std::shared_ptr<Part> owned;
};

// The system at `index` of the map as a Python object.
py::object SystemObject(const std::shared_ptr<MapState>& map, int index);
// A system on its own (a random one, not yet in a map): the only system of a map of its own.
py::object LoneSystem(CStarSystem system);
// The body at `index` of a system handle.
py::object BodyObject(const std::shared_ptr<SystemRef>& system, int index);

void BindRecords(py::module_& m);

}  // namespace orvane::python
