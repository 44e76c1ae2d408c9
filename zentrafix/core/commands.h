#pragma once
#include <array>
#include <functional>

class QWidget;

namespace zentrafix {

// The nine commands of the main window's "Opciones" menu, in menu order.
enum class Command { Nuevo, Graba, Edita, Borra, Busca, Imprime, BuscaClientes, AnulaFacturas, BorraFacturas };
inline constexpr int kCommandCount = 9;

// A child window as the frame sees it: the activation step it runs each time it comes to
// the front.
class ChildWindow {
public:
    virtual ~ChildWindow() = default;
    virtual void Form_Activate() = 0;
};

// A child window that takes the commands of the "Opciones" menu and their keys. The frame
// sends a command to the active child window when it is a target, else to the target that
// was active last.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Whether the command does something in the window's present state.
    virtual bool canRun(Command command) const = 0;
    // Runs it; a database failure passes on to the caller.
    virtual void run(Command command) = 0;
};

// A target whose commands are procedures bound once, each available while bound.
class BoundCommands : public CommandTarget {
public:
    bool canRun(Command command) const override;
    void run(Command command) override;

protected:
    void bind(Command command, std::function<void()> procedure);

private:
    std::array<std::function<void()>, kCommandCount> procedures_;
};

// The window as a target or as a child window, or nullptr.
CommandTarget* commandTarget(QWidget* window);
ChildWindow* childWindow(QWidget* window);

} // namespace zentrafix
