#pragma once

// The lines of a body's blocks as the star map file holds them. The reader needs them too: a
// block whose lines read as the defaults is recognised by its text.

#include "model/records.h"
#include "model/text_fields.h"

namespace orvane {

void WriteAtmosphere(LineWriter& w, const CAtmosphere& a);
// The biosphere line and the biology notes.
void WriteBiosphere(LineWriter& w, const CBiosphere& bio);
// The civilization line, its history, its notes and its numbers line.
void WriteCivilization(LineWriter& w, const CCivilization& c);

}  // namespace orvane
