// The wizard's week grid: its hours and days, the lessons, placing them with the pointer,
// giving them classes and deleting them.
#include "teachers/wizard/frm_wizard.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "teachers/core/program.h"
#include "teachers/timetable/brick_labels.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/controls.h"
#include "teachers/wizard/save_schedule.h"
#include "teachers/wizard/time_picks.h"
#include "teachers/wizard/wizard_pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

namespace teachers::wizard {

namespace {

// The fore colour for the hour and day labels, passed through vbColor.
constexpr unsigned kYellow = 0x00FFFF;
// The longest class name paintClassName accepts.
constexpr int kClassNameLength = 40;

// The pointer's X in twips; a hundredth of a twip is as fine as it gets.
double twipsX(const QMouseEvent* event)
{
    // Pixels times twips per pixel, rounded to hundredths by scaling by 100, rounding and dividing
    // back.
    return std::round(event->position().x() * forms::kTwipsPerPixel * 100) / 100;
}

// The cursor's hot spot is at (1, 31) of the pen picture.
QCursor penCursor() { return QCursor(pictures::pen(), 1, 31); }

} // namespace

// Builds only the first hour row, the Monday column, the brick template and the lightning icon.
// loadGrid copies the rest from these, so it must run afterwards. The event filters and mouse
// tracking let eventFilter see the pointer move over the background, day labels and icon without a
// button held.
void frmWizard::buildGrid()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    setTwipsGeometry(Picture1, 0, 0, 9550, 5735);

    FondImage = new Picture(Picture1);
    FondImage->setObjectName(QStringLiteral("FondImage"));
    FondImage->setMouseTracking(true);
    FondImage->installEventFilter(this);
    setTwipsGeometry(FondImage, 0, 0, 9970, 5735);

    auto* hour = new Shape(Picture1);
    hour->setBorderColor(Qt::black);
    hour->setBorderWidth(2);
    setTwipsGeometry(hour, 90, week::hourBoxTop(week::kFirstHour), 765, week::kHourBoxHeight);
    // The widgets are keyed by hour. loadGrid reads the first hour's entry as the model for the
    // others.
    HeureShape[week::kFirstHour] = hour;

    auto* hourLabel = new Label(Picture1);
    hourLabel->setText(QStringLiteral("8:00"));
    hourLabel->setForeColor(vbColor(kYellow));
    hourLabel->setBackOpaque(false);
    hourLabel->setSingleBorder(true);
    hourLabel->setAlignment(Qt::AlignCenter);
    hourLabel->setFont(sansSerifFont(9.75, true));
    setTwipsGeometry(hourLabel, 120, week::hourBoxTop(week::kFirstHour), 690, 360);
    HLabel[week::kFirstHour] = hourLabel;

    auto* tick = new Line(Picture1);
    tick->setLineWidth(2);
    tick->setPoints(840, week::hourBoxTop(week::kFirstHour), 1030, week::hourBoxTop(week::kFirstHour));
    LundLine[week::kFirstHour] = tick;

    auto* day = new Shape(Picture1);
    day->setBorderColor(Qt::black);
    day->setBorderWidth(2);
    setTwipsGeometry(day, week::dayBoxLeft(week::kMonday), 30, week::kDayBoxWidth, 5690);
    JourShape[week::kMonday] = day;

    auto* dayLabel = new Label(Picture1);
    dayLabel->setText(QStringLiteral("Monday"));
    dayLabel->setForeColor(vbColor(kYellow));
    dayLabel->setBackOpaque(false);
    dayLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    dayLabel->setFont(serifFont(12, true));
    dayLabel->setMouseTracking(true);
    dayLabel->installEventFilter(this);
    setTwipsGeometry(dayLabel, week::dayLabelLeft(week::kMonday), 45, 1210, 5465);
    jourlabel[week::kMonday] = dayLabel;

    // Entry 0 is the template every lesson brick copies. eraseBrique never removes it, and
    // eventFilter ignores it.
    Brique[0] = newBrickTemplate(Picture1, 2850, 0, 1210, 456);

