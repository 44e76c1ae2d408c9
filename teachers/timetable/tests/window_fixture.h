#pragma once
#include "platform/forms/bound_combo.h"
#include "teachers/core/tests/fixture.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/windows/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

namespace teachers_test {

// The item a list shows chosen, and the items it lists.
inline QString chosen(const forms::BoundCombo* list) { return list->box()->currentText(); }
inline QStringList items(const forms::BoundCombo* list)
{
    QStringList out;
    for (int i = 0; i < list->box()->count(); ++i)
        out << list->box()->itemText(i);
    return out;
}

// Runs `act` on the modal window that the next call opens, once it is open.
inline void runOnModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

// The main window loaded on the test's data folder.
class EmploiTest : public TeachersTest {
protected:
    ~EmploiTest() override { main.reset(); }

    teachers::EmploiForm* start()
    {
        main = std::make_unique<teachers::EmploiForm>();
        main->Form_Load();
        return main.get();
    }

    // Chooses a schedule as the user would.
    void choose(const QString& name) { main->DBComboSched->setBoundValue(name); }

    static void whenModal(std::function<void(QWidget*)> act) { runOnModal(std::move(act)); }

    // Lets events run until the condition holds (false after two seconds).
    static bool waitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > 2000)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    QStringList brickCaptions() const
    {
        QStringList out;
        for (const auto& [i, b] : main->Brique)
            if (i > 0)
                out << b->text();
        return out;
    }

    int highlightCount() const { return int(main->BriqueCol.size()) - 1; }

    std::unique_ptr<teachers::EmploiForm> main;
};

} // namespace teachers_test
