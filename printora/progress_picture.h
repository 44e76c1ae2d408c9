#pragma once
#include <QFrame>

namespace printora {

// The status window's progress picture: a box filled from the left edge over the part of
// the body printed, full height, in the system highlight colour.
class ProgressPicture : public QFrame {
    Q_OBJECT
public:
    explicit ProgressPicture(QWidget* parent = nullptr);

    // Fills from the left edge to done / total of the width; a total of 0 fills nothing.
    void fillTo(qint64 done, qint64 total);
    double filledFraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int filledPixels() const;

    double fraction_ = 0;
};

} // namespace printora
