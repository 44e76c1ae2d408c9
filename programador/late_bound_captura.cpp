/*
 * LateBoundCaptura carries out the capture calls on a hosted control through its dispatch IDs.
 * Each call goes through attempt, which turns a missing control or an automation::Error into false
 * with a message, so the caller sees only a success flag and text.
 */
#include "captura/identity.h"
#include "platform/automation/errors.h"
#include "platform/automation/hosted_control.h"
#include "programador/capture_control.h"

namespace programador {
namespace {

namespace id = captura::identity;

// Runs one call on the control; a failure leaves its message in *error.
template <class Call>
bool attempt(const automation::HostedControl* site, const QString& missing, QString* error, Call call)
{
    try {
        // A missing site or object is reported as E_POINTER, with the text given at construction
        // or, when that is empty, the code's standard description.
        if (!site || site->object().isNull())
            throw automation::Error(automation::E_POINTER,
                                    missing.isEmpty() ? automation::describe(automation::E_POINTER) : missing);
        call(site->object());
        return true;
    } catch (const automation::Error& e) {
        if (error)
            *error = e.message().isEmpty() ? automation::describe(e.code()) : e.message();
        return false;
    }
}

} // namespace

LateBoundCaptura::LateBoundCaptura(const automation::HostedControl* site, QString missing)
    : site_(site), missing_(std::move(missing))
{}

bool LateBoundCaptura::putArea(qint32 area, QString* error)
{
    return attempt(site_, missing_, error, [area](const automation::Dispatch& d) {
        d.put(id::kDispidArea, QVariant::fromValue<qint32>(area));
    });
}

bool LateBoundCaptura::callCaptura(QString* error)
{
    return attempt(site_, missing_, error, [](const automation::Dispatch& d) { d.call(id::kDispidCaptura); });
}

bool LateBoundCaptura::getImagen(QImage* picture, QString* error)
{
    return attempt(site_, missing_, error, [picture](const automation::Dispatch& d) {
        const QVariant value = d.get(id::kDispidImagen);
        // Any value not holding a QImage is raised as a type mismatch, so the call fails and
        // *picture is left as it was.
        if (value.metaType() != QMetaType::fromType<QImage>())
            throw automation::Error(automation::DISP_E_TYPEMISMATCH,
                                    QStringLiteral("El control de captura no ha devuelto una imagen."));
        *picture = value.value<QImage>();
    });
}

} // namespace programador
