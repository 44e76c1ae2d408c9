/*
 * Decides whether a stored web address counts as present, and turns a typed address into an http
 * or https URL for opening, refusing other schemes and hostless addresses.
 */
#include "teachers/exams/pupil_web.h"

namespace teachers::exams {

bool hasWebAddress(const QString& stored) { return !stored.isEmpty() && stored != QLatin1String("http://www."); }

std::optional<QUrl> openableWebAddress(const QString& typed)
{
    QString text = typed.trimmed();
    if (!hasWebAddress(text))
        return std::nullopt;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (!text.contains(QLatin1String("://")) && (colon < 0 || text.left(colon).contains(QLatin1Char('.'))))
        text.prepend(QLatin1String("http://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace teachers::exams
