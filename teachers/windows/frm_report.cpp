/*
 * Builds a fixed-size white report dialog in twips: a picture, the date, a rounded frame, a first
 * caption and four value labels. Form_Load adds three captions below the first one, reads the
 * counts for all schedules or one schedule, and fills the labels. When the read fails, it reports
 * the error and returns false, leaving the labels as they were.
 */
#include "teachers/windows/frm_report.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/twips.h"
#include "teachers/core/pictures.h"
#include "teachers/core/program.h"
#include "teachers/core/report_counts.h"
#include "teachers/windows/controls.h"

#include <QLabel>

namespace teachers {

frmReport::frmReport(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmReport"));
    setFixedSize(forms::twipsToPixels(3870, 3015));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    Image1 = new Picture(this);
    Image1->setPicture(pictures::reportPicture());
    setTwipsGeometry(Image1, 150, 120, 720, 720);

    LblDate = new QLabel(this);
    LblDate->setObjectName(QStringLiteral("LblDate"));
    LblDate->setFont(serifFont(10, true));
    LblDate->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTwipsGeometry(LblDate, 1000, 300, 2800, 360);

    Shape1 = new Shape(this);
    Shape1->setBorderColor(QColor(40, 90, 160));
    Shape1->setBorderWidth(2);
    setTwipsGeometry(Shape1, 300, 1080, 3270, 1740);

    auto* caption = new QLabel(QStringLiteral("Number of classes :"), this);
    caption->setFont(sansSerifFont(8.25, true));
    setTwipsGeometry(caption, 510, 1305, 1650, 285);
    // LblCap[0] is the template whose font, left, width and height the other captions copy.
    LblCap[0] = caption;

    LblClasses = valueLabel(1260);
    LblPupils = valueLabel(1650);
    LblExams = valueLabel(2040);
    LblGrades = valueLabel(2430);
    LblGrades->setText(QStringLiteral("0"));
}

// Value labels share their left, width and height and differ only in top: 1260, 1650, 2040 and
// 2430 twips, 390 apart.
QLabel* frmReport::valueLabel(int top)
{
    auto* label = new QLabel(this);
    label->setFont(sansSerifFont(9.75, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTwipsGeometry(label, 2220, top, 1200, 360);
    return label;
}

bool frmReport::Form_Load(bool allSchedules, const QString& scheduleName, std::optional<qint64> schedule)
{
    LblDate->setText(formatDate(Program::instance().now().date(), u"mmmm dd, yyyy") + QStringLiteral(" edition"));
    // Entry 0 is empty because caption 0 is made in the constructor.
    static const char* const kCaptions[] = {nullptr, "Number of pupils :", "Number of exams :", "Number of grades :"};
    for (int k = 1; k <= 3; ++k) {
        auto* caption = new QLabel(QString::fromLatin1(kCaptions[k]), this);
        caption->setFont(LblCap[0]->font());
        // Each caption sits 390 twips below the one before it, giving tops of 1305, 1695, 2085 and
        // 2475.
        setTwipsGeometry(caption, leftTwips(LblCap[0]), topTwips(LblCap[k - 1]) + 390, widthTwips(LblCap[0]),
                         heightTwips(LblCap[0]));
        caption->show();
        caption->raise();
        LblCap[k] = caption;
    }

    ReportCounts counts;
    try {
        db::Database database = openTeacherDatabase();
        if (allSchedules) {
            setWindowTitle(QStringLiteral("All schedules' report"));
            counts = countAllSchedules(database);
        } else {
            setWindowTitle(scheduleName + QStringLiteral("'s report"));
            // With one schedule and no id, no count is read and the labels show a
            // default-constructed ReportCounts.
            if (schedule)
                counts = countSchedule(database, *schedule);
        }
    } catch (const db::Error& e) {
        // setMousePointer(0) is called on both the error path and the success path.
        setMousePointer(0);
        reportDatabaseError(QStringLiteral("The statistics could not be read."), e, parentWidget());
        return false;
    }
    LblClasses->setText(QString::number(counts.classes));
    LblPupils->setText(QString::number(counts.pupils));
    LblExams->setText(QString::number(counts.exams));
    LblGrades->setText(QString::number(counts.grades));
    setMousePointer(0);
    return true;
}

} // namespace teachers
