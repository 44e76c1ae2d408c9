/*
 * Refusals are shown over the box's own window. The text itself is never changed, only selected so
 * the user can correct it.
 */
#include "teachers/core/text_checks.h"

#include "platform/forms/messages.h"

#include <QApplication>
#include <QLineEdit>

namespace teachers {

bool CheckPipeChar(QLineEdit* box, const QString& subject)
{
    // Only the first "|" is found and selected, even when there are more.
    const int at = box->text().indexOf(QLatin1Char('|'));
    if (at < 0)
        return true;
    QApplication::beep();
    forms::MsgBox(QStringLiteral("You can't use the character | for ") + subject, forms::vbExclamation,
                  QStringLiteral("Rename"), box->window());
    box->setSelection(at, 1);
    box->setFocus();
    return false;
}

bool CheckMaxLength(QLineEdit* box, int maxLength, const QString& article, const QString& subject)
{
    const int length = box->text().size();
    if (length <= maxLength)
        return true;
    QApplication::beep();
    // With article "n", subject " exam name" and 40, this reads "Max length for an exam name is 40
    // characters !".
    forms::MsgBox(QStringLiteral("Max length for a") + article + subject + QStringLiteral(" is ")
                      + QString::number(maxLength) + QStringLiteral(" characters !"),
                  forms::vbExclamation, QStringLiteral("Use a shorter") + subject, box->window());
    box->setFocus();
    // Everything past the limit is selected, from index maxLength to the end of the text.
    box->setSelection(maxLength, length - maxLength);
    return false;
}

} // namespace teachers
