/*
 * Tests PdfSurface and PrinterSurface by writing real PDF files into temporary folders and reading
 * them back. Text is read through pdftotext and page sizes through pdfinfo, and a test is skipped
 * when pdftotext is missing. The cases cover text and page breaks, orientation per page, killed or
 * unwritable documents, file modes and the work files of killed exports, and embedded images.
 * PrinterSurface is driven through a QPrinter writing PDF at 600 dpi, which shows that its twip
 * measures do not depend on the device resolution.
 */
#include "platform/print/pdf_surface.h"
#include "platform/print/printer_surface.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"
#include "qt_printers.h"

#include <QDir>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace print;

namespace {

// The text of each page of a PDF file, one line a list entry, with runs of blanks made one:
// the text extractor places words by their position, not by the blanks between them.
std::vector<QStringList> pdfPages(const QString& path)
{
    QProcess p;
    // -layout keeps each printed line on its own text line, and - sends the text to standard
    // output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<QStringList> pages;
    // pdftotext ends each page with a form feed, so splitting on it gives one entry per page;
    // blank lines are dropped.
    for (const QString& page : out.split(u'\f', Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString& line : page.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        pages.push_back(lines);
    }
    return pages;
}

QString pdfInfo(const QString& path)
{
    QProcess p;
    // Asks for the sizes of pages 1 to 9, which covers the three-page tests.
    p.start(QStringLiteral("pdfinfo"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9"), path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

} // namespace

TEST(PdfSurface, ReadsBackWithTheSameLinesAndPages)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listado.pdf"));
    QStringList printed;
    {
        PdfSurface pdf(path);
        pdf.setFontName(QStringLiteral("Courier New"));
        pdf.setFontSize(10);
        pdf.setFontBold(true);
        pdf.print(QStringLiteral("   LISTADO DE CLIENTES"));
        pdf.setFontBold(false);
        printed << QStringLiteral("   LISTADO DE CLIENTES");
        for (int i = 1; i <= 10; ++i) {
            // The number is padded to five digits, e.g. 1 becomes 00001; the accented letters and
            // the euro sign check that non-ASCII text survives the round trip.
            const QString row
                = QStringLiteral("   %1 Cliente número %2   1.234,50 €  Ñandú").arg(i, 5, 10, QChar(u'0')).arg(i);
            pdf.print(row);
            printed << row;
        }
        pdf.newPage();
        pdf.print(QStringLiteral("Segunda página"));
        EXPECT_FALSE(QFile::exists(path)); // written whole at the end only
        EXPECT_TRUE(pdf.endDoc());
        EXPECT_TRUE(pdf.lastError().isEmpty());
    }
    const auto pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2u);
    for (QString& line : printed)
        line = line.simplified();
    EXPECT_EQ(pages[0], printed);
    EXPECT_EQ(pages[1], QStringList{QStringLiteral("Segunda página")});
}

TEST(PdfSurface, OverflowAndOrientationReachTheFile)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largo.pdf"));
    PdfSurface pdf(path);
    pdf.setOrientation(Orientation::Landscape);
    pdf.setFontName(QStringLiteral("Courier New"));
    // This is the number of lines that fit one landscape page: page height over line height,
    // truncated. Printing two more forces a second page.
    const int perPage = int(pdf.scaleHeight() / pdf.textHeight(QStringLiteral("X")));
    for (int i = 1; i <= perPage + 2; ++i)
        pdf.print(QStringLiteral("Linea %1").arg(i));
    pdf.setOrientation(Orientation::Portrait);
    pdf.newPage();
    pdf.print(QStringLiteral("Vertical"));
    ASSERT_TRUE(pdf.endDoc());

    const auto pages = pdfPages(path);
    // Landscape A4 is 842 x 595 points. The third page, begun after the switch to portrait, must
    // be 595 x 842.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), perPage);
    EXPECT_EQ(pages[0].last(), QStringLiteral("Linea %1").arg(perPage));
    EXPECT_EQ(pages[1],
              (QStringList{QStringLiteral("Linea %1").arg(perPage + 1), QStringLiteral("Linea %1").arg(perPage + 2)}));
    const QString info = pdfInfo(path);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+842 x 595"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+3 size:\\s+595 x 842"))))
        << info.toStdString();
}

