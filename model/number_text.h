#pragma once

// Numbers as this program's files and fields hold them, read and written without the C
// library's locale: Qt sets it from the environment, and a comma locale would read "12.5" as 12.

#include <string>
#include <string_view>

namespace orvane {

// The C library's atof and atoi on a token: the longest leading number, 0 when there is none;
// a decimal too large for a double is ±infinity, as atof gives it.
// `whole` tells whether the entire token was that number.
double ParseDecimal(std::string_view token, bool* whole = nullptr);
int ParseInteger(std::string_view token, bool* whole = nullptr);

// The common written form -?digits[.digits] with at most 15 significant digits at `p`: its
// value, read exactly as the general conversion reads it, and where it ends; null when the text
// there is not of that form (the caller then takes the general conversion).
const char* ParseWrittenDecimal(const char* p, const char* end, double& value);

// Appends `value` as printf's "%.*f" prints it with `decimals` decimals, or an int as "%d"
// does, with a '/' after it when `slash` is set.
void AppendFixed(std::string& out, double value, int decimals, bool slash);
void AppendInteger(std::string& out, int value, bool slash);

}  // namespace orvane
