// Zentrafix: the repair-service program. Its data (DATOS.MDB, zentra.ini) lives in
// $ZENTRAFIX_HOME, or else in the user's data folder; DATOS.MDB is created on first start.
#include "zentrafix/billing/billing_windows.h"
#include "zentrafix/core/program.h"
#include "zentrafix/frame/office_windows.h"
#include "zentrafix/frame/zentra.h"
#include "zentrafix/ledger/ledger_windows.h"

#include "platform/db/error.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/forms/qt_translations.h"
#include "platform/forms/start_folder.h"
#include "platform/forms/upgrade_wait.h"

#include <QApplication>

namespace {

// A database failure that a window did not handle is shown to the user; the write it broke
// was rolled back, and the program goes on rather than ending with the user's work open.
class ZentrafixApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const db::Error& e) {
            zentrafix::showFailure(e);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    ZentrafixApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zentrafix::kProgramName));
    forms::useQtTranslations();

    const QString folder
        = forms::startDataFolder(QStringLiteral("zentrafix"), QString::fromLatin1(zentrafix::kProgramName));
    if (folder.isEmpty())
        return 1;
    forms::sweepDataFolder(QStringLiteral("zentrafix"));
    zentrafix::Program& program = zentrafix::Program::instance();
    try {
        // A file of an older form has its indexes made again once, which takes seconds on a
        // big file.
        const forms::UpgradeWait espera(QStringLiteral("Actualizando la base de datos DATOS.MDB, espere por favor..."));
        program.openData(folder);
    } catch (const db::Error& e) {
        zentrafix::Aviso(QStringLiteral("No se puede abrir la base de datos DATOS.MDB.\n") + e.message(),
                         forms::vbCritical);
        return 1;
    }
    zentrafix::defineOfficeWindows(program.windows());
    zentrafix::defineBillingWindows(program.windows());
    zentrafix::defineLedgerWindows(program.windows());

    zentrafix::Zentra zentra;
    QApplication::setWindowIcon(zentra.windowIcon());
    zentra.Form_Load();
    zentra.show();
    zentra.activateWindow();
    const int code = app.exec();
    program.reset();
    return code;
}
