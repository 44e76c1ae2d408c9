// One alarm's save as the alarm makes it, the picture svN.jpg and the line of sentrova.log,
// each through the shared writer: in an empty folder and in a folder of 50,000 pictures (a
// watch of years never cleared), with the picture number in step; and in the big folder
// after the number was reset to 0, where the alarm steps over every name in use. The folders
// are kept between runs in $TMPDIR.
#include "platform/settings/whole_file.h"
#include "platform/video/synthetic_source.h"
#include "sentrova/alarm/alarm_log_file.h"
#include "sentrova/alarm/picture_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// A folder holding the pictures sv0000.jpg on and nothing else. The pictures are empty
// files: only their names weigh on a save beside them.
QString folderOfPictures(int count, QString* reason)
{
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("sentrova_alarm_save/%1").arg(count));
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        *reason = QStringLiteral("cannot make ") + folder;
        return {};
    }
    QSet<QString> pictures;
    for (int i = 0; i < count; ++i)
        pictures.insert(sentrova::pictureFileName(i));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!pictures.remove(name) && !QFile::remove(dir.filePath(name))) {
            *reason = QStringLiteral("cannot remove ") + dir.filePath(name);
            return {};
        }
    }
    for (const QString& name : std::as_const(pictures)) {
        const int fd
            = ::open(QFile::encodeName(dir.filePath(name)).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            *reason = dir.filePath(name) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
        ::close(fd);
    }
    return folder;
}

void saveAlarm(benchmark::State& st, qint32 number)
{
    QString reason;
    const QString folder = folderOfPictures(int(st.range(0)), &reason);
    if (folder.isEmpty()) {
        st.SkipWithError(reason.toUtf8().constData());
        return;
    }
    video::SyntheticSource source{video::SyntheticScene({{10000, true, 4, 0, 0}}, false),
                                  video::SyntheticSource::Pacing::Manual};
    source.setFormat(video::FrameFormat{QSize(640, 480), {}, 30}, nullptr);
    const video::Frame frame = source.render(100);
    // The log of a thousand earlier alarms.
    const QDateTime when(QDate(2024, 5, 17), QTime(3, 12, 40));
    QByteArray earlier;
    for (int i = 0; i < 1000; ++i)
        earlier += sentrova::logLine({when.addSecs(-3600 * i), sentrova::pictureFileName(i), 40});
    const QString log = sentrova::logFilePath(folder);
    const QString picture = QDir(folder).filePath(sentrova::pictureFileName(int(st.range(0))));

    for (auto _ : st) {
        st.PauseTiming();
        QFile::remove(picture);
        const bool ready = settings::writeWholeFile(log, earlier, &reason);
        st.ResumeTiming();
        const std::optional<qint32> written
            = ready ? sentrova::saveNewPicture(frame, folder, number, &reason) : std::nullopt;
        if (!written || !sentrova::appendLog(log, {when, sentrova::pictureFileName(*written), 40}, &reason)) {
            st.SkipWithError(reason.toUtf8().constData());
            break;
        }
    }
    QFile::remove(picture);
    QFile::remove(log);
}

void AlarmSave(benchmark::State& st) { saveAlarm(st, qint32(st.range(0))); }

void AlarmSaveAfterReset(benchmark::State& st) { saveAlarm(st, 0); }

} // namespace

BENCHMARK(AlarmSave)->ArgName("files")->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(AlarmSaveAfterReset)->ArgName("files")->Arg(50000)->Unit(benchmark::kMillisecond);
