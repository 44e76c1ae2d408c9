#pragma once
#include <QPlainTextEdit>

namespace forms {

// The old multi-line text box: the text wraps at word ends onto as many lines as it needs,
// with a vertical scroll bar to reach them, and holds at most maxLength characters (0: no
// limit) however they come in, typed or pasted; what goes beyond is refused, as a single
// line box refuses it.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);

    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

private:
    void refuseExcess();

    int maxLength_ = 0;
    bool refusing_ = false;
};

} // namespace forms
