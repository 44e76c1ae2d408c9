#pragma once
#include <QLabel>

namespace sentrova {

// The status bar's text: one line, its lines parted by " | ", cut with "…" where the window
// ends, whole in its tool tip, a line each; it never widens nor heightens the window.
class StatusLabel final : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(QWidget* parent = nullptr);
    // The text as it fits the label's width.
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace sentrova
