/*
 * Tests the log viewer frmlog over a temporary home folder. It must list the records of
 * sentrova.log in file order and show the program icon until a line is clicked. A click shows a
 * line's picture only when that file exists and decodes. Delete removes the log and the pictures
 * and restarts the numbering through a callback. The fixture's viewer counts those restarts and
 * collects the texts passed to its second callback in shown.
 */
#include "platform/testing/files.h"
#include "platform/testing/temp_home.h"
#include "sentrova/alarm/alarm_log_file.h"
#include "sentrova/alarm/picture_files.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/settings/settings_store.h"
#include "sentrova/testing/fake_devices.h"
#include "sentrova/testing/fakes.h"
#include "sentrova/windows/frm_log.h"
#include "sentrova/windows/frm_main.h"
#include "sentrova/windows/program_icon.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// Builds count log lines numbered from first. Each is one second after the base time, is named by
// pictureFileName(i) and carries i % 10 as its last field; records(3) numbers them 0, 1 and 2.
QByteArray records(int count, int first = 0)
{
    QByteArray bytes;
    for (int i = first; i < first + count; ++i)
        bytes += logLine({QDateTime(QDate(2003, 4, 5), QTime(6, 7, 8)).addSecs(i), pictureFileName(i), i % 10});
    return bytes;
}

class FrmLogTest : public ::testing::Test {
protected:
    testing_support::TempHome home{"sentrova"};
    QDir folder{home.path()};
    int restarts = 0;
    QStringList shown;

    std::unique_ptr<frmlog> viewer()
    {
        return std::make_unique<frmlog>(
            home.path(), [this] { ++restarts; }, [this](const QString& t) { shown << t; }, nullptr);
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        testing_support::writeFile(folder.filePath(name), bytes);
    }
    // A pixmap's cache key changes when a different pixmap is set, so comparing keys tells whether
    // a click replaced the picture.
    qint64 imageKey(const frmlog& v) const { return v.Image1->pixmap().cacheKey(); }
};

TEST_F(FrmLogTest, EveryRecordIsListedOnceInFileOrderWhateverTheirNumber)
{
    // The two lines between the records, one not a record and one naming a path outside the
    // folder, must not be listed. So 2 + 1201 records give the 1203 expected, and calling View
    // twice must not list them twice.
    write(QStringLiteral("sentrova.log"),
          records(2) + "not a record\r\n#2003-04-05#,\"../secret\",1\r\n" + records(1201, 2));
    auto v = viewer();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Sentrova Log Record"));
    v->View();
    v->View();
    ASSERT_EQ(v->List1->count(), 1203);
    ASSERT_EQ(v->LogPictureNames.size(), 1203);
    EXPECT_TRUE(v->List1->item(0)->text().endsWith(QStringLiteral("\tsv0000.jpg\t0")));
    EXPECT_TRUE(v->List1->item(1202)->text().endsWith(QStringLiteral("\tsv1202.jpg\t2")));
    EXPECT_EQ(v->LogPictureNames.at(1100), QStringLiteral("sv1100.jpg"));
}

TEST_F(FrmLogTest, BeforeAnyClickThePictureFrameShowsTheProgramsIcon)
{
    auto v = viewer();
    const QImage shown = v->Image1->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); y += 4)
        for (int x = 0; x < shown.width(); x += 4)
            colours.insert(shown.pixel(x, y));
    // More than three colours on a 4-pixel grid shows a drawn picture, not a blank or flat frame.
    EXPECT_GT(colours.size(), 3);
    EXPECT_EQ(shown, programIcon().pixmap(128, 128).toImage());
}

TEST_F(FrmLogTest, AClickShowsThePictureOfItsLineWhenThereIsOne)
{
    // The third record names no picture (kNoPicture), so clicking it must keep the current picture
    // and report nothing.
    write(QStringLiteral("sentrova.log"),
          records(2) + logLine({QDateTime(QDate(2003, 4, 6), QTime(0, 0)), QString::fromLatin1(kNoPicture), 4}));
    write(QStringLiteral("sv0000.jpg"), noPictureJpeg());
    write(QStringLiteral("sv0001.jpg"), "not a picture");
    auto v = viewer();
    v->View();
    // A record of midnight shows its date alone; the others their time to the second.
    EXPECT_FALSE(v->List1->item(2)->text().section(QLatin1Char('\t'), 0, 0).contains(QLatin1Char(':')));
    EXPECT_TRUE(v->List1->item(1)->text().section(QLatin1Char('\t'), 0, 0).contains(QStringLiteral("07:09")));
    const qint64 icon = imageKey(*v);
    v->List1_Click(0);
    const qint64 first = imageKey(*v);
    EXPECT_NE(first, icon);
    EXPECT_FALSE(v->Image1->pixmap().isNull());
    // No file of the name, and a file that is no picture: the picture stays.
    v->List1_Click(2);
    EXPECT_EQ(imageKey(*v), first);
    EXPECT_TRUE(shown.isEmpty());
    v->List1_Click(1);
    EXPECT_EQ(imageKey(*v), first);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("sv0001.jpg")));
}

TEST_F(FrmLogTest, DeletingRestartsTheNumberingOnlyWhenThePicturesAreGone)
{
    auto v = viewer();
    // No log: nothing deleted, the list and the numbering stay.
    v->List1->addItem(QStringLiteral("kept"));
    write(QStringLiteral("sv0003.jpg"), "x");
    v->Command2->click();
    EXPECT_EQ(v->List1->count(), 1);
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(folder.exists(QStringLiteral("sv0003.jpg")));

    write(QStringLiteral("sentrova.log"), records(3));
    // sv12345.jpg has more digits than the numbered names, yet every file matching sv* must be
    // gone after Delete.
    write(QStringLiteral("sv12345.jpg"), "x");
    v->View();
    v->Command2->click();
    EXPECT_EQ(v->List1->count(), 0);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(folder.entryList({QStringLiteral("sv*"), QStringLiteral("sentrova.log")}, QDir::Files).isEmpty());
}

TEST_F(FrmLogTest, TheMainWindowOpensOneViewerAndResetsTheStoredPictureNumber)
{
    FakeClock clock;
    FakeDevices devices;
    RecordingAlarm alarm;
    const QString settings = home.file("sentrova.ini");
    testing_support::writeFile(settings, "[setting]\nnextnum=3\n");
    frmMain w(Services{&clock, &devices, &alarm, settings});
    write(QStringLiteral("sentrova.log"), records(3));
    // After these two clicks the window must hold exactly one log viewer listing the three
    // records. Its Delete must reset nextnum in the settings file from 3 to 0.
    w.ARButton4->click();
    w.Command3->click();
    ASSERT_TRUE(w.logViewer());
    EXPECT_EQ(w.logViewer()->List1->count(), 3);
    EXPECT_EQ(w.findChildren<frmlog*>().size(), 1);
    w.logViewer()->Command2->click();
    EXPECT_EQ(GetSetting(settings, QStringLiteral("nextnum"), {}), QStringLiteral("0"));
}

} // namespace
