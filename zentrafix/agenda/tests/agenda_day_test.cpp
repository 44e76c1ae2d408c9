/*
 * Tests for AgendaDay, which keeps one day's notes as a list sorted by hour and writes them to a
 * file named after the date, and for the month grid helpers. Each test loads a day into a
 * temporary folder, inserts or takes notes, saves, and then reads the file back through
 * AgendaDayFile. Taking a note changes only the list, and the file follows at the next save. Later
 * tests cover typed hours, notes the file cannot encode, folders that are missing, read-only or
 * unlistable, and notes stored differently from how they were typed.
 */
#include "zentrafix/agenda/agenda_day.h"
#include "zentrafix/agenda/agenda_month.h"
#include "platform/testing/child_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zentrafix;

TEST(AgendaDay, NotesAreKeptInHourOrderAndWrittenInListOrder)
{
    QTemporaryDir dir;
    AgendaDay day(dir.path());
    ASSERT_TRUE(day.load(QDate(2001, 3, 5)).ok());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("05-03-01.ag")))); // viewing creates the file

    EXPECT_EQ(day.insert(QStringLiteral("10:30"), QStringLiteral("Recoger TV")), 0);
    // "9:15" is stored as "09:15" and sorts before 10:30, so the returned row is 0 again; the
    // newline is kept as "\r\n", as items() shows below.
    EXPECT_EQ(day.insert(QStringLiteral("9:15"), QStringLiteral("Visita\nsegunda línea")), 0);
    ASSERT_EQ(day.save(), QString());
    EXPECT_EQ(day.items(),
              (QStringList{QStringLiteral("09:15-Visita\r\nsegunda línea"), QStringLiteral("10:30-Recoger TV")}));

    const AgendaDayFile::Read read = AgendaDayFile::read(day.path());
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0], (AgendaRecord{QStringLiteral("09:15"), QStringLiteral("Visita\r\nsegunda línea")}));
    EXPECT_EQ(read.records[1], (AgendaRecord{QStringLiteral("10:30"), QStringLiteral("Recoger TV")}));

    // Choosing a note takes it out of the list only; the next write leaves it out of the file.
    QString hour;
    QString note;
    ASSERT_TRUE(day.take(1, &hour, &note));
    EXPECT_EQ(hour, QStringLiteral("10:30"));
    EXPECT_EQ(note, QStringLiteral("Recoger TV"));
    // The file still holds both records, because take() only removed the note from the list.
    EXPECT_EQ(AgendaDayFile::read(day.path()).records.size(), 2u);
    ASSERT_EQ(day.save(), QString());
    EXPECT_EQ(AgendaDayFile::read(day.path()).records.size(), 1u);
    // An index past the end of the list returns false.
    EXPECT_FALSE(day.take(5, &hour, &note));

    // A fresh AgendaDay on the same folder sees only what was written.
    AgendaDay again(dir.path());
    again.load(QDate(2001, 3, 5));
    EXPECT_EQ(again.items(), QStringList{QStringLiteral("09:15-Visita\r\nsegunda línea")});
}

TEST(AgendaDay, TypedHours)
{
    // Each pair is typed text and the hour held. Hour and minute are padded with zeros, and blanks
    // around them and any seconds are dropped. Numbers out of range such as 12:75 and 24:55 stay
    // as typed, and text that is not a time is padded with blanks to five characters.
    const std::pair<const char*, const char*> cases[] = {
        {"09:15", "09:15"}, {"9:5", "09:05"},      {" 7:30 ", "07:30"}, {"24:55", "24:55"},
        {"abc", "abc  "},   {"10:30:15", "10:30"}, {"", "     "},       {"12:75", "12:75"},
    };
    for (const auto& [typed, held] : cases)
        EXPECT_EQ(AgendaDay::formatHour(QString::fromLatin1(typed)), QString::fromLatin1(held)) << typed;
}

TEST(AgendaDay, AnHourThatIsNotATimeKeepsTheNoteWhole)
{
    QTemporaryDir dir;
    AgendaDay day(dir.path());
    day.load(QDate(2001, 3, 5));
    // "ab" cannot be formatted as a time, yet the record reads back with that hour and the whole
    // note.
    day.insert(QStringLiteral("ab"), QStringLiteral("Nota entera"));
    ASSERT_EQ(day.save(), QString());
    const auto records = AgendaDayFile::read(day.path()).records;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (AgendaRecord{QStringLiteral("ab"), QStringLiteral("Nota entera")}));
}

TEST(AgendaDay, ANoteTheFileCannotHoldIsRefused)
{
    QTemporaryDir dir;
    AgendaDay day(dir.path());
    day.load(QDate(2001, 3, 5));
    QString error;
    // A note with a character the file's encoding cannot hold makes insert return -1, and the
    // error names that character.
    EXPECT_EQ(day.insert(QStringLiteral("10:00"), QStringLiteral("Cita ☎"), &error), -1);
    EXPECT_TRUE(error.contains(QStringLiteral("☎")));
    EXPECT_TRUE(day.items().isEmpty());
}

