#pragma once
#include <QObject>

namespace printora {

// While it lives, keyboard and mouse input reaches only the status window, as with a modal
// window: events may run during the body walk (repaints, Cancel) without the user starting
// other work in the middle of a print. Input meant for other windows is dropped.
class WalkInputGuard : public QObject {
public:
    WalkInputGuard();
    ~WalkInputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace printora
