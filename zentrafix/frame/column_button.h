#pragma once
#include <QPushButton>

namespace zentrafix {

// A command button with its picture above a caption that wraps onto several lines, for the
// narrow button column of the main window. text() is the caption as given.
class ColumnButton : public QPushButton {
    Q_OBJECT
public:
    ColumnButton(const QIcon& icon, const QString& caption, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace zentrafix
