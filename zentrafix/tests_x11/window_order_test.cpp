// Which child window stays in front after a message box or a picker closes, under a real
// window manager: there the frame is activated again only after the box has gone, which the
// offscreen tests do not show.
#include "zentrafix/billing/billing_windows.h"
#include "zentrafix/core/program.h"
#include "zentrafix/frame/office_windows.h"
#include "zentrafix/frame/zentra.h"
#include "zentrafix/ledger/ledger_windows.h"
#include "zentrafix/masters/picker.h"
#include "zentrafix/workshop/entradas.h"

#include "platform/automation/registry.h"
#include "platform/capture/testing/x11_session.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/forms/window_registry.h"
#include "platform/testing/temp_home.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using capture::testing::activeWindowProperty;
using capture::testing::waitUntil;
using zentrafix::Program;

std::uint32_t idOf(QWidget* w) { return static_cast<std::uint32_t>(w->winId()); }

// The frame on a fresh data folder with real message boxes: nothing answers them but the keys
// the test presses once the window manager has put them in front.
class WindowOrderTest : public ::testing::Test {
protected:
    WindowOrderTest()
    {
        Program& program = Program::instance();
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
    ~WindowOrderTest() override
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Program::instance().reset();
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

    // After the modal window closed: the frame is active again, and a moment later the
    // window in front is still `expected`, with the focus inside it.
    void expectStaysInFront(QWidget* expected)
    {
        EXPECT_TRUE(waitUntil([this] { return isActive(main.get()); }, 10000));
        waitUntil([] { return false; }, 500);
        EXPECT_EQ(front(), expected) << "in front: "
                                     << (front() ? front()->objectName().toStdString() : std::string("none"));
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && (focused == expected || expected->isAncestorOf(focused)))
            << "focus on " << (focused ? focused->objectName().toStdString() : std::string("nothing"));
    }

    testing_support::TempHome home{QStringLiteral("zentrafix")};
    automation::TemporaryRegistry components;
    std::unique_ptr<zentrafix::Zentra> main;
    bool frameActive = false;
};

TEST_F(WindowOrderTest, TheIntakeWindowStaysInFrontAfterItsSaveMessage)
{
    ASSERT_TRUE(frameActive);
    open("FCLIENTES");
    auto* intake = qobject_cast<zentrafix::ENTRADAS*>(open("ENTRADAS"));
    ASSERT_NE(intake, nullptr);

    press(Qt::Key_F2);
    ASSERT_FALSE(intake->isLocked());
    intake->card.Text1[1]->setFocus();
    QTest::keyClicks(intake->card.Text1[1], QStringLiteral("ANA PEREZ"));
    QString shown;
    whenModalInFront([&](QWidget* box) {
        if (auto* m = qobject_cast<QMessageBox*>(box))
            shown = m->text();
        press(Qt::Key_Return);
    });
    press(Qt::Key_F5);
    EXPECT_EQ(shown, QStringLiteral("ENTRADA GRABADA"));
    EXPECT_TRUE(intake->isLocked());
    expectStaysInFront(intake);
}

TEST_F(WindowOrderTest, TheIntakeWindowStaysInFrontAfterItsTicketPicker)
{
    ASSERT_TRUE(frameActive);
    {
        db::Recordset rs = Program::instance().datos().openRecordset(QStringLiteral("CLIENTES"));
        rs.addNew();
        rs.setValue(QStringLiteral("CLIENTE"), QStringLiteral("ANA PEREZ"));
        rs.update();
        db::Recordset t = Program::instance().datos().openRecordset(QStringLiteral("ENTRADAS"));
        for (int n : {1, 2}) {
            t.addNew();
            t.setValue(QStringLiteral("CLIENTE"), QStringLiteral("ANA PEREZ"));
            t.setValue(QStringLiteral("NUMERO"), n);
            t.setValue(QStringLiteral("NUMEROREAL"), n);
            t.setValue(QStringLiteral("APARATO"), QStringLiteral("TELEVISOR %1").arg(n));
            t.update();
        }
    }
    open("FCLIENTES");
    auto* intake = qobject_cast<zentrafix::ENTRADAS*>(open("ENTRADAS"));
    ASSERT_NE(intake, nullptr);

    bool picked = false;
    whenModalInFront([&](QWidget* w) {
        auto* picker = qobject_cast<zentrafix::Picker*>(w);
        ASSERT_NE(picker, nullptr);
        picker->Text1->setFocus();
        QTest::keyClicks(picker->Text1, QStringLiteral("ANA"));
        QTest::keyClick(picker->Text1, Qt::Key_Return);
        picker->Aceptar->click();
        picked = true;
    });
    press(Qt::Key_F11);
    EXPECT_TRUE(picked);
    EXPECT_FALSE(intake->card.Text1[9]->text().isEmpty());
    expectStaysInFront(intake);
}

} // namespace
