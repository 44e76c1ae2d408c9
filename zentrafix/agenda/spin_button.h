#pragma once
#include <QWidget>

class QToolButton;

namespace zentrafix {

// A spin button on its own: an up and a down arrow, each click a step.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* up() const { return up_; }
    QToolButton* down() const { return down_; }

signals:
    void spinUp();
    void spinDown();

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace zentrafix
