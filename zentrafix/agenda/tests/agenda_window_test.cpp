/*
 * Tests the agenda window: the month grid of day cells, the month and year controls, the hour and
 * note boxes with the notes list, printing a day or an interval, and opening as a single fixed
 * subwindow. Each test builds the window with a chosen "today" over a temporary folder. A message
 * script records the boxes the window shows instead of displaying them. Notes are checked both in
 * the list and through the size of the day's file, and a file of one note takes 405 bytes in these
 * tests.
 */
#include "zentrafix/agenda/agenda.h"
#include "zentrafix/agenda/spin_button.h"

#include "platform/forms/messages.h"
#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"
#include "platform/testing/child_process.h"
#include "platform/testing/temp_home.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zentrafix;

namespace {

// Cell styling is checked through the style sheet: green marks the selected day and bold marks a
// day number that matches today's.
bool isGreen(const QLabel* cell) { return cell->styleSheet().contains(QStringLiteral("#00ff00")); }
bool isBold(const QLabel* cell) { return cell->styleSheet().contains(QStringLiteral("font-weight: bold")); }

// Members are built in declaration order, so the folder and the message script exist before the
// window's constructor loads today's file and may show a box. On destruction the window goes
// first, before the folder is removed.
struct Window {
    QTemporaryDir dir;
    forms::MessageScript messages;
    std::unique_ptr<agenda> w;
    explicit Window(QDate today = QDate(2001, 3, 15)) : w(std::make_unique<agenda>(nullptr, today, dir.path())) {}
    QString file(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST(AgendaWindow, OpensOnTodaysMonthWithTodaySelected)
{
    Window t;
    agenda& w = *t.w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Agenda"));
    EXPECT_EQ(w.ANO->text(), QStringLiteral("2001"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Marzo"));
    EXPECT_EQ(w.Combo1->count(), 12);
    EXPECT_EQ(w.Combo1->itemText(8), QStringLiteral("Septiembre"));
    // Hours run in five-minute steps from 01:00 to 24:55, giving 24 × 12 = 288 entries.
    ASSERT_EQ(w.Combo2->count(), 288);
    EXPECT_EQ(w.Combo2->itemText(0), QStringLiteral("01:00"));
    EXPECT_EQ(w.Combo2->itemText(287), QStringLiteral("24:55"));
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("01:00"));
    QStringList headings;
    for (const QLabel* h : w.headings)
        headings << h->text();
    EXPECT_EQ(
        headings,
        (QStringList{QStringLiteral("Lun."), QStringLiteral("Mar."), QStringLiteral("Mier."), QStringLiteral("Juev"),
                     QStringLiteral("Vier."), QStringLiteral("Sab."), QStringLiteral("Do.")}));

    // 1 March 2001 was a Thursday: the fourth cell; 31 days follow.
    EXPECT_EQ(w.cells[2]->text(), QString());
    EXPECT_EQ(w.cells[3]->text(), QStringLiteral("1"));
    EXPECT_EQ(w.cells[33]->text(), QStringLiteral("31"));
    EXPECT_EQ(w.cells[34]->text(), QString());
    EXPECT_EQ(w.selectedDay(), 15);
    // The 15th is in cell 3 + 14 = 17.
    EXPECT_TRUE(isGreen(w.cells[17]));
    EXPECT_TRUE(isBold(w.cells[17]));
    // Cells 5 and 6 sit under the Saturday and Sunday headings, and cell 0 is a blank before the
    // 1st.
    EXPECT_TRUE(w.cells[5]->styleSheet().contains(QStringLiteral("#0000ff")));
    EXPECT_TRUE(w.cells[6]->styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(w.cells[0]->styleSheet().contains(QStringLiteral("#ffff00")));
    EXPECT_FALSE(w.listado->isVisibleTo(&w));
    // Viewing a day creates its file.
    EXPECT_TRUE(QFile::exists(t.file(QStringLiteral("15-03-01.ag"))));
}

TEST(AgendaWindow, MonthsAndYearsKeepTodaysDayNumber)
{
    Window t(QDate(2001, 3, 31));
    agenda& w = *t.w;
    // April 2001 starts on Sunday, cell 6, so its 30th is in cell 6 + 29 = 35.
    w.Combo1->setCurrentIndex(3); // Abril
    w.Combo1_Click();
    EXPECT_EQ(w.displayedMonth(), 4);
    EXPECT_EQ(w.cells[6]->text(), QStringLiteral("1"));
    EXPECT_EQ(w.cells[35]->text(), QStringLiteral("30"));
    // April has no 31st: its last day is chosen, green but not bold.
    EXPECT_EQ(w.selectedDate(), QDate(2001, 4, 30));
    EXPECT_TRUE(isGreen(w.cells[35]));
    EXPECT_FALSE(isBold(w.cells[35]));

    w.Combo1->setCurrentIndex(1); // Febrero
    w.Combo1_Click();
    EXPECT_EQ(w.selectedDate(), QDate(2001, 2, 28));
    // February 2001 also starts in cell 3, so its 28th is in cell 30 and the cell after it is
    // empty.
    EXPECT_EQ(w.cells[3 + 27]->text(), QStringLiteral("28"));
    EXPECT_EQ(w.cells[3 + 28]->text(), QString());
    w.Spin1->down()->click();
    EXPECT_EQ(w.ANO->text(), QStringLiteral("2000"));
    EXPECT_EQ(w.selectedDate(), QDate(2000, 2, 29)); // a leap year shows its 29th
    w.Spin1_SpinUp();
    w.Spin1_SpinUp();
    // Two steps up from 2000 give 2002.
    EXPECT_EQ(w.displayedYear(), 2002);

    Window fifteenth;
    fifteenth.w->Combo1->setCurrentIndex(3);
    fifteenth.w->Combo1_Click();
    EXPECT_EQ(fifteenth.w->selectedDate(), QDate(2001, 4, 15));
    // With today on the 15th, April keeps day 15 and that cell is bold, unlike the 30th that April
    // got in place of the 31st.
    EXPECT_TRUE(isBold(fifteenth.w->cells[6 + 14]));
}

// The year list stopped at 2029: from 1 January 2030 the current year could not be shown.
TEST(AgendaWindow, TheYearListFollowsToday)
{
    Window t(QDate(2030, 1, 1));
    agenda& w = *t.w;
    EXPECT_EQ(w.ANO->text(), QStringLiteral("2030"));
    EXPECT_EQ(w.selectedDate(), QDate(2030, 1, 1));
    for (int i = 0; i < 30; ++i)
        w.Spin1_SpinUp();
    // Thirty steps up from 2030 stop at 2049, the top of the year list here.
    EXPECT_EQ(w.displayedYear(), 2049);
    for (int i = 0; i < 120; ++i)
        w.Spin1_SpinDown();
    // A hundred and twenty steps down stop at 1950, the bottom of the list.
    EXPECT_EQ(w.displayedYear(), 1950);
}

TEST(AgendaWindow, ChoosingADayLoadsItsNotes)
{
    Window t;
    agenda& w = *t.w;
    // Cell 3 + 4 holds the 5th, which is now selected and green.
    QTest::mouseClick(w.cells[3 + 4], Qt::LeftButton); // the 5th
    EXPECT_EQ(w.selectedDate(), QDate(2001, 3, 5));
    EXPECT_TRUE(isGreen(w.cells[7]));
    EXPECT_FALSE(isGreen(w.cells[17]));
    EXPECT_TRUE(isBold(w.cells[17])); // today keeps its weight
    // The hour box keeps a five-character time after the day changes.
    EXPECT_EQ(w.Combo2->currentText().size(), 5);

    w.Cell_Click(0); // an empty cell does nothing
    EXPECT_EQ(w.selectedDate(), QDate(2001, 3, 5));
}

TEST(AgendaWindow, InsertChooseAndDeleteNotes)
{
    Window t;
    agenda& w = *t.w;
    w.Cell_Click(3 + 4);
    w.Combo2->setEditText(QStringLiteral("10:30"));
    w.Text1->setPlainText(QStringLiteral("Recoger TV"));
    w.Inserta->click();
    w.Combo2->setEditText(QStringLiteral("09:15"));
    w.Text1->setPlainText(QStringLiteral("Visita"));
    // Clicking the button and calling its slot directly both insert, and the list stays sorted by
    // hour.
    w.Inserta_Click();
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("09:15-Visita"));
    EXPECT_EQ(w.Text1->toPlainText(), QString());
    const QString path = t.file(QStringLiteral("05-03-01.ag"));
    // Each insert writes the file, and two notes of 405 bytes each make 810.
    EXPECT_EQ(QFileInfo(path).size(), 810);

    // Choosing a note moves it into the boxes; the file keeps it until the next write.
    w.List1_Click(1);
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("10:30"));
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("Recoger TV"));
    EXPECT_EQ(w.List1->count(), 1);
    // Taking the note into the boxes leaves the file as it was.
    EXPECT_EQ(QFileInfo(path).size(), 810);
    w.Borra->click();
    // Deleting writes the remaining single note, 405 bytes.
    EXPECT_EQ(QFileInfo(path).size(), 405);
    EXPECT_EQ(w.Text1->toPlainText(), QString());

    // Notes are limited to 200 characters typed; text the file cannot hold is refused.
    w.Text1->setPlainText(QString(250, u'a'));
    // The note box cuts typed text to 200 characters.
    EXPECT_EQ(w.Text1->toPlainText().size(), 200);
    w.Text1->setPlainText(QStringLiteral("Cita ☎"));
    w.Inserta_Click();
    // The refused note raises one box naming the character, and neither the list nor the file
    // changes.
    ASSERT_EQ(t.messages.shown().size(), 1u);
    EXPECT_TRUE(t.messages.lastPrompt().contains(QStringLiteral("☎")));
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_EQ(QFileInfo(path).size(), 405);
}

// A note typed with a blank at its end is chosen and deleted, or corrected, right after it
// was inserted, as the user sees it.
TEST(AgendaWindow, ANoteEndingInABlankIsDeletedAndCorrected)
{
    Window t;
    agenda& w = *t.w;
    w.Cell_Click(3 + 4);
    const QString path = t.file(QStringLiteral("05-03-01.ag"));
    w.Combo2->setEditText(QStringLiteral("10:00"));
    w.Text1->setPlainText(QStringLiteral("Llamar a Ana "));
    w.Inserta_Click();
    ASSERT_EQ(w.List1->count(), 1);
    w.List1_Click(0);
    w.Borra_Click();
    EXPECT_EQ(w.List1->count(), 0);
    // Deleting the only note leaves an empty file, even though the note was typed with a trailing
    // blank.
    EXPECT_EQ(QFileInfo(path).size(), 0);

    w.Combo2->setEditText(QStringLiteral("10:00"));
    w.Text1->setPlainText(QStringLiteral("Reunion 10h "));
    w.Inserta_Click();
    w.List1_Click(0);
    w.Text1->setPlainText(QStringLiteral("Reunion 11h"));
    // Inserting after choosing the note replaces it, so one note remains with the corrected text.
    w.Inserta_Click();
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("10:00-Reunion 11h"));
    EXPECT_EQ(QFileInfo(path).size(), 405);
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST(AgendaWindow, ADamagedDayFileIsShownAndReported)
{
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath(QStringLiteral("15-03-01.ag")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is one whole 405-byte record followed by four stray bytes, 409 in all.
    f.write(QByteArray("10:00") + QByteArray(400, ' ') + QByteArray("11:0"));
    f.close();
    forms::MessageScript messages;
    agenda w(nullptr, QDate(2001, 3, 15), dir.path());
    // The window still opens, and a single box names the file and its size.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("15-03-01.ag")));
    EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("409 bytes")));
    ASSERT_EQ(w.List1->count(), 1);
    // The whole record is listed; its note field holds only blanks, so the item ends in "-".
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("10:00-"));
}

