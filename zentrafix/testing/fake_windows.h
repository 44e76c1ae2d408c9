#pragma once
#include "zentrafix/core/commands.h"
#include "zentrafix/core/program.h"

#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <vector>

namespace zentrafix_test {

// What each window of the program does with the commands of the "Opciones" menu: the name
// it registers on activation, the window, the procedure each command runs there (empty:
// none), and whether its buttons guard the commands (the document editors).
struct Route {
    QString name;
    QString window;
    std::array<QString, zentrafix::kCommandCount> procedures;
    bool guarded = false;
};
const std::vector<Route>& routes();
const Route* routeOfWindow(const QString& window);

// What the fake windows were asked to do, as "window.procedure", across their instances.
QStringList& routedCalls();

// A child window with the commands of its route, recording each call; it registers its
// name on activation as the real windows do, and can refuse commands for the time being.
class FakeWindow : public QWidget, public zentrafix::ChildWindow, public zentrafix::BoundCommands {
    Q_OBJECT
public:
    FakeWindow(const Route& route, int* made = nullptr);

    void Form_Activate() override;
    bool canRun(zentrafix::Command command) const override;

    QLineEdit* box = nullptr;
    QList<zentrafix::Command> refused;

private:
    QString registered_;
};

// A child window that neither registers nor takes commands, as the agenda.
class PlainWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlainWindow(const QString& name);
};

} // namespace zentrafix_test
