#pragma once
#include "platform/forms/message_style.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace forms {

struct ShownMessage {
    QString prompt;
    QString title;
    int style = 0;
    int answer = 0;
};

// Shows a message box and returns the button pressed. An empty title shows the program's
// name. Closing the box with Escape answers Cancel where there is one, else the sole button.
// When the parent window is deleted while the box runs, the box ends with it and answers
// Cancel, else No, else Abort (OK when that is the only button).
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {}, QWidget* parent = nullptr);

// The buttons a style offers, in screen order, and the one pressed by default.
std::vector<int> buttonsOf(int style);
int defaultAnswerOf(int style);

// Lets tests (and tools) answer message boxes instead of a person. While a script is
// installed nothing is shown: each box takes the next scripted answer, or its default
// button when none is left, and is recorded.
class MessageScript {
public:
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void answer(int reply);
    // Called for each box before it is answered; may return a reply (0 = take the queue).
    void onShow(std::function<int(const ShownMessage&)> handler);

    const std::vector<ShownMessage>& shown() const;
    QString lastPrompt() const;
    // The prompts of the boxes shown, in order.
    QStringList prompts() const;
    void clear();
};

} // namespace forms
