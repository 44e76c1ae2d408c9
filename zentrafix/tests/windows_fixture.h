#pragma once
#include "fixture.h"

#include "zentrafix/billing/billing_windows.h"
#include "zentrafix/ledger/ledger_windows.h"
#include "zentrafix/office/office_windows.h"
#include "zentrafix/office/zentra.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace zentrafix_test {

// Runs `act` on the modal window that the next call opens, as soon as it is open.
inline void whenModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal window open";
        act(modal);
    });
}

// The main window on a fresh data folder, as after start-up (the splash already shown).
class MainWindowTest : public ZentrafixTest {
protected:
    MainWindowTest()
    {
        zentrafix::defineOfficeWindows(program().windows());
        zentrafix::defineBillingWindows(program().windows());
        zentrafix::defineLedgerWindows(program().windows());
        main = std::make_unique<zentrafix::Zentra>();
        main->Form_Load();
        program().FORM_INICIADO = true;
        main->show();
    }
    ~MainWindowTest() override
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<zentrafix::Zentra> main;
};

} // namespace zentrafix_test
