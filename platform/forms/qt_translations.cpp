/*
 * Installs Qt's Spanish translation catalogue on the application unless the program speaks
 * English. A failed load is reported as text, not raised.
 */
#include "platform/forms/qt_translations.h"

#include "platform/runtime/program_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace forms {

QString loadQtTranslations()
{
    if (runtime::speaksEnglish())
        return {};
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Parented to the application so it lives as long as the application; it is deleted at once
    // when the load fails.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_es"), folder)) {
        delete translator;
        return QStringLiteral("No se encuentran las traducciones de Qt (qtbase_es.qm) en ") + folder;
    }
    QCoreApplication::installTranslator(translator);
    return {};
}

void useQtTranslations()
{
    if (const QString missing = loadQtTranslations(); !missing.isEmpty())
        qWarning("%s", qUtf8Printable(missing));
}

} // namespace forms
