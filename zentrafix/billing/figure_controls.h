#pragma once
#include <QLabel>
#include <QLineEdit>

// Labels and read-only boxes that show figures, aligned right. A figure that fits shows as in
// any label or box; one wider than the control shows its leftmost digits and an ellipsis
// ("12.345.6…"), with the whole figure in its tooltip, never a cut part that reads as another
// figure. The text stays the whole figure.
namespace zentrafix {

class FigureLabel : public QLabel {
public:
    explicit FigureLabel(QWidget* parent);
    // The width at which `sample` shows whole, at the label's font, frame and indent.
    int widthShowing(const QString& sample) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect textRoom() const;
};

class FigureBox : public QLineEdit {
public:
    explicit FigureBox(QWidget* parent);
    int widthShowing(const QString& sample) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect textRoom() const;
    int widthUsed(const QString& text) const;
};

} // namespace zentrafix
