/*
 * Prints a document window's template on the system printer, first stopping on unsaved edits or
 * template problems, each reported in a message box.
 */
#include "zentrafix/printing/template_print.h"

#include "platform/forms/messages.h"
#include "platform/print/surface.h"
#include "platform/print/system_printer.h"

namespace zentrafix {

int printTemplateDocument(const TemplateDocument& doc, const TemplateEngine::TemplateSource& source,
                          bool unsavedChanges, QWidget* parent)
{
    // Workshop tickets print even with unsaved changes; other kinds stop here with 0 pages.
    if (unsavedChanges && doc.kind != DocumentKind::WorkshopTicket) {
        forms::MsgBox(QStringLiteral("Grabe primero la factura"), forms::vbOKOnly | forms::vbQuestion, {}, parent);
        return 0;
    }
    TemplateEngine engine(source);
    const TemplateFill filled = engine.fill(doc);
    if (!filled.ok()) {
        forms::MsgBox(filled.message, forms::vbOKOnly | forms::vbExclamation, {}, parent);
        return 0;
    }
    // The printer opens only after a successful fill, so a refused template starts no print job.
    const std::unique_ptr<print::Surface> printer
        = print::openPrinter(QStringLiteral("zentrafix"), print::Language::Spanish, parent);
    TemplateEngine::printPages(filled.pages, *printer);
    return int(filled.pages.size());
}

} // namespace zentrafix