TEST(AgendaMonth, GridOfMonths)
{
    // Cells count from Monday as cell 0, so Thursday is cell 3. dayOfCell(33) is 33 - 3 + 1 = 31,
    // and cells before the 1st or after the last day give 0.
    const AgendaMonthLayout march = monthLayout(2001, 3); // 1 March 2001 was a Thursday
    EXPECT_EQ(march.firstCell, 3);
    EXPECT_EQ(march.length, 31);
    EXPECT_EQ(march.dayOfCell(2), 0);
    EXPECT_EQ(march.dayOfCell(3), 1);
    EXPECT_EQ(march.dayOfCell(33), 31);
    EXPECT_EQ(march.dayOfCell(34), 0);
    EXPECT_EQ(monthLayout(2001, 1).length, 31);
    EXPECT_EQ(monthLayout(2001, 4).firstCell, 6);  // a Sunday
    EXPECT_EQ(monthLayout(2001, 10).firstCell, 0); // a Monday
    EXPECT_EQ(daysInMonth(2001, 2), 28);
    // 2000 is divisible by 400 and so is a leap year, while 1900 is divisible by 100 but not 400
    // and is not.
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2004, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2001, 11), 30);
    // The longest spread: a 31-day month starting on Sunday ends in the sixth row.
    const AgendaMonthLayout longest = monthLayout(2001, 12 - 5); // July 2001 starts on a Sunday
    EXPECT_EQ(longest.cellOfDay(31), 36);
    EXPECT_LT(longest.cellOfDay(31), kAgendaCells);
}

TEST(AgendaDay, WithoutADataFolderNothingIsWrittenAnywhere)
{
    // With an empty folder, loading fails and save returns an error. No file with the day's name
    // appears in the working directory.
    AgendaDay day{QString()};
    EXPECT_FALSE(day.load(QDate(2001, 3, 5)).ok());
    day.insert(QStringLiteral("10:00"), QStringLiteral("Nota"));
    EXPECT_FALSE(day.save().isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("05-03-01.ag")));
}

// A note is stored without the blanks that end it. Chosen right after it was inserted, it is
// deleted or corrected like any other: the file ends as it would had the list been written
// whole.
TEST(AgendaDay, ANoteStoredOtherwiseThanTypedIsDeletedAndCorrected)
{
    // Each typed variant is run twice, once deleting the note and once correcting it. Success
    // means the file's bytes equal an encoding of the expected list.
    const AgendaRecord kept{QStringLiteral("08:00"), QStringLiteral("Abrir la tienda")};
    const AgendaRecord corrected{QStringLiteral("10:00"), QStringLiteral("Reunion 11h")};
    const QString typed[] = {QStringLiteral("Llamar a Ana "), QStringLiteral("Llamar a Ana  "), QStringLiteral("   "),
                             QStringLiteral("Llamar a Ana\n"), QStringLiteral("Llamar a Ana")};
    for (const QString& note : typed) {
        for (const bool correct : {false, true}) {
            QTemporaryDir dir;
            AgendaDay day(dir.path());
            day.load(QDate(2001, 3, 5));
            // The kept record is written straight to the file, and the second load() puts it into
            // the list.
            ASSERT_EQ(AgendaDayFile::write(day.path(), {kept}), QString());
            day.load(QDate(2001, 3, 5));
            // 10:00 sorts after 08:00, so the new note lands at row 1.
            ASSERT_EQ(day.insert(QStringLiteral("10:00"), note), 1);
            ASSERT_EQ(day.save(), QString());
            ASSERT_EQ(day.items().size(), 2);
            QString hour;
            QString chosen;
            ASSERT_TRUE(day.take(1, &hour, &chosen));
            if (correct)
                day.insert(hour, corrected.note);
            ASSERT_EQ(day.save(), QString());
            const auto expected = correct ? std::vector{kept, corrected} : std::vector{kept};
            QFile file(day.path());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), AgendaDayFile::encode(expected).value())
                << note.toStdString() << (correct ? " corrected" : " deleted");
        }
    }
}

// A note whose write failed and that is chosen out of the list before the next write is never
// stored.
TEST(AgendaDay, ANoteDeletedBeforeItWasEverStoredIsNotStored)
{
    QTemporaryDir dir;
    AgendaDay day(dir.path());
    day.load(QDate(2001, 3, 5));
    // The lambda runs in a child process while the folder is read-only, and its returned bytes
    // become the report. Only "." means that the second save succeeded and left the list empty.
    const auto child = testing_support::runWithFolderReadOnly(dir.path(), [&] {
        day.insert(QStringLiteral("10:00"), QStringLiteral("NOTA X"));
        const QString failed = day.save();
        if (failed.isEmpty())
            return QByteArray("the read-only folder took the note");
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700); // room is made
        if (!day.take(0, nullptr, nullptr))
            return QByteArray("the note was not listed");
        const QString error = day.save();
        return error.isEmpty() ? day.items().join(u'|').toUtf8() + "." : error.toUtf8();
    });
    EXPECT_EQ(child.report, ".");
    // The file holds no records, so the note that failed to write never reached it.
    EXPECT_TRUE(AgendaDayFile::read(day.path()).records.empty());
}

// A folder that may be written but not listed takes the day's file and its notes.
TEST(AgendaDay, NotesAreStoredInAFolderThatCannotBeListed)
{
    QTemporaryDir dir;
    AgendaDay day(dir.path());
    const auto results
        = testing_support::runWithFolderMode(dir.path(), 0300, {[&] {
                                                 const AgendaDayFile::Read read = day.load(QDate(2001, 3, 5));
                                                 if (!read.ok())
                                                     return read.error.toUtf8();
                                                 day.insert(QStringLiteral("10:00"), QStringLiteral("Recoger TV"));
                                                 const QString error = day.save();
                                                 return error.isEmpty() ? QByteArray("stored") : error.toUtf8();
                                             }});
    EXPECT_EQ(results.front().report, "stored");
    EXPECT_EQ(AgendaDayFile::read(dir.filePath(QStringLiteral("05-03-01.ag"))).records,
              (std::vector<AgendaRecord>{{QStringLiteral("10:00"), QStringLiteral("Recoger TV")}}));
}
