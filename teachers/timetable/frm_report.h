#pragma once
#include <QDialog>
#include <map>

class QLabel;

namespace teachers {

class Picture;
class Shape;

// The statistics of the shown schedule ("This") or of the whole file ("All"), as the main
// window's Report menu asks through its tag.
class frmReport : public QDialog {
    Q_OBJECT
public:
    explicit frmReport(QWidget* parent = nullptr);

    QLabel* LblDate = nullptr;
    std::map<int, QLabel*> LblCap;
    QLabel* LblClasses = nullptr;
    QLabel* LblPupils = nullptr;
    QLabel* LblExams = nullptr;
    QLabel* LblGrades = nullptr;
    Picture* Image1 = nullptr;
    Shape* Shape1 = nullptr;

    // Counts everything; false (after telling the user) when the file cannot be read.
    bool Form_Load();

private:
    QLabel* valueLabel(int top);
};

} // namespace teachers
