/*
 * Turns Python values into what the editors' field rules accept. TypedText makes the text a user
 * would type for a str or a number. CheckedNumber and CheckedText run that text through a
 * FieldChecker with the dialog's rule, or through a fallback check when there is no rule, and
 * raise TypeError or ValueError when it fails. CheckedChoice bounds an int, and TextValue gives
 * stored bytes back to Python as a str.
 */
#include "field_values.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "model/number_text.h"
#include "model/text_encoding.h"

namespace orvane::python {

std::string TypedText(py::handle value, std::string_view name) {
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    const bool numeric = py::isinstance<py::float_>(value) || py::isinstance<py::int_>(value);
    // bool is tested explicitly because Python's bool is a subclass of int, so True would
    // otherwise pass as 1.
    if (py::isinstance<py::bool_>(value) || !numeric)
        throw py::type_error(std::string(name) + " takes a number or its text");
    // An int goes through Python's own str, so every digit of an arbitrarily large value is kept.
    if (py::isinstance<py::int_>(value)) return py::str(value).cast<std::string>();
    const double number = value.cast<double>();
    if (!std::isfinite(number)) return py::str(value).cast<std::string>();
    // Fixed notation of a finite double reaches at most 309 digits before the point, plus the
    // fraction digits, so 400 bytes are enough. Without a precision, to_chars gives the shortest
    // text that reads back as the same double; for example, 0.1 gives "0.1" and 1e20 gives
    // twenty-one digits.
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    return std::string(buffer, end.ptr);
}

const FieldRule* FindRule(std::span<const FieldRule> table, std::string_view id) {
    for (const FieldRule& rule : table)
        if (rule.id == id) return &rule;
    return nullptr;
}

double CheckedNumber(const FieldRule* rule, py::handle value, std::string_view name) {
    const std::string text = TypedText(value, name);
    if (rule) {
        FieldChecker checker;
        const FieldResult result = checker.Check(*rule, text);
        // Pending() holds the message of the check that failed.
        if (!result.passed) throw py::value_error(std::string(checker.Pending()->message));
        return result.value;
    }
    // Without a rule, ParseDecimal must set `whole`, and the value must stay finite once narrowed
    // to float. For example, 1 followed by 39 zeros is a valid double but overflows float, so it
    // fails. The result is returned narrowed to float.
    bool whole = false;
    const double number = ParseDecimal(text, &whole);
    if (!whole || !std::isfinite(static_cast<float>(number)))
        throw py::value_error(std::string(name) + " must be a finite number, not " + text);
    return static_cast<float>(number);
}

std::string CheckedText(const FieldRule* rule, py::handle value, std::string_view name) {
    if (!py::isinstance<py::str>(value)) throw py::type_error(std::string(name) + " takes a str");
    std::string text = value.cast<std::string>();
    if (rule) {
        FieldChecker checker;
        if (!checker.Check(*rule, text).passed)
            throw py::value_error(std::string(checker.Pending()->message));
    } else if (!ValidateNoSlash(text)) {
        // The file separates its fields with '/': no text of a record may hold one.
        throw py::value_error("Error, sorry but '/' cannot be used.");
    }
    return text;
}

int CheckedChoice(py::handle value, int highest, std::string_view name) {
    if (!py::isinstance<py::int_>(value)) throw py::type_error(std::string(name) + " takes an int");
    const long long number = value.cast<long long>();
    // The range test against `highest` comes first, so its message names the allowed range. The
    // int32 test matters only when `highest` is negative.
    if (highest >= 0 && (number < 0 || number > highest))
        throw py::value_error(std::string(name) + " is a whole number from 0 to " +
                              std::to_string(highest) + ", not " + std::to_string(number));
    if (number < INT32_MIN || number > INT32_MAX)
        throw py::value_error(std::string(name) + " is out of range");
    return static_cast<int>(number);
}

py::str TextValue(const std::string& bytes) { return py::str(DisplayUtf8(bytes)); }

}  // namespace orvane::python
