// The orvane module as an extension that python3 imports.

#include "module_definition.h"

PYBIND11_MODULE(orvane, m) { orvane::python::DefineModule(m); }
