/*
 * Builds and runs the main window. The constructor creates the week grid, cool bar and menus, but
 * only the first hour, day and now-line of the panel, and ties the grid's lesson and selection
 * signals to the brick and highlight drawing. Form_Load then reads the schedule list and copies
 * those first controls into the full week, keyed by hour (8..18) or day (2..7). Closing goes
 * through Form_Unload once, which stops the timers, stores the shown schedule name and quits the
 * application.
 */
#include "teachers/timetable/emploi_form.h"

#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/twips.h"
#include "teachers/core/pictures.h"
#include "teachers/core/program.h"
#include "teachers/timetable/brick_labels.h"
#include "teachers/timetable/schedule_data.h"
#include "teachers/timetable/schedule_loader.h"
#include "teachers/timetable/week_geometry.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/controls.h"
#include "teachers/windows/data_lists.h"
#include "teachers/windows/frm_birthday.h"
#include "teachers/windows/frm_splash.h"

#include "platform/db/database.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>

namespace teachers {

namespace {
constexpr unsigned kYellow = 0x00FFFF;
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kWhite = 0xFFFFFF;
} // namespace

EmploiForm::EmploiForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("EmploiForm"));
    setWindowTitle(QString::fromLatin1(kProductName));
    setWindowIcon(pictures::appIcon());
    // Made before the signals below are wired and before any brick is drawn, since the brick and
    // highlight slots read it.
    grid_ = new WeekGrid(this);
    buildCoolBar();
    buildMenus();
    buildPanel();

    // From here on every lesson the grid adds or removes, and every selection change, is mirrored
    // in Brique and BriqueCol.
    connect(grid_, &WeekGrid::lessonAdded, this, &EmploiForm::drawBrique);
    connect(grid_, &WeekGrid::lessonRemoved, this, &EmploiForm::eraseBrique);
    connect(grid_, &WeekGrid::selectionChanged, this, &EmploiForm::drawHighlights);

    Timer0 = new Timer(this);
    Timer0->setInterval(400);
    connect(Timer0, &QTimer::timeout, this, &EmploiForm::Timer0_Timer);
    // The 1 ms Timer2 only defers work to a later event-loop turn: DBCombo2_Change starts it and
    // Timer2_Timer stops it on its first tick.
    Timer2 = new Timer(this);
    Timer2->setInterval(1);
    connect(Timer2, &QTimer::timeout, this, &EmploiForm::Timer2_Timer);

    // Esc closes the window whichever control has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Room for the whole panel and the cool bar where the window cannot be maximised.
    resize(forms::twipsToPixels(12000), forms::twipsToPixels(8400));
    // Registered with Program; the destructor clears that pointer only while it still names this
    // window.
    Program::instance().setEmploiForm(this);
}

EmploiForm::~EmploiForm()
{
    if (Program::instance().emploiForm() == this)
        Program::instance().setEmploiForm(nullptr);
}

void EmploiForm::buildCoolBar()
{
    CoolBar1 = new QToolBar(QStringLiteral("CoolBar1"), this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setMovable(false);
    CoolBar1->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, CoolBar1);

    DatPrimaryRs = new forms::DataControl(this);
    DataClasse = new forms::DataControl(this);

    auto* schedBand = new QLabel(QStringLiteral(" Schedule "), CoolBar1);
    CoolBar1->addWidget(schedBand);
    // Lists the SchedName field of DatPrimaryRs; the class list below does the same with ClassName
    // of DataClasse.
    DBComboSched = addRowList(CoolBar1, QStringLiteral("DBComboSched"), 20, DatPrimaryRs, QStringLiteral("SchedName"));
    CoolBar1->addSeparator();

    CmdWorkTime = new QPushButton(CoolBar1);
    CmdWorkTime->setObjectName(QStringLiteral("CmdWorkTime"));
    CmdWorkTime->setEnabled(false);
    CmdWorkTime->setFont(sansSerifFont(9.75, true));
    CmdWorkTime->setMinimumWidth(forms::twipsToPixels(1300));
    CmdWorkTime->setToolTip(QStringLiteral("Teaching time of the week"));
    // It takes no click, but its total must stay readable.
    QPalette readable = CmdWorkTime->palette();
    // The disabled text colour is set to the active one, so disabling the button does not grey out
    // its total.
    readable.setColor(QPalette::Disabled, QPalette::ButtonText, readable.color(QPalette::Active, QPalette::ButtonText));
    CmdWorkTime->setPalette(readable);
    CoolBar1->addWidget(CmdWorkTime);
    CoolBar1->addSeparator();

    auto* classBand = new QLabel(QStringLiteral(" Classroom "), CoolBar1);
    CoolBar1->addWidget(classBand);
    DBCombo2 = addRowList(CoolBar1, QStringLiteral("DBCombo2"), 14, DataClasse, QStringLiteral("ClassName"));

    // A new schedule choice reloads the grid; a new class choice leads through Timer2 to the class
    // window.
    connect(DBComboSched, &forms::BoundCombo::chosenChanged, this, &EmploiForm::DBComboSched_Change);
    connect(DBCombo2, &forms::BoundCombo::chosenChanged, this, &EmploiForm::DBCombo2_Change);
}

