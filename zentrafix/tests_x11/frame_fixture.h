#pragma once
#include "zentrafix/billing/billing_windows.h"
#include "zentrafix/core/program.h"
#include "zentrafix/frame/office_windows.h"
#include "zentrafix/frame/zentra.h"
#include "zentrafix/ledger/ledger_windows.h"

#include "platform/automation/registry.h"
#include "platform/capture/testing/x11_session.h"
#include "platform/testing/temp_home.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable texts in the failure messages of the tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zentrafix_x11 {

using capture::testing::activeWindowProperty;
using capture::testing::waitUntil;

inline std::uint32_t idOf(QWidget* w) { return static_cast<std::uint32_t>(w->winId()); }

// The frame on a fresh data folder with real message boxes: nothing answers them but the keys
// the test presses once the window manager has put them in front.
class FrameTest : public ::testing::Test {
protected:
    FrameTest() { startFrame(); }
    ~FrameTest() override
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        zentrafix::Program::instance().reset();
    }

    // The frame again on the same data folder, as when the program starts anew.
    void restartFrame()
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        startFrame();
    }

    void startFrame()
    {
        zentrafix::Program& program = zentrafix::Program::instance();
        program.reset();
        program.setSettingsFile(home.file(QStringLiteral("settings.ini")));
        program.openData(home.path());
        zentrafix::defineOfficeWindows(program.windows());
        zentrafix::defineBillingWindows(program.windows());
        zentrafix::defineLedgerWindows(program.windows());
        main = std::make_unique<zentrafix::Zentra>();
        main->Form_Load();
        program.FORM_INICIADO = true;
        main->show();
        main->activateWindow();
        frameActive = waitUntil([this] { return isActive(main.get()); }, 10000);
    }

    // Active for the window manager and for Qt alike.
    static bool isActive(QWidget* window)
    {
        return activeWindowProperty() == idOf(window) && QApplication::activeWindow() == window;
    }

    // Once the next modal window is open and in front, `act` works it as a user would.
    void whenModalInFront(std::function<void(QWidget*)> act)
    {
        auto* poll = new QTimer(main.get());
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !isActive(modal))
                return;
            poll->stop();
            poll->deleteLater();
            act(modal);
        });
        poll->start();
    }

    static void press(int key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, Qt::Key(key));
    }

    QWidget* open(const char* name)
    {
        QWidget* w = main->showChild(QString::fromLatin1(name));
        EXPECT_TRUE(waitUntil([&] { return front() == w; })) << name;
        return w;
    }

    QWidget* front() const
    {
        QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    testing_support::TempHome home{QStringLiteral("zentrafix")};
    automation::TemporaryRegistry components;
    std::unique_ptr<zentrafix::Zentra> main;
    bool frameActive = false;
};

} // namespace zentrafix_x11
