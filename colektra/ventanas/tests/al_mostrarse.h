#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace colektra_test {

// Runs `accion` on the modal window once it shows, while the caller waits in it; a window
// the action left open is closed so that a failing test ends.
inline void alMostrarse(std::function<void(QWidget*)> accion)
{
    QTimer::singleShot(0, [accion] {
        QWidget* ventana = QApplication::activeModalWidget();
        accion(ventana);
        if (ventana && ventana->isVisible()) {
            ADD_FAILURE() << "the window stayed open";
            ventana->close();
        }
    });
}

} // namespace colektra_test
