/*
 * ClassSession's setters share one template that stores a text and emits the matching signal only
 * when the text differs. Setting the same value twice therefore emits once.
 */
#include "teachers/classroom/class_session.h"

namespace teachers::classroom {

namespace {
// The signal comes in as a pointer to member, so all seven setters use the same compare, assign
// and emit steps.
template <typename Signal>
void change(ClassSession* session, QString& field, const QString& value, Signal signal)
{
    if (field == value)
        return;
    // The field is assigned before the emit, so slots that call the getter read the new value.
    field = value;
    emit(session->*signal)();
}
} // namespace

void ClassSession::setDBComboClasseTag(const QString& id)
{
    change(this, classTag_, id, &ClassSession::DBComboClasseTagChanged);
}
void ClassSession::setDBComboExamTag(const QString& id)
{
    change(this, examTag_, id, &ClassSession::DBComboExamTagChanged);
}
void ClassSession::setDBComboElisteTag(const QString& id)
{
    change(this, pupilTag_, id, &ClassSession::DBComboElisteTagChanged);
}
void ClassSession::setLblNotation(const QString& code)
{
    change(this, notation_, code, &ClassSession::LblNotationChanged);
}
void ClassSession::setLblModif(const QString& flag) { change(this, modif_, flag, &ClassSession::LblModifChanged); }
void ClassSession::setLblShowFrmClasse(const QString& flag)
{
    change(this, showClasse_, flag, &ClassSession::LblShowFrmClasseChanged);
}
void ClassSession::setImgLoupeTag(const QString& tag)
{
    change(this, loupeTag_, tag, &ClassSession::ImgLoupeTagChanged);
}

} // namespace teachers::classroom