    Image1 = new Picture(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPicture(pictures::lightning());
    Image1->setToolTip(QStringLiteral("Every day from Monday to Saturday"));
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    setTwipsGeometry(Image1, 345, 0, 480, 480);
}

void frmWizard::buildMenu()
{
    MenuVireBrique = new QMenu(QStringLiteral("BriqueSuppr"), this);
    MenuVireBrique->setObjectName(QStringLiteral("MenuVireBrique"));
    MenuDeleteBrique = MenuVireBrique->addAction(QStringLiteral("&Delete this lesson"));
    // The menu pops up on a right-click on a brick, and its action deletes the brick recorded in
    // ClickedBrique.
    connect(MenuDeleteBrique, &QAction::triggered, this, &frmWizard::MenuDeleteBrique_Click);
}

// The hour rows and day columns below the first, as the wizard's load adds them.
void frmWizard::loadGrid()
{
    // Each row is placed one hour of twips below the previous row's top, so the rows must be built
    // in order. Each copies the first row's left, size and border.
    for (int h = week::kFirstHour + 1; h <= week::kLastHour; ++h) {
        const Shape* first = HeureShape[week::kFirstHour];
        auto* box = new Shape(Picture1);
        box->setBorderColor(first->borderColor());
        box->setBorderWidth(2);
        const int top = topTwips(HeureShape[h - 1]) + week::kHourTwips;
        setTwipsGeometry(box, leftTwips(first), top, widthTwips(first), heightTwips(first));
        box->show();
        box->raise();
        HeureShape[h] = box;

        const Label* firstLabel = HLabel[week::kFirstHour];
        auto* label = firstLabel->copyLook(Picture1);
        // Hours after noon are shown on a 12-hour clock: 13 gives "1:00", while 12 stays "12:00".
        label->setText(QString::number(h > 12 ? h - 12 : h) + QStringLiteral(":00"));
        setTwipsGeometry(label, leftTwips(firstLabel), top, widthTwips(firstLabel), heightTwips(firstLabel));
        label->show();
        label->raise();
        HLabel[h] = label;

        const Line* above = LundLine[h - 1];
        auto* tick = new Line(Picture1);
        tick->setLineWidth(2);
        // The tick copies the one above, moved down by one hour.
        tick->setPoints(above->X1(), above->Y1() + week::kHourTwips, above->X2(), above->Y2() + week::kHourTwips);
        tick->show();
        tick->raise();
        LundLine[h] = tick;
    }

    // Indexed by day number, so entries 0 and 1 are unused and Monday is at 2.
    static const char* const kDays[]
        = {nullptr, nullptr, "Monday", "Tuesday", "Wednesd.", "Thursday", "Friday", "Saturday"};
    for (int d = week::kMonday + 1; d <= week::kSaturday; ++d) {
        const Shape* firstBox = JourShape[week::kMonday];
        auto* box = new Shape(Picture1);
        box->setBorderColor(firstBox->borderColor());
        box->setBorderWidth(2);
        // Each column sits one day's twips right of the previous one and copies Monday's top and
        // size.
        setTwipsGeometry(box, leftTwips(JourShape[d - 1]) + week::kDayTwips, topTwips(firstBox), widthTwips(firstBox),
                         heightTwips(firstBox));
        box->show();
        box->raise();
        JourShape[d] = box;

        const Label* first = jourlabel[week::kMonday];
        auto* label = first->copyLook(Picture1);
        label->setText(QString::fromLatin1(kDays[d]));
        // The copied label needs its own tracking and filter, so that moving over it arms a
        // placement.
        label->setMouseTracking(true);
        label->installEventFilter(this);
        setTwipsGeometry(label, leftTwips(jourlabel[d - 1]) + week::kDayTwips, topTwips(first), widthTwips(first),
                         heightTwips(first));
        label->show();
        label->raise();
        jourlabel[d] = label;
    }
    // Raised last, so every day label and then the lightning icon sit above the boxes created in
    // the loops and receive the pointer.
    for (const auto& [d, label] : jourlabel)
        label->raise();
    Image1->raise();
}

// Lessons

void frmWizard::drawBrique(int index)
{
    // An index with no lesson in the grid draws nothing.
    const week::LessonBrick* lesson = grid_->lesson(index);
    if (!lesson)
        return;
    auto* brick = newLessonBrick(Brique[0], Picture1, *lesson);
    brick->installEventFilter(this);
    // A click on the brick clears PopupOpened.
    connect(brick, &Label::clicked, this, [this] { PopupOpened = false; });
    Brique[index] = brick;
}

void frmWizard::eraseBrique(int index)
{
    const auto it = Brique.find(index);
    // The template at index 0 and unknown indices are left alone. The brick is hidden at once and
    // deleted later by the event loop.
    if (index == 0 || it == Brique.end())
        return;
    it->second->hide();
    it->second->deleteLater();
    Brique.erase(it);
}

void frmWizard::paintBrique(int index)
{
    const auto it = Brique.find(index);
    // The text is updated only when both the lesson and its brick exist.
    if (const week::LessonBrick* lesson = grid_->lesson(index); lesson && it != Brique.end())
        it->second->setText(lesson->caption);
}

void frmWizard::Brique_MouseDown(int index, Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        // PopupOpened makes the click that next closes the menu over a day place nothing; see
        // dropPlacement.
        ClickedBrique = index;
        PopupOpened = true;
        MenuVireBrique->popup(QCursor::pos());
    } else if (button == Qt::LeftButton && !inTimePicks()) {
        paintClassName(index);
    }
}

