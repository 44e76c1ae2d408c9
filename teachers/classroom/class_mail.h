#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

namespace teachers::classroom {

inline constexpr char kClassMailSubject[] = "This is an email from one of your teachers";
// The first address and the copy list together must stay below this many characters to
// go into the message; longer copy lists go to the clipboard.
inline constexpr int kMailCopiesLimit = 400;

// An address counts when it holds "@".
bool countsAsAddress(const QString& email);

// The class's addresses as the desk's pop-up gathers them, from the addresses found in the
// database's order: the first one, and every other one that differs from it, each followed
// by ";", the last found first.
struct ClassAddresses {
    QString EmailPremier;
    QString EmailCopies;
};
ClassAddresses gatherClassAddresses(const QStringList& found);

// The message to one pupil.
QUrl pupilMailUrl(const QString& address);

// The message to all pupils: with the copies while they fit, else to the first address
// only, with the copy list to put on the clipboard.
struct MailToAll {
    QUrl url;
    QString clipboard; // empty: nothing to put there
};
MailToAll mailToAll(const ClassAddresses& addresses);

} // namespace teachers::classroom
