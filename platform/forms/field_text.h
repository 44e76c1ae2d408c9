#pragma once
#include "platform/db/value.h"

#include <QString>
#include <functional>

namespace forms {

// How a bound box or a grid cell shows a field's value and reads typed text back.
// Either function may be left empty for the default.
struct FieldFormat {
    std::function<QString(const db::Value&)> format;
    std::function<db::Value(const QString&)> parse;
};

// The default display: numbers with the user's decimal separator and no grouping,
// dates dd/MM/yyyy (with the time when there is one), yes/no as True/False, Null empty.
QString defaultText(const db::Value& value);

// The text of a value through a format (the default when it has none).
QString formatValue(const FieldFormat& format, const db::Value& value);

// Typed text as a value for a field of the type: empty text is Null for every field but
// text fields; a box with an input mask counts as empty when it holds no digit or letter.
// The field converts the rest when it is stored.
db::Value parseText(const FieldFormat& format, const QString& text, db::FieldType type, bool masked = false);

} // namespace forms
