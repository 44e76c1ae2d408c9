#pragma once
// The vertical grade meter of the exam entry window: a scale built for the grading code and
// a marker whose height is the level the pointer is at (0 at the top, 4000 at the bottom).
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace teachers::exams {

inline constexpr int kMeterTop = 750; // twips from the panel's top to level 0
inline constexpr int kMeterLevels = 4000;
inline constexpr int kMeterStartLevel = 2000;

// The level of a pointer height in the panel (twips), kept within 0 ... 4000.
int meterLevel(int yTwips);
// The grade of a level under the code; nullopt under a code that has no meter (the grade
// stays as it was).
std::optional<QString> meterGrade(const QString& code, int level);
// The captions of the scale from the bottom up; empty under a code without meter.
QStringList meterScale(const QString& code);

// The meter panel: bar, ticks, captions and the marker. It reports the grade under the
// pointer as it moves and a release of a mouse button over it.
class GradeMeter : public QWidget {
    Q_OBJECT
public:
    explicit GradeMeter(const QString& code, QWidget* parent = nullptr);

    int level() const { return level_; }
    QString grade() const { return grade_; }
    // Moves the marker to the pointer at that height (twips), as a mouse move does.
    void pointAt(int yTwips);

signals:
    void gradeChanged(const QString& grade);
    void released(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool overMarker(const QPoint& twips) const;

    QString code_;
    QStringList scale_;
    int level_ = kMeterStartLevel;
    QString grade_;
};

} // namespace teachers::exams