// A day whose file cannot be read is said so, and its file is not replaced by the notes
// typed afterwards.
TEST(AgendaWindow, AnUnreadableDayIsReportedAndNotOverwritten)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("15-03-01.ag"));
    // A folder with the day's file name makes reading fail.
    ASSERT_TRUE(QDir().mkdir(path));
    forms::MessageScript messages;
    agenda w(nullptr, QDate(2001, 3, 15), dir.path());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.lastPrompt(),
              QStringLiteral("No se pueden leer las notas del día 15/03/2001 en \"%1\": Es una carpeta").arg(path));
    w.Combo2->setEditText(QStringLiteral("10:30"));
    w.Text1->setPlainText(QStringLiteral("Recoger TV"));
    w.Inserta_Click();
    ASSERT_EQ(messages.shown().size(), 2u);
    // Because the day was never read, an insert refuses to write and says why, and the folder
    // stays in place.
    EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("no se pudieron leer (Es una carpeta)")))
        << messages.lastPrompt().toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// When the folder cannot be written, the box names the folder, not the day's file.
TEST(AgendaWindow, ADayThatCannotBeWrittenForItsFolderNamesTheFolder)
{
    QTemporaryDir dir;
    forms::MessageScript messages;
    agenda w(nullptr, QDate(2001, 3, 15), dir.path());
    // The folder is read-only only inside the child, so the boxes recorded there reach its report
    // and not the parent's script.
    const auto child = testing_support::runWithFolderReadOnly(dir.path(), [&] {
        w.Combo2->setEditText(QStringLiteral("10:30"));
        w.Text1->setPlainText(QStringLiteral("Recoger TV"));
        w.Inserta_Click();
        return messages.prompts().join(u'|').toUtf8();
    });
    EXPECT_TRUE(child.report.startsWith(
        QStringLiteral("No se han podido guardar las notas del día 15/03/2001 en \"%1\": ").arg(dir.path()).toUtf8()))
        << child.report.toStdString();
    EXPECT_TRUE(messages.shown().empty());
}

