/*
 * Checks printTemplateDocument against scripted message boxes and a captured printer. The message
 * boxes are recorded by MessageScript and the pages by PrinterCapture. The call's return value is
 * 0 whenever nothing prints. In the passing cases it equals the number given to sampleDocument (1
 * and 3). Each test reads the prompts' text and style and counts the documents that were recorded
 * or ended.
 */
#include "sample_documents.h"

#include "zentrafix/printing/template_print.h"

#include "platform/forms/messages.h"
#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"
#include "platform/testing/temp_home.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zentrafix;
using namespace zentrafix::testing;

namespace {

// Builds a template source that answers only the given name. Every row it returns carries the
// given text, a Courier New font and the size text "10".
TemplateEngine::TemplateSource oneTemplate(const QString& name, const QString& text)
{
    // Captures by value, so the source outlives the arguments it was built from.
    return [=](const QString& asked) -> std::optional<TemplateRow> {
        // Any other name yields nullopt, which is how a test makes a document kind find no
        // template.
        if (asked != name)
            return std::nullopt;
        return TemplateRow{name, text, QStringLiteral("Courier New"), QStringLiteral("10")};
    };
}

} // namespace

TEST(TemplatePrint, UnsavedChangesAskToSaveFirstAndPrintNothing)
{
    forms::MessageScript messages;
    print::PrinterCapture capture;
    const auto source = oneTemplate(QStringLiteral("PEDIDO"), QStringLiteral("|NC|\r\n/LX/\r\n[/CA/              ]"));
    // The third argument is true here, so the call returns 0 and shows a single OK/question
    // prompt. The capture stays empty.
    EXPECT_EQ(printTemplateDocument(sampleDocument(DocumentKind::SupplierOrder, 1), source, true), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.lastPrompt(), QStringLiteral("Grabe primero la factura"));
    EXPECT_EQ(messages.shown()[0].style, forms::vbOKOnly | forms::vbQuestion);
    EXPECT_TRUE(capture.recording().documents().empty());

    // Clears the script so that the next check sees only the second call's messages.
    messages.clear();
    EXPECT_EQ(printTemplateDocument(sampleDocument(DocumentKind::SupplierOrder, 1), source, false), 1);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(capture.recording().endedDocuments().size(), 1u);
    // The first text line of the single ended document comes from the sample document's data.
    EXPECT_EQ(capture.recording().documents()[0].textLines().at(0), QStringLiteral("JUAN PÉREZ GARCÍA"));
}

TEST(TemplatePrint, ATemplateProblemIsShownAndNothingPrints)
{
    forms::MessageScript messages;
    print::PrinterCapture capture;
    // The template text has no markers, so it is refused with an exclamation prompt about the line
    // pattern, and nothing is recorded.
    EXPECT_EQ(printTemplateDocument(sampleDocument(DocumentKind::Invoice, 2),
                                    oneTemplate(QStringLiteral("FACTURAS"), QStringLiteral("sin marcas")), false),
              0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("patrón de línea")));
    EXPECT_TRUE(capture.recording().documents().empty());

    messages.clear();
    // The source only answers "FACTURAS", so the workshop ticket finds no template. Only the last
    // prompt is checked, and it names "ENTRADAS".
    EXPECT_EQ(printTemplateDocument(sampleDocument(DocumentKind::WorkshopTicket, 0),
                                    oneTemplate(QStringLiteral("FACTURAS"), QStringLiteral("x")), true),
              0);
    EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("\"ENTRADAS\"")));
}

// Without a printer a document of several pages is one PDF, and the user is told once.
TEST(TemplatePrint, SeveralPagesWithoutAPrinterMakeOnePdfAndOneMessage)
{
    // A scratch home folder, so the PDF count sees only this test's output.
    testing_support::TempHome home(QStringLiteral("zentrafix"));
    forms::MessageScript messages;
    // Passing nullopt gives the capture no printer.
    print::PrinterCapture noPrinter(std::nullopt);
    const auto source = oneTemplate(QStringLiteral("FACTURAS"), QStringLiteral("|NC|\r\n/LX/\r\n[/CA/              ]"));
    // The third argument is left at its default. The return value is 3 for the three-page sample.
    EXPECT_EQ(printTemplateDocument(sampleDocument(DocumentKind::Invoice, 3), source), 3);
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].style, forms::vbInformation);
}
