#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace automation {

// The saved properties of one control, under the names the control persists them by, in the
// order it wrote them. A value equal to its default is not stored (and writing it removes an
// older stored value), so a control reads the default back.
class PropertyBag {
public:
    // The stored value converted to the default's type, or the default when nothing is
    // stored under the name (names match without regard to case) or the stored value does
    // not convert.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
    // Stores the value unless it equals the default (no default: always stored).
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});

    bool contains(const QString& name) const;
    QVariant value(const QString& name) const; // as stored, or an empty QVariant
    QStringList names() const;
    bool isEmpty() const { return entries_.isEmpty(); }
    void clear() { entries_.clear(); }

    // A host keeps a bag as JSON text (numbers, texts and booleans).
    QByteArray toJson() const;
    static PropertyBag fromJson(const QByteArray& json, QString* error = nullptr);

    bool operator==(const PropertyBag&) const = default;

private:
    qsizetype indexOf(const QString& name) const;
    QList<QPair<QString, QVariant>> entries_;
};

} // namespace automation
