#pragma once

// Python values checked as the editor dialogs check what is typed into their fields: a str is
// checked exactly as typed, a number as the text that writes it out in full. A failed check
// raises ValueError with the dialog's message.

#include <pybind11/pybind11.h>

#include <span>
#include <string>
#include <string_view>

#include "forms/field_rules.h"

namespace orvane::python {

namespace py = pybind11;

// The text a user would type for `value`: a str as it is, a number in full decimal notation
// (no exponent, which no dialog accepts), "nan" or "inf" as themselves so that they fail.
std::string TypedText(py::handle value, std::string_view name);

// The rule with this id in a dialog's table, or nullptr.
const FieldRule* FindRule(std::span<const FieldRule> table, std::string_view id);

// The number a numeric field stores for `value` (narrowed to float unless the rule says
// double). Without a rule any finite number passes.
double CheckedNumber(const FieldRule* rule, py::handle value, std::string_view name);
// The bytes a text field stores for `value` (a str, kept as UTF-8).
std::string CheckedText(const FieldRule* rule, py::handle value, std::string_view name);
// A whole number from 0 to `highest` (a drop-down list's position or a check box); any int
// when `highest` is negative.
int CheckedChoice(py::handle value, int highest, std::string_view name);

// A record's text as Python shows it: UTF-8, or Windows-1252 for maps from elsewhere.
py::str TextValue(const std::string& bytes);

}  // namespace orvane::python
