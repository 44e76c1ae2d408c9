/*
 * Builds the texts of the two grade sheets and prints them through Printora. examSheet and
 * pupilSheet return a SheetTexts whose header lines are tab, label, tab, value and a carriage
 * return, followed by a title line. Its body holds one tab-separated row per grade, each ending in
 * a carriage return. The labels and titles are kept apart so that sheetColumns can measure them.
 * printSheet turns these into tab stops on the target surface and lays out a Printora document
 * with margins, header, footer and body before printing.
 */
#include "teachers/exams/grade_sheets.h"

#include "platform/forms/messages.h"
#include "platform/print/surface.h"
#include "platform/print/system_printer.h"
#include "printora/border.h"
#include "printora/connect.h"
#include "printora/page.h"
#include "printora/section.h"
#include "teachers/core/program.h"
#include "teachers/exams/sheet_columns.h"

namespace teachers::exams {

namespace {
constexpr QChar kTab = u'\t';
constexpr QChar kCr = u'\r';
constexpr qint32 kMargin = 567;
const print::FontSpec kHeaderFont{QStringLiteral("Times New Roman"), 16, true, true};
const print::FontSpec kFooterFont{QStringLiteral("Times New Roman"), 12, true, true};
const print::FontSpec kBodyFont{QStringLiteral("Times New Roman"), 16, false, false};

// Example: headerLine("Class:", "5B") gives a tab, "Class:", a tab, "5B" and a carriage return.
QString headerLine(const QString& label, const QString& value) { return QString(kTab) + label + kTab + value + kCr; }

void setFont(printora::Section& section, const print::FontSpec& font)
{
    section.setFontName(font.name);
    section.setFontBold(font.bold);
    section.setFontItalic(font.italic);
    // The section takes the point size as number text.
    section.setFontSize(QString::number(font.size));
}
} // namespace

QString sheetFooter()
{
    return QStringLiteral("  LUMENDO") + QStringLiteral(" is a school") + QStringLiteral(" utility downloadable on ")
        + QStringLiteral("https://lumendo.example.org/") + kCr;
}

SheetTexts examSheet(const QString& className, const QString& examName, const QString& date, const QString& coefficient,
                     const QString& average, const std::vector<ExamSheetRow>& rows)
{
    SheetTexts s;
    s.labels = QStringList{QStringLiteral("Class:"), QStringLiteral("Exam:"), QStringLiteral("Date:"),
                           QStringLiteral("Coefficient:"), QStringLiteral("Average grade:")};
    s.titles = QStringList{QStringLiteral("           Grade"), QStringLiteral("    Pupil's name")};
    // The coefficient's value carries three trailing tabs. A blank line and a tab then come before
    // the titles, which are joined with nothing since each carries its own leading blanks.
    s.header = headerLine(s.labels[0], className) + headerLine(s.labels[1], examName) + headerLine(s.labels[2], date)
        + headerLine(s.labels[3], coefficient + kTab + kTab + kTab) + headerLine(s.labels[4], average) + kCr + kTab
        + s.titles.join(QString());
    for (const ExamSheetRow& r : rows)
        s.body += QString(kTab) + kTab + r.grade + kTab + r.pupil + kCr;
    return s;
}

SheetTexts pupilSheet(const QString& className, const QString& pupil, const QString& average,
                      const std::vector<PupilSheetRow>& rows)
{
    SheetTexts s;
    s.labels = QStringList{QStringLiteral("Class:"), QStringLiteral("Pupil's name:"), QStringLiteral("Average grade:")};
    s.titles = QStringList{QStringLiteral("Date       "), QStringLiteral("         Coeff."), QStringLiteral("   Grade"),
                           QStringLiteral("   Exam's name")};
    s.header = headerLine(s.labels[0], className) + headerLine(s.labels[1], pupil)
        + headerLine(s.labels[2], average + kTab + kTab + kTab) + kCr + kCr + kTab + s.titles.join(QString());
    for (const PupilSheetRow& r : rows)
        s.body += QString(kTab) + r.date + kTab + r.coefficient + kTab + r.grade + kTab + r.exam + kCr;
    return s;
}

void printSheet(const SheetTexts& sheet, const std::shared_ptr<print::Surface>& destination, QWidget* parent)
{
    // The columns are measured on the surface printed on.
    const std::shared_ptr<print::Surface> target = destination ? destination : sheetPrinter(parent);
    // The width left for the columns is the surface's scale width less the left and right margins.
    const SheetColumns columns = sheetColumns(sheet.header, sheet.body, sheet.labels, sheet.titles, *target,
                                              kHeaderFont, kBodyFont, target->scaleWidth() - kMargin - kMargin);
    // The document is owned here and released when printSheet returns, after StartPrint.
    auto doc = std::make_unique<printora::Connect>();
    doc->setDestination(target);
    doc->setShowStatus(true);
    printora::Page& page = *doc->Page();
    page.setPageNumbers(true);
    page.setTopMargin(kMargin);
    page.setBottomMargin(kMargin);
    page.setLeftMargin(kMargin);
    page.setRightMargin(kMargin);
    page.setOrientation(printora::PaginexPortrait);
    doc->Header()->setText(columns.header);
    setFont(*doc->Header(), kHeaderFont);
    doc->Header()->Border()->setBottom(2);
    doc->Header()->setTabStops(columns.headerStops);
    doc->Footer()->setText(sheetFooter());
    setFont(*doc->Footer(), kFooterFont);
    doc->Footer()->Border()->setTop(2);
    doc->Body()->setText(columns.body);
    setFont(*doc->Body(), kBodyFont);
    doc->Body()->setTabStops(columns.bodyStops);
    doc->Body()->setKeptLines(columns.bodyRows); // a wrapped row stays on one page
    doc->StartPrint(target);
    // Only a non-empty printFailure text is reported, under a fixed first line.
    if (const QString failure = doc->printFailure(); !failure.isEmpty())
        forms::MsgBox(QStringLiteral("The grade sheet was not printed.\n") + failure, forms::vbExclamation, {}, parent);
}

std::shared_ptr<print::Surface> sheetPrinter(QWidget* parent)
{
    return print::openPrinter(QString::fromLatin1(kProgramName), print::Language::English, parent);
}

} // namespace teachers::exams
