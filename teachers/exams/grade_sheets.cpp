#include "teachers/exams/grade_sheets.h"

#include "platform/print/surface.h"
#include "platform/print/system_printer.h"
#include "printora/border.h"
#include "printora/connect.h"
#include "printora/page.h"
#include "printora/section.h"
#include "teachers/core/program.h"

namespace teachers::exams {

namespace {
constexpr QChar kTab = u'\t';
constexpr QChar kCr = u'\r';
const QString kSheetFont = QStringLiteral("Times New Roman");

QString headerLine(const QString& label, const QString& value)
{
    return QString(kTab) + label + kTab + value + kCr;
}

void setFont(printora::Section& section, bool emphasis, const QString& size)
{
    section.setFontName(kSheetFont);
    section.setFontBold(emphasis);
    section.setFontItalic(emphasis);
    section.setFontSize(size);
}
} // namespace

QString sheetFooter()
{
    return QStringLiteral("  LUMENDO") + QStringLiteral(" is a school") + QStringLiteral(" utility downloadable on ") +
           QStringLiteral("https://lumendo.example.org/") + kCr;
}

SheetTexts examSheet(const QString& className, const QString& examName, const QString& date, const QString& coefficient,
                     const QString& average, const std::vector<ExamSheetRow>& rows)
{
    SheetTexts s;
    s.header = headerLine(QStringLiteral("Class:"), className) + headerLine(QStringLiteral("Exam:"), examName) +
               headerLine(QStringLiteral("Date:"), date) +
               headerLine(QStringLiteral("Coefficient:"), coefficient + kTab + kTab + kTab) +
               headerLine(QStringLiteral("Average grade:"), average) + kCr + kTab + QStringLiteral("           Grade") +
               QStringLiteral("    Pupil's name");
    for (const ExamSheetRow& r : rows)
        s.body += QString(kTab) + kTab + r.grade + kTab + r.pupil + kCr;
    return s;
}

SheetTexts pupilSheet(const QString& className, const QString& pupil, const QString& average,
                      const std::vector<PupilSheetRow>& rows)
{
    SheetTexts s;
    s.header = headerLine(QStringLiteral("Class:"), className) + headerLine(QStringLiteral("Pupil's name:"), pupil) +
               headerLine(QStringLiteral("Average grade:"), average + kTab + kTab + kTab) + kCr + kCr + kTab +
               QStringLiteral("Date       ") + QStringLiteral("         Coeff.") + QStringLiteral("   Grade") +
               QStringLiteral("   Exam's name");
    for (const PupilSheetRow& r : rows)
        s.body += QString(kTab) + r.date + kTab + r.coefficient + kTab + r.grade + kTab + r.exam + kCr;
    return s;
}

void printSheet(const SheetTexts& sheet, const std::shared_ptr<print::Surface>& destination)
{
    auto doc = std::make_unique<printora::Connect>();
    doc->setDestination(destination);
    doc->setShowStatus(true);
    printora::Page& page = *doc->Page();
    page.setPageNumbers(true);
    page.setTopMargin(567);
    page.setBottomMargin(567);
    page.setLeftMargin(567);
    page.setRightMargin(567);
    page.setOrientation(printora::PaginexPortrait);
    doc->Header()->setText(sheet.header);
    setFont(*doc->Header(), true, QStringLiteral("16"));
    doc->Header()->Border()->setBottom(2);
    doc->Footer()->setText(sheetFooter());
    setFont(*doc->Footer(), true, QStringLiteral("12"));
    doc->Footer()->Border()->setTop(2);
    doc->Body()->setText(sheet.body);
    setFont(*doc->Body(), false, QStringLiteral("16"));
    doc->StartPrint(destination);
}

std::shared_ptr<print::Surface> sheetPrinter(QWidget* parent)
{
    return print::openPrinter(QString::fromLatin1(kProgramName), print::Language::English, parent);
}

} // namespace teachers::exams
