#pragma once

// The pieces of a save, made on two threads and written on a third while the next are made.

#include "model/star_map_file.h"
#include "model/star_map_format.h"

namespace orvane {

// Makes and appends the pieces to `file` in order, telling `progress` the systems written of
// all after each; a failure of the file, or a stop, ends it. On a machine with one core, or
// with no thread to be had, the caller's thread makes every piece.
FileResult WritePieces(AtomicFile& file, const SavePieces& pieces, const FileProgress& progress);

}  // namespace orvane
