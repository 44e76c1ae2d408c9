#include "platform/forms/memo_box.h"

#include <QTextCursor>
#include <algorithm>

namespace forms {

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoBox::refuseExcess);
}

void MemoBox::setMaxLength(int length)
{
    maxLength_ = std::max(0, length);
    refuseExcess();
}

// What came in last stands just before the cursor: the excess is taken from there, and from
// the end when the cursor stands too near the start (a text put in whole).
void MemoBox::refuseExcess()
{
    if (refusing_ || maxLength_ == 0)
        return;
    const int excess = int(toPlainText().size()) - maxLength_;
    if (excess <= 0)
        return;
    refusing_ = true;
    QTextCursor c = textCursor();
    int end = c.position();
    if (end < excess)
        end = int(toPlainText().size());
    c.setPosition(end - excess);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    setTextCursor(c);
    refusing_ = false;
}

} // namespace forms
