#pragma once

// The map's text as the guide's widgets show it.

#include <QString>
#include <string_view>

#include "model/text_encoding.h"

namespace orvane {

// A record's bytes as the Unicode a widget shows.
inline QString ShownText(std::string_view bytes) {
    return QString::fromStdString(DisplayUtf8(bytes));
}

}  // namespace orvane
