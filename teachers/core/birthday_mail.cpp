#include "teachers/core/birthday_mail.h"

#include <QRegularExpression>

namespace teachers {

bool isMailAddress(const QString& text)
{
    static const QRegularExpression address(QStringLiteral(
        "^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    const QString t = text.trimmed();
    if (t.size() > 254 || t.startsWith(QLatin1Char('.')) || t.contains(QStringLiteral("..")) ||
        t.contains(QStringLiteral(".@")))
        return false;
    return address.match(t).hasMatch();
}

QUrl birthdayMailUrl(const QStringList& addresses)
{
    QList<QByteArray> valid;
    for (const QString& a : addresses)
        if (isMailAddress(a))
            valid << QUrl::toPercentEncoding(a.trimmed(), "@");
    if (valid.isEmpty())
        return {};
    QByteArray url = "mailto:" + valid.takeFirst();
    url += "?subject=" + QUrl::toPercentEncoding(QString::fromLatin1(kBirthdaySubject));
    if (!valid.isEmpty())
        url += "&cc=" + valid.join(',');
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

} // namespace teachers
