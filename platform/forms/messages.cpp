/*
 * Shows old-style message boxes through QMessageBox, building the buttons, icon, default button
 * and Escape button from the summed style flags. While a MessageScript exists, the file-wide
 * g_script holds its queued replies, its optional handler and a record of each box. MsgBox then
 * answers from g_script without showing anything. Constructing a script points g_script at fresh
 * state, and destroying one clears it to null.
 */
#include "platform/forms/messages.h"
#include "platform/runtime/program_language.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <algorithm>
#include <deque>

namespace forms {
namespace {

// Replies are taken from the front. Every box answered while scripted is appended to shown until
// clear() empties it.
struct ScriptState {
    std::deque<int> replies;
    std::vector<ShownMessage> shown;
    std::function<int(const ShownMessage&)> handler;
};

ScriptState* g_script = nullptr;

// '&' marks the access key; OK and Cancel carry none. An unknown answer gives an empty caption.
QString englishCaptionOf(int answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Cancel");
    case vbAbort: return QStringLiteral("&Abort");
    case vbRetry: return QStringLiteral("&Retry");
    case vbIgnore: return QStringLiteral("&Ignore");
    case vbYes: return QStringLiteral("&Yes");
    case vbNo: return QStringLiteral("&No");
    }
    return {};
}

// Spanish captions unless the program speaks English.
QString captionOf(int answer)
{
    if (runtime::speaksEnglish())
        return englishCaptionOf(answer);
    switch (answer) {
    case vbOK: return QStringLiteral("Aceptar");
    case vbCancel: return QStringLiteral("Cancelar");
    case vbAbort: return QStringLiteral("&Anular");
    case vbRetry: return QStringLiteral("&Reintentar");
    case vbIgnore: return QStringLiteral("&Omitir");
    case vbYes: return QStringLiteral("&Sí");
    case vbNo: return QStringLiteral("&No");
    }
    return {};
}

QMessageBox::Icon iconOf(int style)
{
    // style & 0x70 keeps the icon part: 36 (vbYesNo + vbQuestion) gives 32, so Question. Any other
    // value gives no icon.
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

int escapeAnswerOf(int style)
{
    // Cancel when offered, else the lone button. The Yes/No and Abort/Retry/Ignore sets give 0,
    // and no Escape button is set for them.
    const auto buttons = buttonsOf(style);
    for (int b : buttons)
        if (b == vbCancel)
            return b;
    return buttons.size() == 1 ? buttons.front() : 0;
}

// The answer of a box that went with its window unanswered: Cancel, else No, else Abort;
// OK when it is the only button.
int abandonedAnswerOf(int style)
{
    // vbYesNo gives No and vbAbortRetryIgnore gives Abort. buttonsOf never returns an empty list,
    // so front() always has a button.
    const auto buttons = buttonsOf(style);
    for (int safe : {vbCancel, vbNo, vbAbort})
        if (std::find(buttons.begin(), buttons.end(), safe) != buttons.end())
            return safe;
    return buttons.front();
}

// A prompt taller than two thirds of the screen scrolls inside the box, so that the box
// fits the screen and its buttons stay in reach.
void fitToScreen(QMessageBox& box)
{
    // The prompt label is found by its object name inside the box; without it, the grid layout or
    // a screen, the box is left as it is.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    // On a screen 1080 pixels high, limit is 720. The prompt's height is measured at the width the
    // box wraps at, at most 500 pixels.
    const int limit = screen->availableGeometry().height() * 2 / 3;
    // the width past which the box wraps its text
    const int wide = std::min(500, screen->availableGeometry().width() / 2);
    const int tall = label->fontMetrics().boundingRect(QRect(0, 0, wide, 0), Qt::TextWordWrap, label->text()).height();
    if (tall <= limit)
        return;
    // The scroll area takes the label's place in the grid and the label moves inside it. Word wrap
    // and a fixed height make the text scroll only vertically, and the minimum width leaves room
    // for the scroll bar.
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("prompt_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->replaceWidget(label, scroll);
    label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
    scroll->setWidget(label);
    label->setWordWrap(true);
    scroll->setFixedHeight(limit);
    scroll->setMinimumWidth(wide + scroll->verticalScrollBar()->sizeHint().width());
}

} // namespace

std::vector<int> buttonsOf(int style)
{
    // style & 0x7 keeps the button set; 6 and 7, like 0, give OK alone.
    switch (style & 0x7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int defaultAnswerOf(int style)
{
    const auto buttons = buttonsOf(style);
    // Bits 0x300 pick the default: 256 gives index 1, so vbYesNo + vbDefaultButton2 defaults to
    // No. An index past the set falls back to the first button, so vbOKCancel + vbDefaultButton3
    // gives OK.
    const std::size_t index = (style & 0x300) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent)
{
    const QString caption = title.isEmpty() ? QApplication::applicationName() : title;
    // Scripted: the handler's reply comes first, then the queue, then the default button. The box
    // is recorded with the answer it got.
    if (g_script) {
        ShownMessage m{prompt, caption, style, 0};
        int reply = g_script->handler ? g_script->handler(m) : 0;
        if (reply == 0 && !g_script->replies.empty()) {
            reply = g_script->replies.front();
            g_script->replies.pop_front();
        }
        m.answer = reply ? reply : defaultAnswerOf(style);
        g_script->shown.push_back(m);
        return m.answer;
    }

    // The box is a child of its window, which may go while the box runs (a close whose
    // deletion was already posted, the program left): then the box goes with it and the
    // answer is the safe one.
    const QPointer<QMessageBox> box = new QMessageBox(iconOf(style), caption, prompt, QMessageBox::NoButton,
                                                      parent ? parent : QApplication::activeWindow());
    // Deletes the box on every return. box.data() is null once the parent took the box with it,
    // and deleting null does nothing.
    const auto owned = qScopeGuard([&box] { delete box.data(); });
    std::vector<std::pair<QPushButton*, int>> pushes;
    const int def = defaultAnswerOf(style);
    const int esc = escapeAnswerOf(style);
    for (int answer : buttonsOf(style)) {
        // All buttons share AcceptRole: the answer comes from matching clickedButton() against
        // pushes, not from the role.
        auto* b = box->addButton(captionOf(answer), QMessageBox::AcceptRole);
        pushes.emplace_back(b, answer);
        if (answer == def)
            box->setDefaultButton(b);
        if (answer == esc)
            box->setEscapeButton(b);
    }
    fitToScreen(*box);
    box->exec();
    if (!box)
        return abandonedAnswerOf(style);
    for (const auto& [button, answer] : pushes)
        if (box->clickedButton() == button)
            return answer;
    // No button matched, so the box was closed another way: Escape's answer, or the default when
    // Escape has none.
    return esc ? esc : def;
}

MessageScript::MessageScript() { g_script = new ScriptState; }

MessageScript::~MessageScript()
{
    delete g_script;
    g_script = nullptr;
}

void MessageScript::answer(int reply) { g_script->replies.push_back(reply); }

void MessageScript::onShow(std::function<int(const ShownMessage&)> handler) { g_script->handler = std::move(handler); }

const std::vector<ShownMessage>& MessageScript::shown() const { return g_script->shown; }

QString MessageScript::lastPrompt() const
{
    return g_script->shown.empty() ? QString() : g_script->shown.back().prompt;
}

QStringList MessageScript::prompts() const
{
    QStringList out;
    for (const ShownMessage& m : g_script->shown)
        out << m.prompt;
    return out;
}

void MessageScript::clear()
{
    g_script->shown.clear();
    g_script->replies.clear();
}

} // namespace forms
