/*
 * Runs the printer entry points under a PrinterCapture. With a printer present, each ended job and
 * a printer dropped without endDoc each arrive as a recorded document. Built with std::nullopt,
 * the capture reports no printer: each job that printed something becomes a PDF under a temporary
 * home folder, and the user gets one message per document saying where it went. A data folder that
 * cannot be created makes endDoc fail with a single critical message. Each test makes its own
 * capture, home folder and message script, so no state carries from one test to the next.
 */
#include "platform/forms/messages.h"
#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"
#include "platform/testing/temp_home.h"

#include <QDir>
#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace print;

TEST(SystemPrinter, ACaptureRecordsWhatTheProgramPrints)
{
    PrinterCapture capture;
    ASSERT_TRUE(hasPrinter());
    EXPECT_EQ(defaultPrinter()->location, QStringLiteral("LPT1:"));

    // Two jobs under the same name must give two documents, each holding only its own page text.
    for (int job = 1; job <= 2; ++job) {
        auto printer = openPrinter(QStringLiteral("zentrafix"));
        ASSERT_TRUE(printer->isPaged());
        printer->print(QStringLiteral("Página %1").arg(job));
        printer->endDoc();
    }
    {
        // The inner scope destroys the printer without endDoc, and the recording is still expected
        // to gain a third, ended document.
        auto forgotten = openPrinter(QStringLiteral("zentrafix"));
        forgotten->print(QStringLiteral("sin EndDoc")); // sent when the printer goes, as at program end
    }
    const auto& docs = capture.recording().documents();
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].textLines(), QStringList{QStringLiteral("Página 1")});
    EXPECT_EQ(docs[1].textLines(), QStringList{QStringLiteral("Página 2")});
    EXPECT_TRUE(docs[2].ended);
    capture.clear();
    EXPECT_TRUE(capture.recording().documents().empty());
}

TEST(SystemPrinter, WithoutAPrinterAPdfLandsInTheDataFolderAndTheUserIsTold)
{
    testing_support::TempHome home(QStringLiteral("zentrafix"));
    forms::MessageScript messages;
    // Constructing the capture with std::nullopt is what makes hasPrinter() false below.
    PrinterCapture capture(std::nullopt);
    EXPECT_FALSE(hasPrinter());

    auto printer = openPrinter(QStringLiteral("zentrafix"));
    EXPECT_TRUE(printer->endDoc()); // nothing printed: no file, no message
    EXPECT_TRUE(messages.shown().empty());

    // Two identical jobs must still give two files, so their names must differ; sorting by name
    // makes files[0] fixed.
    for (int job = 0; job < 2; ++job) {
        printer->print(QStringLiteral("RELACION DE VISITAS"));
        ASSERT_TRUE(printer->endDoc());
    }
    const QStringList files = QDir(home.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("impreso-")));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].style, forms::vbInformation);
    EXPECT_TRUE(messages.shown()[0].prompt.startsWith(QStringLiteral("No hay ninguna impresora instalada")));
    // The path may be in either message, because nothing here ties the first file by name to the
    // first job.
    EXPECT_TRUE(messages.shown()[0].prompt.contains(QDir::toNativeSeparators(home.file(files[0])))
                || messages.shown()[1].prompt.contains(QDir::toNativeSeparators(home.file(files[0]))));
    // Documents that fall back to a PDF never reach the capture's recording.
    EXPECT_TRUE(capture.recording().documents().empty());

    // The language argument picks the message text; only its opening is checked.
    auto english = openPrinter(QStringLiteral("zentrafix"), Language::English);
    english->print(QStringLiteral("Grades"));
    english->endDoc();
    EXPECT_TRUE(messages.lastPrompt().startsWith(QStringLiteral("No printer is installed")));
}

TEST(SystemPrinter, AFallbackThatCannotWriteTellsTheUser)
{
    testing_support::TempHome home(QStringLiteral("zentrafix"));
    // A regular file stands where the data folder's parent would be, so no folder can be made
    // below it.
    QFile blocker(home.file(QStringLiteral("no-es-carpeta")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The old value is kept so it can be put back at the end of the test.
    const QByteArray previous = qgetenv("ZENTRAFIX_HOME");
    qputenv("ZENTRAFIX_HOME", (blocker.fileName() + QStringLiteral("/dentro")).toUtf8());

    forms::MessageScript messages;
    auto pdf = openPdfInDataFolder(QStringLiteral("zentrafix"));
    pdf->print(QStringLiteral("x"));
    pdf->print(QStringLiteral("y"));
    EXPECT_FALSE(pdf->endDoc());
    // Two prints into one document must still give a single failure message, not one per print.
    ASSERT_EQ(messages.shown().size(), 1u); // once for the document
    EXPECT_EQ(messages.shown()[0].style, forms::vbCritical);
    EXPECT_TRUE(messages.shown()[0].prompt.contains(QStringLiteral("carpeta de datos")));
    qputenv("ZENTRAFIX_HOME", previous);
}
