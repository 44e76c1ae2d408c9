/*
 * Builds the shipped template rows from compiled-in resource files, read as UTF-8 with line ends
 * made CR LF, each in Courier New 9; a file that cannot be opened is skipped.
 */
#include "zentrafix/printing/shipped_templates.h"

#include <QFile>

static void initShippedTemplates() { Q_INIT_RESOURCE(templates); }

namespace zentrafix {

std::vector<TemplateRow> shippedTemplates()
{
    initShippedTemplates();
    std::vector<TemplateRow> rows;
    for (const char* name : {"FACTURAS", "ALBARANES", "PEDIDO", "PRESUPUESTOS", "ENTRADAS"}) {
        QFile file(QStringLiteral(":/zentrafix/templates/%1.txt").arg(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(file.readAll());
        // Dropping CR first keeps a file already ended by CR LF from becoming CR CR LF.
        text.remove(u'\r');
        text.replace(u'\n', QStringLiteral("\r\n"));
        rows.push_back({QLatin1String(name), text, QStringLiteral("Courier New"), QStringLiteral("9")});
    }
    return rows;
}

} // namespace zentrafix
