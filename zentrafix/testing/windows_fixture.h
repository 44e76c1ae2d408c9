#pragma once
#include "zentrafix/testing/fixture.h"

#include "zentrafix/frame/zentra.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace zentrafix_test {

// Runs `act` on the modal window that the next call opens, as soon as it is open.
void whenModal(std::function<void(QWidget*)> act);

// The main window on a fresh data folder, as after start-up (the splash already shown).
class MainWindowTest : public ZentrafixTest {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    std::unique_ptr<zentrafix::Zentra> main;
};

} // namespace zentrafix_test
