/*
 * Implements the test members: Probe raises events, throws its own error and calls other objects
 * late bound, while Gauge keeps one level saved through the property bag with a default of 5.
 */
#include "probe.h"

#include "platform/automation/dispatch.h"
#include "platform/automation/errors.h"
#include "platform/automation/events.h"
#include "platform/automation/property_bag.h"

namespace automation_test {

Probe::Probe() : leaf_(new automation_test::Leaf(this)) {}

qint32 Probe::Run(qint16 times)
{
    qint32 done = 0;
    for (qint16 i = 1; i <= times; ++i) {
        // The second argument is Cancel. It is read back after RaiseEvent returns, so a handler's
        // change must come back through args.
        QVariantList args{QVariant::fromValue<qint16>(i), false};
        automation::RaiseEvent(this, QStringLiteral("Tick"), args);
        // Counted before the Cancel check, so the tick that cancels still counts: cancelling on
        // tick 3 returns 3.
        ++done;
        if (args[1].toBool())
            break;
    }
    return done;
}

QString Probe::Twice(const QString& text, qint16 times) { return text.repeated(times); }

void Probe::Swap(qint32& a, qint32& b) { std::swap(a, b); }

QVariant Probe::Echo(const QVariant& value) { return value; }

void Probe::Fail() { throw automation::Error(automation::E_INVALIDARG, QStringLiteral("Probe refuses")); }

QString Probe::NameOf(QObject* other) { return automation::Dispatch(other).get(QStringLiteral("name")).toString(); }

Gauge::Gauge(QWidget* parent) : QWidget(parent) { setFixedSize(25, 25); }

void Gauge::setLevel(qint32 level)
{
    level_ = level;
    PropertyChanged(QStringLiteral("Nivel"));
}

void Gauge::InitProperties() { level_ = 5; }

void Gauge::ReadProperties(const automation::PropertyBag& bag)
{
    // The default of 5 matches InitProperties and WriteProperties, so a bag without "Nivel" and a
    // stored 5 read back alike.
    level_ = bag.ReadProperty(QStringLiteral("Nivel"), 5).toInt();
}

void Gauge::WriteProperties(automation::PropertyBag& bag) { bag.WriteProperty(QStringLiteral("Nivel"), level_, 5); }

void Gauge::AmbientChanged(const QString&) { ++ambientChanges_; }

} // namespace automation_test
