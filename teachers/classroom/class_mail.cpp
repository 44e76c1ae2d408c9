/*
 * Gathers a class's e-mail addresses and builds mailto links for one pupil or for the whole class,
 * all with the class subject. Only entries containing '@' count. The first becomes the main
 * recipient; each later entry that differs from it is put in front of the copies list with a ';'
 * after it. mailToAll puts the copies in the link when the combined length stays under the limit,
 * and otherwise hands them back apart from the link.
 */
#include "teachers/classroom/class_mail.h"

#include "teachers/core/birthday_mail.h"

namespace teachers::classroom {

bool countsAsAddress(const QString& email) { return email.contains(QLatin1Char('@')); }

ClassAddresses gatherClassAddresses(const QStringList& found)
{
    ClassAddresses out;
    for (const QString& email : found) {
        if (!countsAsAddress(email))
            continue;
        if (out.EmailPremier.isEmpty()) {
            out.EmailPremier = email;
            continue;
        }
        if (email != out.EmailPremier)
            out.EmailCopies = email + QLatin1Char(';') + out.EmailCopies;
    }
    return out;
}

QUrl pupilMailUrl(const QString& address) { return mailtoUrl(address, QString::fromLatin1(kClassMailSubject)); }

MailToAll mailToAll(const ClassAddresses& addresses)
{
    const QString subject = QString::fromLatin1(kClassMailSubject);
    if (addresses.EmailPremier.size() + addresses.EmailCopies.size() < kMailCopiesLimit)
        return {mailtoUrl(addresses.EmailPremier, subject,
                          addresses.EmailCopies.split(QLatin1Char(';'), Qt::SkipEmptyParts)),
                {}};
    return {mailtoUrl(addresses.EmailPremier, subject), addresses.EmailCopies};
}

} // namespace teachers::classroom