TEST(AgendaWindow, PrintsTheDayAndAnInterval)
{
    Window t;
    agenda& w = *t.w;
    print::PrinterCapture capture;
    w.Combo2->setEditText(QStringLiteral("09:15"));
    w.Text1->setPlainText(QStringLiteral("Visita"));
    w.Inserta_Click();
    // The day is printed as one document whose third line is the heading with the long date.
    w.ImprimeDia->click();
    ASSERT_EQ(capture.recording().endedDocuments().size(), 1u);
    EXPECT_EQ(capture.recording().documents()[0].textLines().at(2),
              QStringLiteral("                     RELACION DE VISITAS DEL DIA: 15 de Marzo del 2001"));

    w.Intervalo->click();
    EXPECT_TRUE(w.listado->isVisibleTo(&w));
    // The interval fields start with these dates, and "Hasta" is today.
    EXPECT_EQ(w.Desde->text(), QStringLiteral("17/11/72"));
    EXPECT_EQ(w.Hasta->text(), QStringLiteral("15/03/01"));
    // While the interval panel is open, only Intervalo among these buttons stays enabled; Anula
    // closes the panel and enables them again.
    EXPECT_FALSE(w.Inserta->isEnabled());
    EXPECT_FALSE(w.Borra->isEnabled());
    EXPECT_FALSE(w.ImprimeDia->isEnabled());
    EXPECT_TRUE(w.Intervalo->isEnabled());
    w.Anula->click();
    EXPECT_FALSE(w.listado->isVisibleTo(&w));
    EXPECT_TRUE(w.Inserta->isEnabled());

    w.Intervalo_Click();
    w.Desde->setText(QStringLiteral("01/03/01"));
    w.Hasta->setText(QStringLiteral("31/03/01"));
    // Printing the interval closes the panel and produces a second document that includes the
    // 15th.
    w.Inicia->click();
    ASSERT_EQ(capture.recording().endedDocuments().size(), 2u);
    EXPECT_TRUE(capture.recording().documents()[1].textLines().contains(
        QStringLiteral("                     RELACION DE VISITAS DEL DIA: 15/03/01")));
    EXPECT_FALSE(w.listado->isVisibleTo(&w));
    EXPECT_TRUE(w.ImprimeDia->isEnabled());

    // A date that cannot be read, or an interval without days, prints nothing.
    w.Intervalo_Click();
    // 31 February is not a date, so the start date is reported and the panel stays open.
    w.Desde->setText(QStringLiteral("31/02/01"));
    w.Inicia_Click();
    EXPECT_TRUE(t.messages.lastPrompt().contains(QStringLiteral("inicial")));
    EXPECT_TRUE(w.listado->isVisibleTo(&w));
    w.Desde->setText(QStringLiteral("01/01/99"));
    w.Hasta->setText(QStringLiteral("31/12/99"));
    w.Inicia_Click();
    // A range with no day files gives a message, and no new document is printed.
    EXPECT_TRUE(t.messages.lastPrompt().startsWith(QStringLiteral("No hay ningún día")));
    EXPECT_EQ(capture.recording().documents().size(), 2u);
}

