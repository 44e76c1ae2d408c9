/*
 * Tests that print agenda days to a recording surface and compare the text lines. A single day's
 * list of "hour-note" items prints a heading and then a block for each note. An interval reads the
 * day files of the folder, keeps those whose dates fall within the bounds, and prints them in date
 * order. agendaFiles lists the dated files of the folder.
 */
#include "zentrafix/agenda/agenda_day_file.h"
#include "zentrafix/agenda/agenda_printout.h"

#include "platform/print/recording_surface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zentrafix;

namespace {

// Heading that starts each day's block, with the date appended after it.
const QString kHeading = QStringLiteral("                     RELACION DE VISITAS DEL DIA: ");

// Builds the four lines every note prints: a rule of '=', the hour line, a rule of '-', and the
// note's first line. Any further lines of the note follow these.
QStringList visit(const QString& hour, const QString& note)
{
    return {QString(80, u'='), QStringLiteral("HORA: ") + hour + QStringLiteral("           CONCEPTO"),
            QString(80, u'-'), note};
}

// Writes a day's records under the file name AgendaDayFile gives for that date.
void writeDay(const QString& folder, const QDate& day, const std::vector<AgendaRecord>& records)
{
    ASSERT_EQ(AgendaDayFile::write(QDir(folder).filePath(AgendaDayFile::fileName(day)), records), QString());
}

} // namespace

TEST(AgendaPrintout, TheDaysVisits)
{
    print::RecordingSurface printer;
    printAgendaDay(printer, QDate(2001, 3, 5),
                   {QStringLiteral("09:15-Visita   "), QStringLiteral("10:30-Recoger TV\r\nPagar")});
    const auto docs = printer.recording().endedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    // A single day's heading spells the date out, while an interval's headings use dd/MM/yy.
    QStringList expected{QString(), QString(), kHeading + QStringLiteral("05 de Marzo del 2001"), QString()};
    expected << visit(QStringLiteral("09:15"), QStringLiteral("Visita"));
    expected << visit(QStringLiteral("10:30"), QStringLiteral("Recoger TV")) << QStringLiteral("Pagar");
    EXPECT_EQ(docs[0].textLines(), expected);
}

TEST(AgendaPrintout, AnIntervalTakesTheDaysWithinItInDateOrder)
{
    QTemporaryDir dir;
    // Days are written out of date order so that the printout must sort them; this 250-character
    // note prints as 200 characters.
    writeDay(dir.path(), QDate(2001, 3, 20), {{QStringLiteral("11:00"), QString(250, u'x')}});
    writeDay(
        dir.path(), QDate(2001, 3, 2),
        {{QStringLiteral("09:00"), QStringLiteral("Primera")}, {QStringLiteral("12:00"), QStringLiteral("Segunda")}});
    // A day with no records still counts and prints its heading.
    writeDay(dir.path(), QDate(2001, 3, 31), {});
    writeDay(dir.path(), QDate(2001, 2, 28), {{QStringLiteral("08:00"), QStringLiteral("Febrero")}});
    writeDay(dir.path(), QDate(2001, 4, 1), {{QStringLiteral("08:00"), QStringLiteral("Abril")}});
    writeDay(dir.path(), QDate(2000, 3, 15), {{QStringLiteral("08:00"), QStringLiteral("Otro año")}});
    // A file whose name is not a date is left out by agendaFiles.
    QFile other(dir.filePath(QStringLiteral("notas.ag")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    print::RecordingSurface printer;
    // Only the three March 2001 days are printed. 28 February, 1 April and the day in 2000 lie
    // outside the bounds.
    EXPECT_EQ(printAgendaInterval(printer, dir.path(), QDate(2001, 3, 1), QDate(2001, 3, 31)), 3);
    QStringList expected{QString()};
    expected << QString() << kHeading + QStringLiteral("02/03/01") << QString();
    expected << visit(QStringLiteral("09:00"), QStringLiteral("Primera"))
             << visit(QStringLiteral("12:00"), QStringLiteral("Segunda"));
    expected << QString() << kHeading + QStringLiteral("20/03/01") << QString();
    expected << visit(QStringLiteral("11:00"), QString(200, u'x'));
    expected << QString() << kHeading + QStringLiteral("31/03/01") << QString();
    const auto docs = printer.recording().endedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].textLines(), expected);

    const auto files = agendaFiles(dir.path());
    // The six dated files are listed oldest first, and notas.ag is not among them.
    ASSERT_EQ(files.size(), 6u);
    EXPECT_EQ(files.front().day, QDate(2000, 3, 15));
    EXPECT_EQ(files.back().day, QDate(2001, 4, 1));
}
