#pragma once
#include "zentrafix/printing/template_engine.h"

class QWidget;

namespace zentrafix {

// IMPRIME of a document window, on the program's printer. A document editor with unsaved
// changes shows "Grabe primero la factura" and prints nothing; a template problem is
// shown to the user and nothing prints. Returns the number of pages printed.
int printTemplateDocument(const TemplateDocument& doc, const TemplateEngine::TemplateSource& source,
                          bool unsavedChanges = false, QWidget* parent = nullptr);

} // namespace zentrafix
