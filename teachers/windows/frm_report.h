#pragma once
#include <QDialog>
#include <map>
#include <optional>

class QLabel;

namespace teachers {

class Picture;
class Shape;

// The statistics of one schedule or of the whole file, as the main window's Report menu asks.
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

    // Counts the rows of every schedule, or of the schedule of that name and IDsched (none
    // counted without an IDsched); false (after telling the user) when the file cannot be read.
    bool Form_Load(bool allSchedules, const QString& scheduleName = {}, std::optional<qint64> schedule = std::nullopt);

private:
    QLabel* valueLabel(int top);
};

} // namespace teachers
