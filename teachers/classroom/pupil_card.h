#pragma once
// The rules of the classroom wizard's pupil card.
#include <QString>

namespace teachers::classroom {

// Why a birth date typed as mmddyyyy is refused, with the message to show and the part of
// the text to select; ok when it is empty or passes.
struct BirthDateCheck {
    bool ok = true;
    bool beep = false;
    QString prompt;
    QString title;
    int selectionStart = 0;
    int selectionLength = 0;
};
BirthDateCheck checkBirthDate(const QString& typed);

// mmddyyyy as mm-dd-yyyy, and back; empty stays empty.
QString birthDateShown(const QString& typed);
QString birthDateTyped(const QString& shown);

// The text on a pupil's button and in the pupil list: last name & " " & first name.
QString displayName(const QString& lastName, const QString& firstName);

// True when two pupils could not be told apart in one class: their names match, each
// trimmed and without regard to case, joined without a separator; or their display names
// match without regard to case and surrounding blanks.
bool samePupil(const QString& last1, const QString& first1, const QString& last2, const QString& first2);

} // namespace teachers::classroom
