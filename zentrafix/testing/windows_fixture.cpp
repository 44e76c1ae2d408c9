/*
 * Defines the modal helper and the main-window fixture: the window catalogues are registered with
 * the program before the frame is built, then the frame is loaded, marked as started and shown;
 * teardown deletes it and flushes deferred deletions.
 */
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/billing/billing_windows.h"
#include "zentrafix/frame/office_windows.h"
#include "zentrafix/ledger/ledger_windows.h"

namespace zentrafix_test {

void whenModal(std::function<void(QWidget*)> act)
{
    // A zero-delay timer fires only once an event loop runs, which is the modal window's own loop
    // when the next call opens one.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal window open";
        act(modal);
    });
}

MainWindowTest::MainWindowTest()
{
    zentrafix::defineOfficeWindows(program().windows());
    zentrafix::defineBillingWindows(program().windows());
    zentrafix::defineLedgerWindows(program().windows());
    main = std::make_unique<zentrafix::Zentra>();
    main->Form_Load();
    program().FORM_INICIADO = true;
    main->show();
}

MainWindowTest::~MainWindowTest()
{
    main.reset();
    // Widgets deleted with deleteLater during the test are destroyed here, before the next test
    // builds its frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace zentrafix_test
