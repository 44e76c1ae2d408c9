// A real message box (no script) whose parent window goes while the box runs.
#include "platform/forms/messages.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace forms;

namespace {

struct Case {
    int style;
    int answer; // when the box ends with its parent
};

// Each button set ends on its safe answer: Cancel, else No, else Abort; OK when it is the only one.
const Case kCases[] = {
    {vbOKOnly, vbOK},          {vbOKCancel, vbCancel},       {vbAbortRetryIgnore + vbDefaultButton2, vbAbort},
    {vbYesNoCancel, vbCancel}, {vbYesNo + vbQuestion, vbNo}, {vbRetryCancel, vbCancel},
};

QWidget* newWindow()
{
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

} // namespace

// The parent is deleted by a timer of the box's own loop.
TEST(MessageParent, ABoxWhoseParentIsDeletedEndsWithTheSafeAnswer)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.style);
        QPointer<QWidget> parent = newWindow();
        bool seen = false;
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            delete parent.data();
        });
        EXPECT_EQ(MsgBox(QStringLiteral("¿Seguro?"), c.style, QStringLiteral("T"), parent), c.answer);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(parent.isNull());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A frame of child windows whose close closes them, as the programs' main windows do.
class Frame : public QMdiArea {
protected:
    void closeEvent(QCloseEvent* e) override
    {
        closeAllSubWindows();
        QMdiArea::closeEvent(e);
    }
};

// A message still to be shown (a queued call) when the frame closes its windows: the box
// comes up over a window whose deletion the close has posted, and it runs in the box's loop.
TEST(MessageParent, APendingBoxOverAWindowClosedWithItsFrameEndsWithTheWindow)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.style);
        Frame frame;
        QPointer<QWidget> child = new QWidget;
        child->setAttribute(Qt::WA_DeleteOnClose);
        frame.addSubWindow(child)->show();
        frame.show();

        int answer = 0;
        QEventLoop loop;
        QTimer::singleShot(0, &frame, [&] {
            QMetaObject::invokeMethod(
                child,
                [&] {
                    answer = MsgBox(QStringLiteral("Valor no válido"), c.style, QStringLiteral("T"), child);
                    loop.quit();
                },
                Qt::QueuedConnection);
            frame.close();
        });
        // A box left up would hang the test: this closes it.
        QTimer::singleShot(2000, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(answer, c.answer);
        EXPECT_TRUE(child.isNull());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A box whose parent stays answers as the button clicked, and leaves nothing behind.
TEST(MessageParent, ABoxOverAWindowThatStaysAnswersTheButtonClicked)
{
    std::unique_ptr<QWidget> parent(new QWidget);
    parent->show();
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->buttons().at(0)->click(); // Sí
    });
    EXPECT_EQ(MsgBox(QStringLiteral("¿Borrar?"), vbYesNo + vbDefaultButton2, QStringLiteral("T"), parent.get()), vbYes);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(parent->findChildren<QMessageBox*>().isEmpty());
}
