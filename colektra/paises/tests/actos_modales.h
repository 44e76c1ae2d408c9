#pragma once
#include <QTimer>
#include <deque>
#include <functional>

class QDialog;

namespace colektra_test {

// Plays the user on the modal dialogs a command shows: each act is one thing done on the
// dialog that is active (type, click); acts run in order, one each time a modal dialog
// is up. A dialog still up when no act is left is cancelled and counted.
class ActosModales {
public:
    using Acto = std::function<void(QDialog*)>;
    explicit ActosModales(std::deque<Acto> actos);
    ~ActosModales();

    int pendientes() const { return int(actos_.size()); }
    int sobrantes() const { return sobrantes_; }

private:
    void mirar();

    std::deque<Acto> actos_;
    int sobrantes_ = 0;
    QTimer reloj_;
};

} // namespace colektra_test
