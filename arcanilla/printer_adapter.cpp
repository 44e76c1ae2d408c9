/*
 * Prints a page plan on a print surface and maps the result to an outcome the dialog can act on.
 * PlanPrinter walks the pages, pictures and lines in order and checks the surface after each step.
 * On the first failure it returns at once, and its destructor then kills the document.
 * sendToPrinter opens the system printer over the active modal window and turns the outcome into
 * true or an error message.
 */
#include "arcanilla/printer_adapter.h"

#include "platform/print/surface.h"
#include "platform/print/system_printer.h"

#include <QApplication>

namespace arcanilla {
namespace {

// Sends one plan to a surface, watching for the surface's failures.
class PlanPrinter {
public:
    explicit PlanPrinter(print::Surface& surface) : surface_(surface) {}

    // Any way out before the end throws the document away, so no half job stays open.
    ~PlanPrinter()
    {
        if (!ended_)
            surface_.killDoc();
    }

    PrintOutcome run(const PrintPlan& plan, const BoxPictures& pictures)
    {
        // Lines start in the starting font. The first line that is not Blank switches to the
        // reading font, which then stays, so later Blank lines also advance in it.
        surface_.setFont(startingFont());
        const print::FontSpec reading = readingFont();
        bool firstPage = true;
        for (const PrintPage& page : plan.pages) {
            if (!firstPage) {
                // The first page needs no page break; each later page starts with one.
                surface_.newPage();
                if (!healthy())
                    return failure();
            }
            firstPage = false;
            for (const PlacedPicture& placed : page.pictures) {
                const QRect& at = placed.twips;
                surface_.paintPicture(pictures[static_cast<std::size_t>(placed.box)], at.x(), at.y(), at.width(),
                                      at.height());
                if (!healthy())
                    return failure();
            }
            for (const PrintLine& line : page.lines) {
                if (line.kind != PrintLine::Kind::Blank && surface_.font() != reading)
                    surface_.setFont(reading);
                surface_.print(line.text);
                if (!healthy())
                    return failure();
            }
        }
        // Marked as ended before endDoc, so the destructor never kills a document that endDoc has
        // already handled, whatever endDoc returns.
        ended_ = true;
        return surface_.endDoc() ? PrintOutcome::Printed : PrintOutcome::NotEnded;
    }

private:
    // A document's error is cleared when it starts, so one read while it is open is its own.
    bool healthy()
    {
        // Before the surface reports an open document there is no error of that document to read,
        // so nothing counts as a failure yet.
        if (!surface_.documentStarted())
            return true;
        if (!surface_.lastError().isEmpty())
            return false;
        begun_ = true;
        return true;
    }

    // The outcome is Broken when a document had been open without error before the failure, and
    // NotStarted when the failure came before that.
    PrintOutcome failure() const { return begun_ ? PrintOutcome::Broken : PrintOutcome::NotStarted; }

    print::Surface& surface_;
    bool begun_ = false; // a document was open without failure
    bool ended_ = false;
};

} // namespace

print::FontSpec startingFont()
{
    print::FontSpec font;
    font.name = QStringLiteral("Arial");
    font.size = 12;
    return font;
}

print::FontSpec readingFont()
{
    print::FontSpec font;
    font.name = QString::fromLatin1(kReadingFont);
    font.size = kReadingFontPoints;
    return font;
}

PrintOutcome printPlan(const PrintPlan& plan, const BoxPictures& pictures, print::Surface& surface)
{
    return PlanPrinter(surface).run(plan, pictures);
}

bool sendToPrinter(const PrintPlan& plan, const BoxPictures& pictures, QString* error)
{
    const auto printer
        = print::openPrinter(QStringLiteral("arcanilla"), print::Language::Spanish, QApplication::activeModalWidget());
    // Broken gets a message with the surface's last error. NotStarted and NotEnded return false
    // with an empty error, which the dialog does not show.
    switch (printPlan(plan, pictures, *printer)) {
    case PrintOutcome::Printed: return true;
    case PrintOutcome::Broken:
        *error = QStringLiteral("La impresión de la consulta se interrumpió y se ha cancelado.\n%1")
                     .arg(printer->lastError());
        return false;
    case PrintOutcome::NotStarted:
    case PrintOutcome::NotEnded: break; // the printer has shown why
    }
    error->clear();
    return false;
}

} // namespace arcanilla
