/*
 * Keeps a control's saved properties as an ordered list of name/value pairs, searched one by one
 * without regard to case. A rewrite replaces only the value, so the first spelling of a name
 * stays. Writes check the default through coercion and drop an entry whose value converts to it.
 * Reads convert back to the default's type and fall back to the default on failure. JSON keeps the
 * order as an array of two-element arrays.
 */
#include "platform/automation/property_bag.h"

#include "platform/automation/coercion.h"
#include "platform/automation/errors.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace automation {
namespace {

// A value counts as the default only when a default is given and the value, converted to the
// default's type, compares equal. For example, the text "5" against a default of 5 converts to 5
// and matches. A failed conversion means "not the default", so the value is kept.
bool equalsDefault(const QVariant& value, const QVariant& defaultValue)
{
    if (!defaultValue.isValid())
        return false;
    try {
        return coerce(value, defaultValue.metaType()) == defaultValue;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

// Returns the first match or -1; with duplicate names (possible after fromJson) later ones are
// never seen.
qsizetype PropertyBag::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const qsizetype i = indexOf(name);
    if (i < 0)
        return defaultValue;
    const QVariant& stored = entries_[i].second;
    // Without a default there is nothing to convert to, so the stored value comes back with its
    // stored type.
    if (!defaultValue.isValid())
        return stored;
    try {
        return coerce(stored, defaultValue.metaType());
    } catch (const Error&) {
        return defaultValue;
    }
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const qsizetype i = indexOf(name);
    // The default check comes before the update, so writing the default removes an older entry
    // instead of leaving a stale value that a later read would return.
    if (equalsDefault(value, defaultValue)) {
        if (i >= 0)
            entries_.removeAt(i);
        return;
    }
    if (i >= 0)
        entries_[i].second = value;
    else
        entries_.append({name, value});
}

bool PropertyBag::contains(const QString& name) const { return indexOf(name) >= 0; }

QVariant PropertyBag::value(const QString& name) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? QVariant() : entries_[i].second;
}

QStringList PropertyBag::names() const
{
    QStringList result;
    for (const auto& e : entries_)
        result.append(e.first);
    return result;
}

QByteArray PropertyBag::toJson() const
{
    QJsonArray array;
    for (const auto& e : entries_)
        array.append(QJsonArray{e.first, QJsonValue::fromVariant(e.second)});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

PropertyBag PropertyBag::fromJson(const QByteArray& json, QString* error)
{
    PropertyBag bag;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // On bad text, or JSON that is not an array, the bag comes back empty and the parser's message
    // goes into error.
    if (parseError.error != QJsonParseError::NoError || !doc.isArray()) {
        if (error)
            *error = QStringLiteral("Las propiedades guardadas no son válidas: %1").arg(parseError.errorString());
        return bag;
    }
    // Elements that are not two-element arrays with a string name are skipped without any report;
    // duplicates are appended as they come.
    for (const QJsonValue& v : doc.array()) {
        const QJsonArray pair = v.toArray();
        if (pair.size() == 2 && pair[0].isString())
            bag.entries_.append({pair[0].toString(), pair[1].toVariant()});
    }
    // Cleared on success, so a caller can reuse one error string across calls.
    if (error)
        error->clear();
    return bag;
}

} // namespace automation
