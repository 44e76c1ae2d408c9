#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace forms {

// Style flags and answers of the old message box, with their old values: a style is the
// sum of one button set, one icon and one default button.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct ShownMessage {
    QString prompt;
    QString title;
    int style = 0;
    int answer = 0;
};

// Shows a message box and returns the button pressed. An empty title shows the program's
// name. Closing the box with Escape answers Cancel where there is one, else the sole button.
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