void frmWizard::Brique_MouseMove(int index)
{
    if (Label* brick = Brique[index])
        brick->setCursor(inTimePicks() ? QCursor(Qt::ArrowCursor) : penCursor());
}

void frmWizard::paintClassName(int index)
{
    const QString name = ComboClasse->currentText();
    // The part past 40 characters is selected to show what to cut: a 45-character name selects
    // characters 40 to 44.
    if (name.size() > kClassNameLength) {
        QApplication::beep();
        forms::MsgBox(QStringLiteral("Max length for a class name is 40 characters !"), forms::vbExclamation,
                      QStringLiteral("Use a shorter name"), this);
        ComboClasse->setFocus();
        ComboClasse->lineEdit()->setSelection(kClassNameLength, name.size() - kClassNameLength);
        return;
    }
    // The name is refused and the first bar is selected.
    if (const int bar = name.indexOf(QLatin1Char('|')); bar >= 0) {
        QApplication::beep();
        forms::MsgBox(QStringLiteral("You can't use the character | to name a class !"), forms::vbExclamation,
                      QStringLiteral("Rename"), this);
        ComboClasse->lineEdit()->setSelection(bar, 1);
        return;
    }
    grid_->setCaption(index, name);
}

void frmWizard::MenuDeleteBrique_Click()
{
    const int index = ClickedBrique;
    const week::LessonBrick* lesson = grid_->lesson(index);
    // The lesson is already gone, so only the popup flag is cleared.
    if (!lesson) {
        PopupOpened = false;
        return;
    }
    const QString name = lesson->caption;
    // The question is asked only when this is the class's last lesson in the grid.
    if (!grid_->classHasOtherLesson(index)) {
        // The last lesson of a class the schedule shown has: its class row stays.
        bool classStays = false;
        // Only a schedule already shown can hold the class row. If the read fails, the error is
        // reported, classStays stays false and the lesson is deleted without asking.
        if (const std::optional<qint64> shown = main_.grid().schedule()) {
            try {
                db::Database database = openTeacherDatabase();
                classStays = scheduleHasClass(database, *shown, name);
            } catch (const db::Error& e) {
                reportDatabaseError(QStringLiteral("The classes of the schedule could not be read."), e, this);
            }
        }
        // Cancel returns with the lesson kept.
        if (classStays
            && forms::MsgBox(
                   QStringLiteral("The class named ") + name
                       + QStringLiteral(" will be temporarily removed from this schedule but will still be "
                                        "available for a later use.\n"
                                        "If you want it to be definitively deleted, you'll need to open this "
                                        "class and select Delete from the menu."),
                   forms::vbOKCancel + forms::vbInformation,
                   QLatin1Char(' ') + name + QStringLiteral(" will be temporarily removed from this schedule !"), this)
                == forms::vbCancel)
            return;
    }
    grid_->remove(index);
    PopupOpened = false;
}

// Placing lessons

QWidget* frmWizard::placementTarget(int day) const
{
    // kAllDays places through the lightning icon, and any other day through its label.
    if (day == kAllDays)
        return Image1;
    return jourlabel.at(day);
}

void frmWizard::beginPlacement(int day)
{
    // Placement is armed only in the time-picks step.
    if (!inTimePicks())
        return;
    // DraggedDay remembers the last single day armed. Arming all days leaves it as it was.
    if (day != kAllDays)
        DraggedDay = day;
    const bool allDays = day == kAllDays;
    // An all-days lesson is built at Monday's lesson X, and a one-day lesson at its label's left.
    grid_->arm(picks_->lesson(allDays ? week::lessonX(week::kMonday) : leftTwips(jourlabel[day])),
               allDays ? WeekGrid::Reach::AllDays : WeekGrid::Reach::OneDay);
    // armedOn_ is -1 when nothing is armed; the other methods test it with < 0.
    armedOn_ = day;
    showPlacementIcon();
    // When the timer fires, it cancels the placement through Timer1_Timer.
    Timer1->setEnabled(true);
}

void frmWizard::showPlacementIcon()
{
    if (armedOn_ < 0)
        return;
    // The cursor shows whether the armed lesson would collide.
    placementTarget(armedOn_)->setCursor(QCursor(grid_->armedCollides() ? pictures::noEntry() : pictures::bulb()));
}

