#pragma once
#include <QPixmap>
#include <QWidget>

namespace teachers::wizard {

// The duration gauge: its picture stretched over it, the part beyond the chosen duration
// masked in black, and the duration in minutes printed at its right end.
class Gauge : public QWidget {
public:
    explicit Gauge(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    // The duration in five-minute steps.
    void setSteps(int steps);
    int steps() const { return steps_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    int steps_ = 12;
};

} // namespace teachers::wizard
