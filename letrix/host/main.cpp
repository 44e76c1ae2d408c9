// Hosts the NIF control in a small window. The control is registered on first use and
// created through the component registry.
#include "letrix/host/host_window.h"
#include "platform/automation/component_library.h"
#include "platform/automation/errors.h"
#include "platform/forms/messages.h"
#include "platform/forms/qt_translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Letrix"));
    forms::useQtTranslations();
    try {
        automation::ensureRegistered(QStringLiteral("Letrix.Letrabox"), QStringLiteral("letrix"));
        letrix::HostWindow window;
        window.show();
        return app.exec();
    } catch (const automation::Error& e) {
        forms::MsgBox(e.message(), forms::vbCritical);
        return 1;
    }
}
