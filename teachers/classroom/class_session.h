#pragma once
#include <QObject>
#include <QString>

namespace teachers::classroom {

// What the class window and the windows around it pass to one another, under the names of
// the captions and tags that carried it. Each change is signalled.
class ClassSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // IDClass of the class shown, IDExam of the exam shown in the exam results window,
    // IDPupil of the pupil shown in the pupil grades window; decimal text or empty.
    QString DBComboClasseTag() const { return classTag_; }
    void setDBComboClasseTag(const QString& id);
    QString DBComboExamTag() const { return examTag_; }
    void setDBComboExamTag(const QString& id);
    QString DBComboElisteTag() const { return pupilTag_; }
    void setDBComboElisteTag(const QString& id);

    // The class's grading code: "Rien", "Num20", "Num10", "US" or "%".
    QString LblNotation() const { return notation_; }
    void setLblNotation(const QString& code);
    // "oui" while exam entry edits the exam shown instead of adding one.
    QString LblModif() const { return modif_; }
    void setLblModif(const QString& flag);
    // "oui" when exam entry was started from the class window's menus.
    QString LblShowFrmClasse() const { return showClasse_; }
    void setLblShowFrmClasse(const QString& flag);
    // "Wizard" between the grading-system dialog's OK and the end of the exam entry it starts.
    QString ImgLoupeTag() const { return loupeTag_; }
    void setImgLoupeTag(const QString& tag);

signals:
    void DBComboClasseTagChanged();
    void DBComboExamTagChanged();
    void DBComboElisteTagChanged();
    void LblNotationChanged();
    void LblModifChanged();
    void LblShowFrmClasseChanged();
    void ImgLoupeTagChanged();

private:
    QString classTag_;
    QString examTag_;
    QString pupilTag_;
    QString notation_ = QStringLiteral("Rien");
    QString modif_;
    QString showClasse_;
    QString loupeTag_;
};

} // namespace teachers::classroom
