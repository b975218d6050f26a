#pragma once

// A body with only the fields that decide what kind of object it is; each test sets the rest it
// needs.

#include "model/records.h"

namespace orvane::test {

inline CPlanet Body(const char* name, const char* type, int isMoon = 0) {
    CPlanet b;
    b.name = name;
    b.type = type;
    b.isMoon = isMoon;
    return b;
}

}  // namespace orvane::test
