#pragma once

#include <pybind11/pybind11.h>

namespace orvane::python {

// Fills the orvane module: the extension python3 imports and the one the window's scripts see.
void DefineModule(pybind11::module_& m);

}  // namespace orvane::python
