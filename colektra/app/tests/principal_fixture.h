/*
 * Fixture that gives each test a fresh programa() fixed to kToday, a temporary program folder,
 * scripted message boxes and a recording shell. Tests call install() to lay out the folder and its
 * colektra.cfg, then start() to build Principal and run its Form_Load; the destructor tears the
 * window down before resetting the shared program state.
 */
#pragma once
#include "colektra/app/principal.h"
#include "colektra/core/clave_acceso.h"
#include "colektra/core/configuracion.h"
#include "colektra/core/instalacion.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "platform/forms/messages.h"
#include "platform/shell/recording_shell.h"
#include "platform/testing/temp_home.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace colektra_test {

// A fixed day, so the day numbers that tests compare against stored values never depend on the
// real clock.
inline const QDate kToday(2024, 3, 1);

// Starts Colektra's main window on a temporary program folder, with scripted message
// boxes and a recording desktop.
class PrincipalTest : public ::testing::Test {
protected:
    PrincipalTest()
    {
        // programa() is shared global state, so it is reset and pinned to kToday before each test.
        colektra::programa().reiniciar();
        colektra::programa().fijarHoy(kToday);
        // The key iteration count is lowered to 500 for the test's duration; the destructor sets
        // it back to 210000.
        colektra::establecerIteracionesClave(500);
    }
    ~PrincipalTest() override
    {
        // The window is destroyed before programa() is reset, so it never runs against a cleared
        // program state.
        main.reset();
        colektra::programa().reiniciar();
        colektra::establecerIteracionesClave(210000);
    }

    colektra::Principal* start()
    {
        main = std::make_unique<colektra::Principal>();
        main->Form_Load();
        return main.get();
    }

    // A program folder as a first start leaves it, with the configuration changed by `edit`.
    void install(const std::function<void(colektra::RegistroConfiguracion&)>& edit = {})
    {
        // ASSERT_TRUE inside this void helper aborts only install() itself; the calling test
        // continues unless it checks for a fatal failure.
        ASSERT_TRUE(colektra::instalarFicherosDistribuidos(colektra::RutaPrograma()));
        colektra::RegistroConfiguracion r = colektra::configuracionPorDefecto(colektra::RutaPrograma(), kToday);
        if (edit)
            edit(r);
        // The edited record overwrites the colektra.cfg that the first start would otherwise
        // create with defaults.
        ASSERT_TRUE(colektra::guardarConfiguracion(home.file("colektra.cfg"), r));
    }

    colektra::RegistroConfiguracion storedConfiguration()
    {
        colektra::RegistroConfiguracion r;
        // The load result is ignored; the record returned is whatever cargarConfiguracion left in
        // r.
        colektra::cargarConfiguracion(home.file("colektra.cfg"), colektra::RutaPrograma(), kToday, &r);
        return r;
    }

    QStringList prompts() const { return script.prompts(); }

    bool ended() const { return colektra::programa().terminado(); }

    testing_support::TempHome home{"colektra"};
    forms::MessageScript script;
    shell::RecordingShell shell;
    std::unique_ptr<colektra::Principal> main;
};

} // namespace colektra_test
