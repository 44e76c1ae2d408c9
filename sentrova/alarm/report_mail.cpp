/*
 * Builds the report mail as raw bytes: header lines, an empty line, the body, an empty line and
 * the uuencoded picture, each line ended by CR LF. headerText and crlfText keep user text from
 * breaking that layout, and mailDate writes the Date header with fixed English names. heloName
 * gives the name the greeting carries.
 */
#include "sentrova/alarm/report_mail.h"

#include "sentrova/alarm/uuencode.h"

namespace sentrova {

namespace {

const QByteArray kCrLf = "\r\n";

// A header value on one line: line breaks would start header lines of their own.
QByteArray headerText(const QString& text)
{
    QString one = text;
    // "a\r\nb" becomes "a  b", with two spaces, on one header line.
    one.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return one.toUtf8();
}

// Every line break of the text as CR LF.
QByteArray crlfText(const QString& text)
{
    QString t = text;
    // CR LF and lone CR are made LF first, so "a\r\nb\rc" ends as "a\r\nb\r\nc" rather than with
    // doubled CRs.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.toUtf8().replace('\n', kCrLf);
}

// "Mon, 05 Jan 2026 14:03:07 +0100", in English whatever the locale, as mail wants it.
QByteArray mailDate(const QDateTime& when)
{
    // Indexed by dayOfWeek() - 1, since Qt counts Monday as 1.
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[]
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    const QTime t = when.time();
    // Minutes east of UTC: -330 gives a = 330 and the zone "-0530".
    const int offset = when.offsetFromUtc() / 60;
    const int a = std::abs(offset);
    return QStringLiteral("%1, %2 %3 %4 %5 %6%7%8")
        .arg(QLatin1String(days[d.dayOfWeek() - 1]))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.toString(QStringLiteral("HH:mm:ss")))
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(a / 60, 2, 10, QLatin1Char('0'))
        .arg(a % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

} // namespace

QString heloName(const QString& fromAddress)
{
    const qsizetype at = fromAddress.indexOf(QLatin1Char('@'));
    return at < 0 ? fromAddress : fromAddress.mid(at + 1);
}

QByteArray buildReportMail(const MailRequest& r)
{
    QByteArray m;
    m += "From: " + headerText(r.fromName) + " <" + headerText(r.fromAddress) + '>' + kCrLf;
    m += "Date: " + mailDate(r.date) + kCrLf;
    m += "X-Mailer: Sentrova Reporter v 1.x" + kCrLf;
    // With no name, or a name equal to the address, only the bracketed address is written.
    if (r.toName.isEmpty() || r.toName == r.toAddress)
        m += "To: <" + headerText(r.toAddress) + '>' + kCrLf;
    else
        m += "To: " + headerText(r.toName) + " <" + headerText(r.toAddress) + '>' + kCrLf;
    m += "Subject: " + headerText(r.subject) + kCrLf;
    m += kCrLf;
    m += crlfText(r.body) + kCrLf + kCrLf;
    m += uuencode(r.picture, r.pictureName, kCrLf);
    m += kCrLf;
    return m;
}

} // namespace sentrova