TEST(AgendaWindow, OpensOnceAsAFixedChildOfTheMainWindow)
{
    // The temporary home becomes the folder the opened window uses.
    testing_support::TempHome home(QStringLiteral("zentrafix"));
    QMdiArea area;
    area.resize(900, 600);
    agenda* first = agenda::open(&area);
    ASSERT_NE(first, nullptr);
    // A second open returns the same window instead of making another.
    EXPECT_EQ(agenda::open(&area), first);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* sub = area.subWindowList().front();
    // The subwindow has no minimize or maximize button, and its minimum and maximum sizes are
    // equal, so it cannot be resized.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_EQ(first->folder(), home.path());

    const QString shot = qEnvironmentVariable("ZENTRAFIX_AGENDA_SHOT"); // to look at the window
    if (!shot.isEmpty()) {
        first->Combo2->setEditText(QStringLiteral("10:30"));
        first->Text1->setPlainText(QStringLiteral("Visita al cliente: revisar la lavadora"));
        first->Inserta_Click();
        first->Combo2->setEditText(QStringLiteral("09:15"));
        first->Text1->setPlainText(QStringLiteral("Llamar al proveedor de recambios"));
        first->Inserta_Click();
        first->Intervalo_Click();
        area.show();
        QTest::qWait(50);
        first->grab().save(shot);
    }
    // Closing the subwindow and running the deferred deletes destroys the window, after which
    // openWindow() reports none.
    sub->close();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(agenda::openWindow(), nullptr);
}