TEST(PdfSurface, KilledOrUnwritableDocumentsLeaveNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nada.pdf"));
    {
        PdfSurface pdf(path);
        pdf.print(QStringLiteral("borrador"));
        // killDoc drops the page already drawn, so no file appears when the surface is destroyed.
        pdf.killDoc();
        EXPECT_TRUE(pdf.endDoc()); // nothing left to end
    }
    EXPECT_FALSE(QFile::exists(path));

    // A plain file named archivo makes archivo/dentro.pdf impossible to create, because its folder
    // is a file; the failure only shows at endDoc.
    QFile blocker(dir.filePath(QStringLiteral("archivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PdfSurface bad(dir.filePath(QStringLiteral("archivo/dentro.pdf")));
    bad.print(QStringLiteral("x"));
    bad.line(0, 0, 100, 100);
    EXPECT_FALSE(bad.endDoc());
    EXPECT_FALSE(bad.lastError().isEmpty());
}

// An exported document is its user's data wherever it goes; one re-exported over a file
// someone made readable stays readable. An export stopped midway leaves its hidden work
// file, which the next export of that file removes.
TEST(PdfSurface, AnExportIsTheOwnersAloneAndTheNextExportRemovesAStoppedOnesWorkFile)
{
    QTemporaryDir dir;
    // The folder is opened to group and others, so the 0600 mode checked later comes from the
    // export itself.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString path = dir.filePath(QStringLiteral("informe.pdf"));
    const auto entries = [&] {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            .join(' ')
            .toStdString();
    };
    // Each child starts an export and kills itself with SIGKILL before endDoc, which leaves a
    // hidden work file. After the second child there is still only one file, so the new export
    // removed the first one's work file.
    for (int stopped = 0; stopped < 2; ++stopped) {
        const testing_support::ChildResult child = testing_support::runInChild(
            [&] {
                PdfSurface pdf(path);
                pdf.line(0, 0, 1000, 1000);
                ::kill(::getpid(), SIGKILL);
                return QByteArray("not stopped");
            },
            {});
        ASSERT_FALSE(child.exited) << child.report.toStdString();
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << entries();
    }
    // With umask 022 a newly created file would usually be 0644. The first pass (before 0) expects
    // 0600 for a fresh export; the second pass sets 0644 first and expects that mode to be kept.
    // Each pass must leave only informe.pdf, so the work file is gone.
    const mode_t mask = ::umask(022);
    for (const unsigned before : {0u, 0644u}) {
        if (before)
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), before), 0);
        PdfSurface pdf(path);
        pdf.line(0, 0, 1000, 1000);
        ASSERT_TRUE(pdf.endDoc()) << pdf.lastError().toStdString();
        EXPECT_EQ(testing_support::fileMode(path), before ? before : 0600u);
        EXPECT_EQ(entries(), "informe.pdf");
    }
    ::umask(mask);
}

TEST(PdfSurface, DrawsPicturesAndRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dibujo.pdf"));
    PdfSurface pdf(path);
    QImage card(40, 60, QImage::Format_RGB32);
    card.fill(Qt::darkRed);
    pdf.paintPicture(card, 760, 1300);
    pdf.setDrawWidth(2);
    // 567 twips is about one centimetre, so the rule crosses the page with that margin on each
    // side.
    pdf.line(567, 500, pdf.scaleWidth() - 567, 500);
    pdf.box(100, 100, 400, 400, Qt::blue, true);
    ASSERT_TRUE(pdf.endDoc());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    // The raw bytes must hold an image object, which shows the picture was embedded.
    EXPECT_TRUE(data.contains("/Subtype /Image"));
}

TEST(PrinterSurface, DrawsInTwipsOnAPrinterOfAnyResolution)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("impresora.pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // At 600 dpi the surface still measures in twips: landscape A4 is 297 mm wide, and 297 mm at
    // 1440 twips an inch is 16838.
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    PrinterSurface surface(std::move(printer));
    surface.setOrientation(Orientation::Landscape);
    EXPECT_GT(surface.scaleWidth(), surface.scaleHeight());
    EXPECT_LE(surface.scaleWidth(), 16838);
    surface.setFontName(QStringLiteral("Courier New"));
    const int perPage = int(surface.scaleHeight() / surface.textHeight(QStringLiteral("X")));
    for (int i = 1; i <= perPage + 1; ++i)
        surface.print(QStringLiteral("HORA: 10:%1           CONCEPTO").arg(i % 60, 2, 10, QChar(u'0')));
    // Right-aligning FIN only sets x, so FIN goes on the line after the overflowing one, on page
    // 2.
    surface.setCurrentX(surface.scaleWidth() - surface.textWidth(QStringLiteral("FIN")));
    surface.print(QStringLiteral("FIN"));
    ASSERT_TRUE(surface.endDoc());

    const auto pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), perPage);
    EXPECT_EQ(pages[1].size(), 2); // the overflowing line, and the right-aligned one still on the page
    EXPECT_EQ(pages[1].last(), QStringLiteral("FIN"));
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+842 x 595"))));
}
