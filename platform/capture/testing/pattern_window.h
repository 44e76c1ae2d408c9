#pragma once
#include <QImage>
#include <QWidget>

namespace capture::testing {

// A picture in which every pixel differs from its neighbours, so that a capture shifted by
// one pixel, scaled or cut short never equals it.
QImage patternImage(const QSize& size);

// A top-level window whose client area shows exactly patternImage(size), with no margin.
class PatternWindow : public QWidget {
public:
    explicit PatternWindow(const QSize& size, QWidget* parent = nullptr);
    const QImage& pattern() const { return pattern_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage pattern_;
};

} // namespace capture::testing