void EmploiForm::buildPanel()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Client"));
    setCentralWidget(central);

    Picture1 = new QWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFocusPolicy(Qt::StrongFocus);
    // Positions are in twips; Form_Load later stretches FondImage to Picture1's final size.
    setTwipsGeometry(Picture1, 20, 450, 9550, 5835);

    FondImage = new Picture(Picture1);
    FondImage->setObjectName(QStringLiteral("FondImage"));
    FondImage->setPicture(pictures::timetableBackground());
    setTwipsGeometry(FondImage, 0, 0, 9550, 5835);

    // Only the 8 o'clock box, caption and tick are built here; Form_Load clones hours 9..18, each
    // from the hour before.
    auto* hour = new Shape(Picture1);
    hour->setBorderColor(vbColor(kBlack));
    hour->setBorderWidth(2);
    setTwipsGeometry(hour, 90, 495, 765, 420);
    HeureShape[8] = hour;

    auto* hourLabel = new Label(Picture1);
    hourLabel->setText(QStringLiteral("8:00"));
    hourLabel->setForeColor(vbColor(kYellow));
    hourLabel->setBackColor(vbColor(kWhite));
    hourLabel->setBackOpaque(false);
    hourLabel->setSingleBorder(true);
    hourLabel->setAlignment(Qt::AlignCenter);
    hourLabel->setFont(sansSerifFont(9.75, true));
    hourLabel->setMouseTracking(true);
    setTwipsGeometry(hourLabel, 120, 510, 690, 360);
    HLabel[8] = hourLabel;

    auto* tick = new Line(Picture1);
    tick->setColor(vbColor(kBlack));
    tick->setLineWidth(2);
    tick->setPoints(840, 495, 1030, 495);
    LundLine[8] = tick;

    auto* now = new Line(Picture1);
    now->setObjectName(QStringLiteral("TickLine"));
    now->setColor(vbColor(kGreen));
    now->setLineWidth(2);
    // Placed at a negative y, above the panel, until DrawTimeLine gives it the current y;
    // Form_Load copies it for days 3..7.
    now->setPoints(840, -75, 1030, -75);
    TickLine[2] = now;

    auto* day = new Shape(Picture1);
    day->setBorderColor(vbColor(kBlack));
    day->setBorderWidth(2);
    setTwipsGeometry(day, 1080, 30, 1275, 5690);
    JourShape[2] = day;

    auto* dayLabel = new Label(Picture1);
    dayLabel->setText(QStringLiteral("Monday"));
    dayLabel->setForeColor(vbColor(kYellow));
    dayLabel->setBackOpaque(false);
    dayLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    dayLabel->setFont(serifFont(12, true));
    setTwipsGeometry(dayLabel, 1095, 45, 1215, 5745);
    jourlabel[2] = dayLabel;

    // Brique[0] and BriqueCol[0] are hidden templates: the bricks copy the first, the highlights
    // the second, and both erasers skip key 0.
    Brique[0] = newBrickTemplate(Picture1, 2460, 0, week::kBrickWidth, 375);

    auto* highlight = new Label(Picture1);
    highlight->setObjectName(QStringLiteral("BriqueCol"));
    highlight->setBackColor(palette().color(QPalette::Highlight));
    highlight->setForeColor(palette().color(QPalette::HighlightedText));
    highlight->setBackOpaque(true);
    highlight->setSingleBorder(true);
    highlight->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    highlight->setFont(sansSerifFont(8.25, true));
    highlight->setCursor(Qt::PointingHandCursor);
    setTwipsGeometry(highlight, 3780, 0, week::kBrickWidth, 375);
    highlight->hide();
    BriqueCol[0] = highlight;

    ImageBirth = new Picture(Picture1);
    ImageBirth->setObjectName(QStringLiteral("ImageBirth"));
    ImageBirth->setPicture(pictures::birthdayIcon());
    ImageBirth->setToolTip(QStringLiteral("Whose birthday is it today?"));
    ImageBirth->setCursor(Qt::PointingHandCursor);
    setTwipsGeometry(ImageBirth, 240, -15, 480, 480);
    ImageBirth->hide();
    connect(ImageBirth, &Picture::clicked, this, &EmploiForm::ImageBirth_Click);

    connect(hourLabel, &Label::mouseMoved, this, [this] { HLabel_MouseMove(8); });
}

