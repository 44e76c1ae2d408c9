#pragma once
#include <QString>

class QLineEdit;

// Checks a box makes before its text is stored. On a refusal each beeps, shows its own
// message, puts the focus on the box, selects the offending text and returns false.
namespace teachers {

// No "|" in the text. subject completes the message "You can't use the character | for ".
bool CheckPipeChar(QLineEdit* box, const QString& subject);

// At most maxLength characters. article is "" before a consonant and "n" before a vowel;
// subject starts with a blank: "Max length for a" & article & subject & " is " ...
bool CheckMaxLength(QLineEdit* box, int maxLength, const QString& article, const QString& subject);

} // namespace teachers
