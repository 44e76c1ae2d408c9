#pragma once
#include "zentrafix/printing/template_document.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace print {
class Surface;
}

namespace zentrafix {

// One filled page, printed as a print job of its own in the template's font.
struct TemplatePage {
    QString text;
    QString fontName; // LETRA
    QString fontSize; // PUNTOS
};

enum class TemplateProblem {
    None,
    MissingTemplate,     // no TEXTO row of the document's name
    NoLineSlots,         // the document has lines but the page has no "/LX/"
    NoLinePattern,       // the document has lines but the template has no "[" ... "]"
    UnclosedLinePattern, // a "[" without a "]" after it
    NoColumns,           // the line pattern holds no column slot
    IncompleteColumn,    // a column marker without all its blanks
};

struct TemplateFill {
    std::vector<TemplatePage> pages;
    TemplateProblem problem = TemplateProblem::None;
    QString message; // what to tell the user when there is a problem

    bool ok() const { return problem == TemplateProblem::None; }
};

// The print engine of FORMATO_IMPRESO, shared by the invoice, delivery-note, supplier-order,
// budget and workshop-ticket printers.
//
// A page (CABECERA): the template row is read, the page counter counts it, the header
// tokens are filled and the line pattern is cut out. The document's lines then fill the
// "/LX/" slots through the pattern; when the slots run out the page is complete and a new
// one is prepared. Slots left over are removed, leaving their text line empty. A workshop
// ticket fills one page with its 27 tokens and has no counter, pattern or slots.
//
// Templates that would lose the document's lines (no slots, no or a broken line pattern)
// are refused as a whole before anything prints.
class TemplateEngine {
public:
    using TemplateSource = std::function<std::optional<TemplateRow>(const QString& name)>;

    explicit TemplateEngine(TemplateSource source);

    // The pages a document prints, or the problem that stops it.
    TemplateFill fill(const TemplateDocument& doc);

    // Fills and prints: the pages make one print job. Prints nothing when the fill has a
    // problem.
    TemplateFill IMPRIME(const TemplateDocument& doc, print::Surface& printer);

    // The pages as one document: each in its template's font, a new page between them,
    // the document ended after the last.
    static void printPages(const std::vector<TemplatePage>& pages, print::Surface& printer);

    // State of the last fill.
    int pageCounter() const { return pageCounter_; }
    const QString& linePattern() const { return linePattern_; }

private:
    bool CABECERA(const TemplateDocument& doc);
    TemplateFill problem(TemplateProblem what, const QString& name, const QString& detail = {}) const;
    TemplateFill fillTicket(const TemplateDocument& doc);

    TemplateSource source_;
    QString pageText_;
    QString fontName_;
    QString fontSize_;
    int pageCounter_ = 0;
    QString linePattern_;
    bool patternClosed_ = true;
    bool patternFound_ = false;
};

// The message shown for a template problem.
QString templateProblemMessage(TemplateProblem problem, const QString& templateName, const QString& detail = {});

} // namespace zentrafix
