#pragma once
// The small screen of the marks windows: the best grade on top, a line in the middle, the
// worst grade at the bottom.
#include <QWidget>

class QLabel;

namespace teachers::exams {

struct GradeStatistics;

class GradeScreen : public QWidget {
public:
    explicit GradeScreen(QWidget* parent = nullptr);

    // "Best grade : " & best and "Worst grade : " & worst.
    void showStatistics(const GradeStatistics& statistics);
    void clear();
    QString bestLine() const { return best_; }
    QString worstLine() const { return worst_; }

    QLabel* LblAbs = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString best_;
    QString worst_;
};

} // namespace teachers::exams
