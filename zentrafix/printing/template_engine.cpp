/*
 * Fills a document's template into pages and prints them. fill resets the counter and pattern,
 * then CABECERA reads the row, fills its header tokens and cuts out the line pattern. Each
 * document line is then built through the pattern into the next free /LX/ slot, and a page without
 * a free slot is stored while CABECERA prepares the next. Each refusal comes back as a
 * TemplateFill carrying the problem and its message.
 */
#include "zentrafix/printing/template_engine.h"

#include "zentrafix/printing/line_pattern.h"
#include "zentrafix/printing/template_tokens.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/print/surface.h"

namespace zentrafix {

TemplateEngine::TemplateEngine(TemplateSource source) : source_(std::move(source)) {}

// Starts each page from a fresh copy of the row's text, and returns false when there is no source
// or no row. The block is found before the tokens are filled and kept in step by fillHeaderTokens,
// so the pattern is cut where it lies after replacement; the counter rises first so |1P| shows
// this page's number.
bool TemplateEngine::CABECERA(const TemplateDocument& doc)
{
    const std::optional<TemplateRow> row = source_ ? source_(templateName(doc.kind)) : std::nullopt;
    if (!row)
        return false;
    pageText_ = row->TEXTO;
    fontName_ = row->LETRA;
    fontSize_ = row->PUNTOS;
    ++pageCounter_;
    LinePatternBlock block = findLinePatternBlock(pageText_);
    fillHeaderTokens(pageText_, doc, pageCounter_, &block);
    patternFound_ = block.found();
    patternClosed_ = block.closed;
    linePattern_ = cutLinePattern(pageText_, block);
    return true;
}

TemplateFill TemplateEngine::problem(TemplateProblem what, const QString& name, const QString& detail) const
{
    TemplateFill fill;
    fill.problem = what;
    fill.message = templateProblemMessage(what, name, detail);
    return fill;
}

// Tickets fill one copy of the template with no pattern block; their 27 entries never reach the
// page-counter entry, so the 0 passed is unused.
TemplateFill TemplateEngine::fillTicket(const TemplateDocument& doc)
{
    const QString name = templateName(doc.kind);
    const std::optional<TemplateRow> row = source_ ? source_(name) : std::nullopt;
    if (!row)
        return problem(TemplateProblem::MissingTemplate, name);
    QString page = row->TEXTO;
    fillHeaderTokens(page, doc, 0);
    TemplateFill fill;
    fill.pages.push_back({page, row->LETRA, row->PUNTOS});
    return fill;
}

TemplateFill TemplateEngine::fill(const TemplateDocument& doc)
{
    // Reset so each fill numbers pages from 1 and the accessors describe only this fill, tickets
    // included.
    pageCounter_ = 0;
    linePattern_.clear();
    if (doc.kind == DocumentKind::WorkshopTicket)
        return fillTicket(doc);

    const QString name = templateName(doc.kind);
    if (!CABECERA(doc))
        return problem(TemplateProblem::MissingTemplate, name);
    if (patternFound_ && !patternClosed_)
        return problem(TemplateProblem::UnclosedLinePattern, name);
    // A document without lines needs neither pattern nor slots, so such a template still prints
    // its header.
    if (!doc.lines.empty()) {
        if (!patternFound_)
            return problem(TemplateProblem::NoLinePattern, name);
        QString marker;
        switch (checkLinePattern(linePattern_, &marker)) {
        case PatternFault::NoColumns: return problem(TemplateProblem::NoColumns, name);
        case PatternFault::IncompleteColumn: return problem(TemplateProblem::IncompleteColumn, name, marker);
        case PatternFault::None: break;
        }
        // Only the first page is checked here; each later page is checked when the loop prepares
        // it.
        if (!pageText_.contains(kLineSlot))
            return problem(TemplateProblem::NoLineSlots, name);
    }

    TemplateFill fill;
    // Slots are filled in order, so the next free one always lies after the last line put
    // in; searching from there keeps a line that happens to hold "/LX/" from taking a slot.
    qsizetype from = 0;
    for (const DocumentLine& line : doc.lines) {
        qsizetype slot = pageText_.indexOf(kLineSlot, from);
        // No free slot is left: the page is kept and a new one prepared. E.g. 10 slots per page
        // and 23 lines give pages of 10, 10 and 3 lines.
        if (slot < 0) {
            fill.pages.push_back({pageText_, fontName_, fontSize_});
            if (!CABECERA(doc))
                return problem(TemplateProblem::MissingTemplate, name);
            slot = pageText_.indexOf(kLineSlot);
            if (slot < 0)
                return problem(TemplateProblem::NoLineSlots, name);
        }
        const QString built = buildDocumentLine(linePattern_, line);
        pageText_.replace(slot, kLineSlot.size(), built);
        // The search resumes past the inserted text: a slot at 120 and a 40-character line give
        // 160.
        from = slot + built.size();
    }
    // Leftover slots from there on are removed, and the search restarts at the same position
    // because removal closes the gap. With no lines, from is 0 and every slot goes.
    for (qsizetype slot = pageText_.indexOf(kLineSlot, from); slot >= 0; slot = pageText_.indexOf(kLineSlot, slot))
        pageText_.remove(slot, kLineSlot.size());
    fill.pages.push_back({pageText_, fontName_, fontSize_});
    return fill;
}

// Each page's font is set before it prints; a size that does not parse keeps the printer's current
// one, on later pages the previous page's. endDoc is called even for an empty list.
void TemplateEngine::printPages(const std::vector<TemplatePage>& pages, print::Surface& printer)
{
    for (size_t k = 0; k < pages.size(); ++k) {
        if (k > 0)
            printer.newPage();
        const TemplatePage& page = pages[k];
        printer.setFontName(page.fontName.trimmed());
        if (const std::optional<double> size = fontSizeFromText(page.fontSize))
            printer.setFontSize(*size);
        printer.print(page.text);
    }
    printer.endDoc();
}

TemplateFill TemplateEngine::IMPRIME(const TemplateDocument& doc, print::Surface& printer)
{
    TemplateFill filled = fill(doc);
    if (filled.ok())
        printPages(filled.pages, printer);
    return filled;
}

// Every problem but a missing template ends with the hint to correct it; detail fills %2 only for
// an incomplete column.
QString templateProblemMessage(TemplateProblem problem, const QString& name, const QString& detail)
{
    const QString fix = QStringLiteral(" Corríjalo en \"Diseño Formato Impresos\".");
    switch (problem) {
    case TemplateProblem::None: return {};
    case TemplateProblem::MissingTemplate:
        return QStringLiteral(
                   "No existe el formato de impresión \"%1\" en la base de datos: el documento no se puede imprimir.")
            .arg(name);
    case TemplateProblem::NoLineSlots:
        return QStringLiteral("El formato de impresión \"%1\" no tiene ninguna marca de línea /LX/: las líneas del "
                              "documento no se pueden imprimir.")
                   .arg(name)
            + fix;
    case TemplateProblem::NoLinePattern:
        return QStringLiteral("El formato de impresión \"%1\" no tiene patrón de línea entre \"[\" y \"]\": las líneas "
                              "del documento no se pueden imprimir.")
                   .arg(name)
            + fix;
    case TemplateProblem::UnclosedLinePattern:
        return QStringLiteral("El patrón de línea del formato de impresión \"%1\" empieza con \"[\" pero no se cierra "
                              "con \"]\".")
                   .arg(name)
            + fix;
    case TemplateProblem::NoColumns:
        return QStringLiteral(
                   "El patrón de línea del formato de impresión \"%1\" no tiene ninguna columna (/CA/, /CO/, "
                   "/UN/, /NE/ o /TO/ seguida de sus espacios).")
                   .arg(name)
            + fix;
    case TemplateProblem::IncompleteColumn:
        return QStringLiteral("En el patrón de línea del formato de impresión \"%1\" la columna %2 no tiene todos sus "
                              "espacios.")
                   .arg(name, detail)
            + fix;
    }
    return {};
}

} // namespace zentrafix
