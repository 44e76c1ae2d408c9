#pragma once
#include "zentrafix/printing/template_document.h"

#include <vector>

namespace zentrafix {

// The template rows that TEXTO ships with: "FACTURAS", "ALBARANES", "PEDIDO",
// "PRESUPUESTOS" and "ENTRADAS" (the text files of templates/, lines ended by CR LF),
// each in a fixed-pitch font so that the columns line up.
std::vector<TemplateRow> shippedTemplates();

} // namespace zentrafix
