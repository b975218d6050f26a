#pragma once

// The checks every editor dialog applies to the texts of its fields, and the one-pending-error
// rule by which a dialog reports them. Qt-free: texts are the bytes the user typed.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_fields.h"

namespace orvane {

enum class FieldKind {
    Text,             // any bytes but '/'
    UnsignedDecimal,  // digits and '.'
    SignedDecimal,    // digits and '.', and '-' as the very first byte
    IntegerCount,     // checked as an unsigned decimal, converted as an integer
};

// What an empty text means in a numeric field.
enum class EmptyPolicy {
    Zero,      // the value is 0, no error
    Invalid,   // fails with the bad-character message
    Required,  // fails with the field's own must-have-a-value message
};

// Applied only when the text passed its character check.
enum class RangeRule { None, NotZero, AtMost100 };

enum class FieldFailure { BadCharacter, TooManyPoints, MissingValue, OutOfRange };

struct FieldRule {
    // Names the field within its dialog; the dialog gives its edit control this objectName.
    std::string_view id = {};
    FieldKind kind = FieldKind::Text;
    EmptyPolicy empty = EmptyPolicy::Zero;
    RangeRule range = RangeRule::None;
    bool cut = false;                  // the precision cut of the body data fields
    bool isDouble = false;             // converted to double; otherwise narrowed to float
    std::string_view badMessage = {};  // for a text field: the '/' message
    std::string_view pointsMessage = {};
    std::string_view emptyMessage = {};  // with EmptyPolicy::Required
    std::string_view rangeMessage = {};  // with a range rule
};

// The C library's atof: the longest leading decimal number, 0 when there is none. Decimal point
// '.', whatever the process locale.
double ConvertDecimal(std::string_view text);

// The C library's atoi, saturating instead of overflowing.
int ConvertCount(std::string_view text);

bool ValidateNoSlash(std::string_view text);

// A text of exactly 8 bytes that starts with '.' loses its last byte: values typed as
// ".1234567" keep six decimals, as the body data fields have always stored them.
std::string_view ApplyPrecisionCut(std::string_view text);

struct FieldError {
    std::string_view fieldId;
    FieldFailure failure;
    std::string_view message;
};

struct FieldResult {
    std::string_view id;
    bool passed = false;
    double value = 0;  // numeric fields that passed (narrowed to the field's width)
    std::string text;  // as typed
};

// Checks fields one after another and keeps one pending error: each failure replaces the one
// before, so the message a dialog shows is that of the last failing field in check order.
class FieldChecker {
public:
    FieldResult Check(const FieldRule& rule, std::string_view text);
    // A failure found across fields (a maximum below its minimum).
    void Fail(std::string_view fieldId, FieldFailure failure, std::string_view message);
    const std::optional<FieldError>& Pending() const { return m_pending; }

private:
    std::optional<FieldError> m_pending;
};

struct FieldCheckResult {
    std::vector<FieldResult> fields;  // in check order
    std::optional<FieldError> error;  // the last failure in check order

    bool Ok() const { return !error; }
    const FieldResult* Find(std::string_view id) const;
    // For an id of the checked table; a wrong id is a programming error (asserted).
    bool Passed(std::string_view id) const;
    double Value(std::string_view id) const;
    const std::string& Text(std::string_view id) const;
};

// Gives the current text of the field with this id.
using FieldTextSource = std::function<std::string(std::string_view id)>;

// Checks every field of a dialog's table in the table's order.
FieldCheckResult CheckFields(std::span<const FieldRule> table, const FieldTextSource& textOf);

using MessageSink = std::function<void(const std::string&)>;

// Shows the pending error's message through `show` (the dialog's one modal message box).
// Returns whether there was an error to show.
bool ReportFieldError(const std::optional<FieldError>& pending, const MessageSink& show);

}  // namespace orvane
