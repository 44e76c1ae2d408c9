/*
 * Shows the alarm log in a tool window. View reads the log file in the program folder and fills
 * the list with one line per record (time, picture name and level), keeping LogPictureNames in
 * step with the rows. Clicking a row loads that picture from the same folder into the frame, and
 * the delete button removes the log through DeleteLogFile. Failures go to the status callback, and
 * a successful deletion calls restartNumbering.
 */
#include "sentrova/windows/frm_log.h"

#include "sentrova/alarm/alarm_log_file.h"
#include "sentrova/windows/program_icon.h"

#include <QIcon>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace sentrova {

namespace {

// The time of a record in the user's own form, to the second; midnight as the date alone.
QString listTime(const QDateTime& when, const QLocale& locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() == QTime(0, 0))
        return date;
    // When the short time format has no seconds, they are added after the minutes, so "h:mm AP"
    // becomes "h:mm:ss AP"; a format that already shows seconds is kept as it is.
    QString time = locale.timeFormat(QLocale::ShortFormat);
    if (!time.contains(QLatin1Char('s')))
        time.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    return date + QLatin1Char(' ') + locale.toString(when.time(), time);
}

} // namespace

frmlog::frmlog(QString folder, std::function<void()> restartNumbering, std::function<void(const QString&)> status,
               QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), folder_(std::move(folder)),
      restartNumbering_(std::move(restartNumbering)), status_(std::move(status))
{
    setWindowTitle(QStringLiteral("Sentrova Log Record"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Picture"), this);
    auto* frame = new QVBoxLayout(Frame1);
    Image1 = new QLabel(Frame1);
    Image1->setFixedSize(145, 105);
    Image1->setScaledContents(true);
    // The program icon stands in the picture frame until a row is clicked.
    Image1->setPixmap(programIcon().pixmap(128, 128));
    frame->addWidget(Image1);
    top->addWidget(Frame1);
    top->addStretch();
    auto* buttons = new QVBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command2 = new QPushButton(QStringLiteral("Delete log file"), this);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    top->addLayout(buttons);
    layout->addLayout(top);
    List1 = new QListWidget(this);
    List1->setMinimumSize(369, 147);
    layout->addWidget(List1);
    // The window is no smaller than 386 by 303, and larger if the layout needs it.
    setFixedSize(sizeHint().expandedTo(QSize(386, 303)));

    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Command2, &QPushButton::clicked, this, &frmlog::Command2_Click);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1_Click(List1->row(item)); });
}

void frmlog::View()
{
    const QString path = logFilePath(folder_);
    // A missing log file is not reported; the list keeps what it already shows.
    if (!QFileInfo::exists(path))
        return;
    QString reason;
    const std::optional<QList<LogRecord>> records = readLog(path, &reason);
    if (!records) {
        status_(QStringLiteral("The log cannot be read: ") + reason);
        return;
    }
    // Both lists are cleared together, so a row number always indexes its own picture name.
    List1->clear();
    LogPictureNames.clear();
    const QLocale locale;
    for (const LogRecord& r : *records) {
        List1->addItem(listTime(r.when, locale) + QLatin1Char('\t') + r.picture + QLatin1Char('\t')
                       + QString::number(r.level));
        LogPictureNames.append(r.picture);
    }
}

void frmlog::List1_Click(int row)
{
    // Rows outside the names, such as -1, are ignored.
    if (row < 0 || row >= LogPictureNames.size())
        return;
    const QString file = QDir(folder_).filePath(LogPictureNames.at(row));
    // A picture missing from the folder is passed over silently; one that exists but cannot be
    // decoded is reported with the reader's reason.
    if (!QFileInfo::exists(file))
        return;
    QImageReader reader(file);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        status_(LogPictureNames.at(row) + QStringLiteral(" is not a picture that can be shown: ")
                + reader.errorString());
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
}

void frmlog::Command2_Click()
{
    if (!QFileInfo::exists(logFilePath(folder_)))
        return;
    QString reason;
    if (DeleteLogFile(folder_, &reason))
        restartNumbering_();
    else
        status_(QStringLiteral("The log file could not be deleted whole: ") + reason);
    // The list is emptied whether or not the deletion went through in full.
    List1->clear();
    LogPictureNames.clear();
}

} // namespace sentrova