void EmploiForm::Form_Load()
{
    Program& program = Program::instance();
    program.setHelpFile(Program::shippedHelpBook());

    try {
        // A failed read is reported and loading goes on; an empty schedule choice then keeps the
        // class list disabled below.
        showTeacherRows(*DatPrimaryRs, QStringLiteral("SELECT * from Schedule ORDER BY SchedName"));
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The list of schedules could not be read."), e, this);
    }

    setTwipsGeometry(FondImage, 0, 0, widthTwips(Picture1), heightTwips(Picture1));

    if (!program.birthdayForm())
        new FrmBirthday(this);

    // Box h sits kHourTwips below box h - 1, so hour 10 is 2 × kHourTwips below the 8 o'clock box;
    // each tick follows the same step.
    for (int h = week::kFirstHour + 1; h <= week::kLastHour; ++h) {
        auto* box = new Shape(Picture1);
        // Border colours copy the hour before, all still black at load; RefreshClock recolours
        // them right after.
        box->setBorderColor(HeureShape[h - 1]->borderColor());
        box->setBorderWidth(2);
        const int top = topTwips(HeureShape[h - 1]) + week::kHourTwips;
        setTwipsGeometry(box, leftTwips(HeureShape[8]), top, widthTwips(HeureShape[8]), heightTwips(HeureShape[8]));
        box->show();
        box->raise();
        HeureShape[h] = box;

        auto* label = HLabel[8]->copyLook(Picture1);
        label->setMouseTracking(true);
        label->setText(HLabel[8]->text());
        setTwipsGeometry(label, leftTwips(HLabel[8]), top + 20, widthTwips(HLabel[8]), heightTwips(HLabel[8]));
        label->show();
        label->raise();
        HLabel[h] = label;
        connect(label, &Label::mouseMoved, this, [this, h] { HLabel_MouseMove(h); });

        auto* tick = new Line(Picture1);
        tick->setColor(LundLine[h - 1]->color());
        tick->setLineWidth(2);
        const Line* above = LundLine[h - 1];
        tick->setPoints(above->X1(), above->Y1() + week::kHourTwips, above->X2(), above->Y2() + week::kHourTwips);
        tick->show();
        tick->raise();
        LundLine[h] = tick;
    }

    // Seeds the grid's record with the template's y and today's number; RefreshClock redraws only
    // when the real values differ.
    grid_->setNowLine({TickLine[2]->Y1(), week::weekdayNumber(program.now().date().dayOfWeek())});

    // Indexed by day number, so slots 0 and 1 stay empty and 2..7 run Monday to Saturday; the loop
    // reads only 3..7.
    static const char* const kDays[]
        = {nullptr, nullptr, "Monday", "Tuesday", "Wednesd.", "Thursday", "Friday", "Saturday"};
    for (int d = week::kMonday + 1; d <= week::kSaturday; ++d) {
        const Line* first = TickLine[2];
        auto* now = new Line(Picture1);
        now->setObjectName(QStringLiteral("TickLine"));
        now->setColor(first->color());
        now->setLineWidth(2);
        // Day d's line is Monday's shifted right by (d - 2) × kDayTwips, with its left end a
        // further 135 in: Tuesday runs from 975 + kDayTwips to 1030 + kDayTwips.
        now->setPoints(first->X1() + 135 + (d - 2) * week::kDayTwips, first->Y1(),
                       first->X2() + (d - 2) * week::kDayTwips, first->Y2());
        now->hide();
        TickLine[d] = now;

        auto* box = new Shape(Picture1);
        box->setBorderColor(JourShape[2]->borderColor());
        box->setBorderWidth(2);
        // Each box sits kDayTwips right of the previous day's, with Monday's top and size.
        setTwipsGeometry(box, leftTwips(JourShape[d - 1]) + week::kDayTwips, topTwips(JourShape[2]),
                         widthTwips(JourShape[2]), heightTwips(JourShape[2]));
        box->show();
        box->raise();
        JourShape[d] = box;

        auto* label = jourlabel[2]->copyLook(Picture1);
        label->setText(QString::fromLatin1(kDays[d]));
        // The caption's x comes from week::dayLabelLeft, not from its box.
        setTwipsGeometry(label, week::dayLabelLeft(d), topTwips(jourlabel[2]), widthTwips(jourlabel[2]),
                         heightTwips(jourlabel[2]));
        label->show();
        label->raise();
        jourlabel[d] = label;
    }
    // The templates and the icon stay above the grid.
    Brique[0]->raise();
    BriqueCol[0]->raise();
    ImageBirth->raise();

    // Run once now so the hours, days and now-line are coloured before Timer0's first tick.
    RefreshClock();

    if (DBComboSched->box()->currentText().isEmpty())
        DBCombo2->box()->setEnabled(false);
    Timer0->setEnabled(true);
}

