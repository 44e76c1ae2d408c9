#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

namespace teachers {

inline constexpr char kBirthdaySubject[] = "This is an happy birthday email from one of your teachers";

// True for text that reads as one e-mail address (local part, "@", domain); blanks around
// it are ignored.
bool isMailAddress(const QString& text);

// A mailto: address to one recipient with a subject and copies (none when empty), every part
// percent-encoded.
QUrl mailtoUrl(const QString& to, const QString& subject, const QStringList& copies = {});

// The mailto: address of the birthday greeting: the first address is the recipient, the
// others go in copy; texts that are not addresses are left out. Every part is
// percent-encoded. An empty URL when no address is left.
QUrl birthdayMailUrl(const QStringList& addresses);

} // namespace teachers
