/*
 * Builds the mailto: URL of the birthday greeting. Each address is first checked against a regular
 * expression and against length and dot rules. The addresses that pass are trimmed, the first
 * becomes the recipient and the rest go in copy. Every part is percent-encoded, and "@" is left as
 * it is.
 */
#include "teachers/core/birthday_mail.h"

#include <QRegularExpression>

namespace teachers {

bool isMailAddress(const QString& text)
{
    static const QRegularExpression address(QStringLiteral(
        "^[A-Za-z0-9.!#$%&'*+/"
        "=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    const QString t = text.trimmed();
    // The pattern alone would accept a leading dot, a doubled dot or a dot just before "@", so
    // these are turned away first, together with texts over 254 characters.
    if (t.size() > 254 || t.startsWith(QLatin1Char('.')) || t.contains(QStringLiteral(".."))
        || t.contains(QStringLiteral(".@")))
        return false;
    return address.match(t).hasMatch();
}

QUrl mailtoUrl(const QString& to, const QString& subject, const QStringList& copies)
{
    // Only "@" is exempt from encoding, so a comma inside an address is encoded and cannot split
    // the cc list.
    QByteArray url = "mailto:" + QUrl::toPercentEncoding(to, "@");
    url += "?subject=" + QUrl::toPercentEncoding(subject);
    QList<QByteArray> cc;
    for (const QString& c : copies)
        cc << QUrl::toPercentEncoding(c, "@");
    if (!cc.isEmpty())
        url += "&cc=" + cc.join(',');
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

QUrl birthdayMailUrl(const QStringList& addresses)
{
    QStringList valid;
    for (const QString& a : addresses)
        if (isMailAddress(a))
            valid << a.trimmed();
    if (valid.isEmpty())
        return {};
    const QString to = valid.takeFirst();
    return mailtoUrl(to, QString::fromLatin1(kBirthdaySubject), valid);
}

} // namespace teachers