void EmploiForm::Form_Activate()
{
    if (DBComboSched->box()->isEnabled())
        DBComboSched->box()->setFocus();
}

bool EmploiForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(e);
}

void EmploiForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Placed after the base class has resized the central widget, so its size is current.
    placePanel();
}

void EmploiForm::placePanel()
{
    const QWidget* area = centralWidget();
    if (!area || !Picture1)
        return;
    // Centred, but clamped at 0: an area 500 wide around a panel 640 wide gives (500 - 640) / 2 =
    // -70, so left becomes 0 and the panel's left edge stays in view.
    const int left = std::max(0, (area->width() - Picture1->width()) / 2);
    const int top = std::max(0, (area->height() - Picture1->height()) / 2);
    Picture1->move(left, top);
}

void EmploiForm::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void EmploiForm::Form_Unload()
{
    // Runs only once, however many times the window is closed.
    if (unloaded_)
        return;
    unloaded_ = true;
    // The timers stop first, so neither the clock nor the class window fires during teardown.
    Timer0->setEnabled(false);
    Timer2->setEnabled(false);
    try {
        db::Database database = openTeacherDatabase();
        // The name is stored even when empty; a database failure is reported without stopping the
        // shutdown.
        storeLastSchedule(database, DBComboSched->box()->currentText());
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The schedule shown could not be kept for the next start."), e, this);
    }
    Program& program = Program::instance();
    // Each window is hidden, left to deleteLater and cleared from Program, so Program holds no
    // pointer to it.
    if (FrmBirthday* birthday = program.birthdayForm()) {
        birthday->hide();
        birthday->deleteLater();
        program.setBirthdayForm(nullptr);
    }
    if (frmSplash* splash = program.splash()) {
        splash->hide();
        splash->deleteLater();
        program.setSplash(nullptr);
    }
    // Ends the event loop, and with it the application, not just this window.
    QCoreApplication::quit();
}

} // namespace teachers
