#pragma once
// The two grade sheets printed through Printora: the exam sheet of the exam results window
// and the pupil sheet of the pupil grades window.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;

namespace print {
class Surface;
}

namespace teachers::exams {

struct SheetTexts {
    QString header;
    QString body;
    QStringList labels; // the header's labels, before their values
    QStringList titles; // the title line after its tab: each column title with the blanks before it
};

// The product line at the foot of every page.
QString sheetFooter();

struct ExamSheetRow {
    QString grade;
    QString pupil;
};
SheetTexts examSheet(const QString& className, const QString& examName, const QString& date, const QString& coefficient,
                     const QString& average, const std::vector<ExamSheetRow>& rows);

struct PupilSheetRow {
    QString date; // mm-dd-yyyy and a blank, as the grid shows it
    QString coefficient;
    QString grade;
    QString exam;
};
SheetTexts pupilSheet(const QString& className, const QString& pupil, const QString& average,
                      const std::vector<PupilSheetRow>& rows);

// Prints a sheet on the destination (the program's printer when none) through a fresh
// Printora document with the sheets' page, fonts and rules, its labels, titles and values in
// columns, the status window shown; the document is released when printing returns. A print
// that fails (not one cancelled) tells the user why.
void printSheet(const SheetTexts& sheet, const std::shared_ptr<print::Surface>& destination, QWidget* parent = nullptr);

// The program's printer (a PDF in the data folder when there is none).
std::shared_ptr<print::Surface> sheetPrinter(QWidget* parent);

} // namespace teachers::exams
