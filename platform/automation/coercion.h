#pragma once
#include <QMetaType>
#include <QVariant>

namespace automation {

// Converts a value to the type a member takes, as the old automation did: numbers to whole
// numbers round half to even and fail with DISP_E_OVERFLOW outside the type's range; text
// becomes a number in the regional format (or the plain one); True is -1; an empty value is
// 0, "" or False; objects travel as QObject pointers and an empty value is Nothing. What
// cannot be converted throws Error(DISP_E_TYPEMISMATCH).
QVariant coerce(const QVariant& value, QMetaType target);

// Objects travel in variants as QObject*; this turns any pointer to a QObject class into that.
QVariant normalizeObject(const QVariant& value);

// The object a variant holds, or nullptr (Nothing).
QObject* objectOf(const QVariant& value);

} // namespace automation