void frmWizard::cancelPlacement()
{
    // The timer is stopped even when nothing is armed.
    Timer1->setEnabled(false);
    if (armedOn_ < 0)
        return;
    placementTarget(armedOn_)->unsetCursor();
    armedOn_ = -1;
    grid_->disarm();
}

void frmWizard::Timer1_Timer() { cancelPlacement(); }

void frmWizard::dropPlacement(int day)
{
    // On the lightning icon, the click still places while DraggedDay is 0.
    if (PopupOpened && (day != kAllDays || DraggedDay != 0)) {
        // The click that closes a lesson's popup menu places nothing.
        cancelPlacement();
        PopupOpened = false;
        return;
    }
    // Returns the indices of the added lessons. An empty result means the lesson collided and
    // nothing was added.
    const std::vector<int> added = grid_->dropArmed();
    // Disarms after the drop, so the cursor resets and the timer stops.
    cancelPlacement();
    if (added.empty()) {
        QApplication::beep();
        forms::MsgBox(QStringLiteral("You can't be in two places at the same time"), forms::vbExclamation,
                      QStringLiteral("Teaching hours crossing !"), this);
        return;
    }
    askEndOfDay(added);
}

void frmWizard::askEndOfDay(const std::vector<int>& added)
{
    const week::LessonBrick* first = grid_->lesson(added.front());
    // The first added lesson's bottom decides for all of them. A bottom of exactly 5480 (18:25)
    // does not ask, while 5400 + 480 = 5880 does.
    if (!first || first->y + first->h <= TimePicks::kLastBottom)
        return;
    if (forms::MsgBox(QStringLiteral("You work too much !!!"), forms::vbOKCancel + forms::vbExclamation,
                      QStringLiteral("Caution !"), this)
        == forms::vbCancel)
        for (const int index : added)
            grid_->remove(index);
}

bool frmWizard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only moves, presses and leaves are handled; everything else goes to the base class.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::Leave)
        return QDialog::eventFilter(watched, event);
    // Leave is not a mouse event, so the pointer stays null. It is dereferenced only for moves and
    // presses.
    const auto* mouse = type == QEvent::Leave ? nullptr : static_cast<QMouseEvent*>(event);

    for (const int bar : {TimePicks::kMorning, TimePicks::kAfternoon}) {
        // Over either time bar, a move shows the picked hour. Returning false lets the bar still
        // get the event.
        if (watched == ImgBelow[bar] || watched == AMPM[bar]) {
            if (type == QEvent::MouseMove)
                ShowPickedHour(bar, twipsX(mouse));
            return false;
        }
    }
    if (watched == FondImage) {
        // Moving over the background clears PopupOpened.
        if (type == QEvent::MouseMove)
            PopupOpened = false;
        return false;
    }

    // day stays -1 for widgets that are neither a day label nor the icon.
    int day = watched == Image1 ? kAllDays : -1;
    for (const auto& [d, label] : jourlabel)
        if (watched == label)
            day = d;
    if (day >= 0) {
        // A move arms only when nothing is armed. A leave cancels only the target that armed. A
        // press drops the placement and is consumed.
        if (type == QEvent::MouseMove && armedOn_ < 0) {
            beginPlacement(day);
        } else if (type == QEvent::Leave && armedOn_ == day) {
            cancelPlacement();
        } else if (type == QEvent::MouseButtonPress && armedOn_ == day) {
            dropPlacement(day);
            return true;
        }
        return false;
    }

    for (const auto& [index, brick] : Brique) {
        if (index == 0 || watched != brick)
            continue;
        if (type == QEvent::MouseMove) {
            // Moving onto a brick cancels a placement armed on a single day. One armed on the
            // lightning icon (kAllDays) is kept.
            if (armedOn_ > kAllDays)
                cancelPlacement();
            Brique_MouseMove(index);
        } else if (type == QEvent::MouseButtonPress) {
            Brique_MouseDown(index, mouse->button());
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void frmWizard::mouseMoveEvent(QMouseEvent* event)
{
    // A move over the dialog's bare area, away from every child, clears PopupOpened.
    if (!childAt(event->position().toPoint()))
        PopupOpened = false;
    QDialog::mouseMoveEvent(event);
}

void frmWizard::mousePressEvent(QMouseEvent* event)
{
    // A press on the bare area while a placement is armed beeps and disarms it.
    if (!childAt(event->position().toPoint()) && armedOn_ >= 0) {
        QApplication::beep();
        cancelPlacement();
    }
    QDialog::mousePressEvent(event);
}

} // namespace teachers::wizard
