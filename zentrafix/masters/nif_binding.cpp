/*
 * Reads the number in a DNI box and asks a hidden hosted automation control for the matching NIF.
 * dniNumber turns the text into a number, ignoring blanks and dots between groups of three digits.
 * NifBinding's constructor registers the control's library when needed and creates the control, or
 * keeps none. nifOf writes the number to the control, runs its calculation and reads the answer
 * back, accepting it only when it begins with that same number and a dash. apply writes an
 * accepted NIF into a box; any failure along the way leaves the box as it was.
 */
#include "zentrafix/masters/nif_binding.h"

#include "platform/automation/component_library.h"
#include "platform/automation/errors.h"
#include "platform/automation/hosted_control.h"
#include "platform/runtime/val.h"
#include "platform/runtime/whole_number.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

namespace zentrafix {

namespace {

// Member ids of the control: nifOf writes kDNI, invokes kCalcular and reads kNif.
constexpr automation::DispId kDNI = 0x68030001;
constexpr automation::DispId kCalcular = 0x60030003;
constexpr automation::DispId kNif = 0x68030002;

} // namespace

double dniNumber(const QString& text)
{
    // Blanks do not count anywhere, as the leading-number rule reads them.
    QString t = text;
    // Spaces, tabs and line breaks are removed anywhere in the text before anything else is read.
    t.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    // Example: "12.345.678X" loses its dots and becomes "12345678X". "12.345.6789" does not match,
    // because a digit follows the last group, so Val reads 12.345 from it. "1.23" does not match
    // either and is read as 1.23.
    static const QRegularExpression grouped(QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+)(?![\\d.])"));
    const QRegularExpressionMatch m = grouped.match(t);
    if (m.hasMatch()) {
        QString digits = m.captured(2);
        digits.remove(QLatin1Char('.'));
        t = m.captured(1) + digits + t.mid(m.capturedEnd(0));
    }
    return runtime::Val(t);
}

NifBinding::NifBinding(QWidget* host, const QString& progId)
{
    try {
        // A failed registration is ignored; creating the control then fails too, and that failure
        // is handled below.
        automation::ensureRegistered(QString::fromLatin1(kProgId), QStringLiteral("letrix"));
    } catch (const automation::Error&) {
        // Not registered: creation below fails as well and the binding has no control.
    }
    try {
        auto control = std::make_unique<automation::HostedControl>(progId, host,
                                                                   automation::Ambient{true, QStringLiteral("DNI1")});
        control->InitNew();
        if (QWidget* w = control->widget())
            w->hide();
        dni1_ = std::move(control);
    } catch (const automation::Error&) {
        dni1_.reset();
    }
}

NifBinding::~NifBinding() = default;

std::optional<QString> NifBinding::nifOf(const QString& text) const
{
    const double v = dniNumber(text);
    // Zero, negative and NaN values fail the `v > 0` test. A binding with no control also gives
    // nothing.
    if (!(v > 0) || !dni1_)
        return std::nullopt;
    const std::optional<qint32> dni = runtime::CLng(v);
    if (!dni)
        return std::nullopt; // beyond the control's DNI: left as typed
    try {
        const automation::Dispatch& control = dni1_->object();
        control.put(kDNI, *dni);
        control.call(kCalcular);
        const QString nif = control.get(kNif).toString();
        // Whatever the control answers, only the NIF of this very number is written.
        if (!nif.startsWith(QString::number(*dni) + QLatin1Char('-')))
            return std::nullopt;
        return nif;
    } catch (const automation::Error&) {
        return std::nullopt;
    }
}

bool NifBinding::apply(QLineEdit* input, QLineEdit* output) const
{
    const std::optional<QString> nif = nifOf(input->text());
    if (!nif)
        return false;
    (output ? output : input)->setText(*nif);
    return true;
}

} // namespace zentrafix
