/*
 * Checks the typed text of a dialog field against its FieldRule and converts it to a value. Check
 * runs the character, empty and range steps in turn and records any failure as the checker's one
 * pending error. CheckFields runs Check over a whole table and keeps every result together with
 * that error. FieldCheckResult looks results up by field id, and ReportFieldError passes the
 * pending message to the dialog's message sink.
 */
#include "forms/field_rules.h"

#include <cassert>
#include <cmath>

#include "model/text_fields.h"

namespace orvane {

double ConvertDecimal(std::string_view text) { return ParseDecimal(text); }

int ConvertCount(std::string_view text) { return ParseInteger(text); }

bool ValidateNoSlash(std::string_view text) { return text.find('/') == std::string_view::npos; }

std::string_view ApplyPrecisionCut(std::string_view text) {
    // For example, ".1234567" becomes ".123456", while "0.1234567" (9 bytes) and ".123456" pass
    // unchanged. The result views the caller's text.
    if (text.size() == 8 && text.front() == '.') return text.substr(0, 7);
    return text;
}

namespace {

double Convert(const FieldRule& rule, std::string_view text) {
    if (rule.kind == FieldKind::IntegerCount) return ConvertCount(text);
    const double value = ConvertDecimal(text);
    // Fields that are not doubles are narrowed here, so the value that is stored and range-checked
    // is the float one.
    return rule.isDouble ? value : static_cast<float>(value);
}

bool InRange(const FieldRule& rule, double value) {
    switch (rule.range) {
        case RangeRule::None:
            return true;
        case RangeRule::NotZero:
            return value != 0;
        case RangeRule::AtMost100:
            // Unsigned fields can never hold a negative value, so only the upper bound is tested;
            // 100 itself passes.
            return value <= 100;
    }
    return true;
}

}  // namespace

FieldResult FieldChecker::Check(const FieldRule& rule, std::string_view typed) {
    // The result starts out failed, with value 0 and the text as typed before any precision cut,
    // so a failing field still reports what was typed.
    FieldResult result{rule.id, false, 0, std::string(typed)};
    const auto fail = [&](FieldFailure failure, std::string_view message) {
        Fail(rule.id, failure, message);
        return result;
    };

    // Text fields get only the '/' check, and their value stays 0.
    if (rule.kind == FieldKind::Text) {
        if (!ValidateNoSlash(typed)) return fail(FieldFailure::BadCharacter, rule.badMessage);
        result.passed = true;
        return result;
    }

    const std::string_view text = rule.cut ? ApplyPrecisionCut(typed) : typed;
    // Under EmptyPolicy::Zero an empty text falls through to Convert, which yields 0. A NotZero
    // rule then fails with its range message, not its empty message.
    if (text.empty()) {
        if (rule.empty == EmptyPolicy::Invalid)
            return fail(FieldFailure::BadCharacter, rule.badMessage);
        if (rule.empty == EmptyPolicy::Required)
            return fail(FieldFailure::MissingValue, rule.emptyMessage);
    } else {
        switch (ValidateDecimal(text, rule.kind == FieldKind::SignedDecimal)) {
            case DecimalCheck::Valid:
                break;
            case DecimalCheck::BadCharacter:
                return fail(FieldFailure::BadCharacter, rule.badMessage);
            case DecimalCheck::TooManyPoints:
                return fail(FieldFailure::TooManyPoints, rule.pointsMessage);
        }
    }

    // IntegerCount texts reach this point after the same character check as unsigned decimals, and
    // only the conversion differs.
    const double value = Convert(rule, text);
    // A number too large for the record's field would be stored as infinity.
    if (!std::isfinite(value)) return fail(FieldFailure::BadCharacter, rule.badMessage);
    if (!InRange(rule, value)) return fail(FieldFailure::OutOfRange, rule.rangeMessage);
    result.value = value;
    result.passed = true;
    return result;
}

void FieldChecker::Fail(std::string_view fieldId, FieldFailure failure, std::string_view message) {
    m_pending = FieldError{fieldId, failure, message};
}

const FieldResult* FieldCheckResult::Find(std::string_view id) const {
    for (const FieldResult& field : fields)
        if (field.id == id) return &field;
    return nullptr;
}

bool FieldCheckResult::Passed(std::string_view id) const {
    const FieldResult* field = Find(id);
    // Without assertions, a wrong id reads as failed, as 0 or as empty text.
    assert(field && "no such field in the checked table");
    return field && field->passed;
}

double FieldCheckResult::Value(std::string_view id) const {
    const FieldResult* field = Find(id);
    assert(field && "no such field in the checked table");
    return field ? field->value : 0;
}

const std::string& FieldCheckResult::Text(std::string_view id) const {
    // Static, so the reference returned for a missing id stays valid after the call.
    static const std::string none;
    const FieldResult* field = Find(id);
    assert(field && "no such field in the checked table");
    return field ? field->text : none;
}

FieldCheckResult CheckFields(std::span<const FieldRule> table, const FieldTextSource& textOf) {
    FieldChecker checker;
    FieldCheckResult result;
    result.fields.reserve(table.size());
    // No rule is skipped after a failure, so fields holds one result per rule. textOf is called
    // once for each rule, in table order.
    for (const FieldRule& rule : table)
        result.fields.push_back(checker.Check(rule, textOf(rule.id)));
    result.error = checker.Pending();
    return result;
}

bool ReportFieldError(const std::optional<FieldError>& pending, const MessageSink& show) {
    if (!pending) return false;
    show(std::string(pending->message));
    return true;
}

}  // namespace orvane
