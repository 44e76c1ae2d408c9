/*
 * Runs the full-screen, two-step wizard that builds or edits a schedule for the main EmploiForm.
 * In the time-picks step the user picks morning or afternoon, a step count and hours on two bars,
 * and places lessons on the wizard's own WeekGrid. In the second step the user names the schedule
 * and picks classes. The caption of cmdNext records which step is showing. Saving runs checksPass,
 * writes through saveSchedule, refreshes and reselects the schedule in the main window, then
 * closes. Every way of closing passes through done, so Form_Unload always runs, and only once.
 */
#include "teachers/wizard/frm_wizard.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/shell/help.h"
#include "teachers/core/help.h"
#include "teachers/core/program.h"
#include "teachers/core/text_checks.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/schedule_loader.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/controls.h"
#include "teachers/wizard/gauge.h"
#include "teachers/wizard/save_schedule.h"
#include "teachers/wizard/time_picks.h"
#include "teachers/wizard/wizard_pictures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

namespace teachers::wizard {

namespace {

// cmdNext shows kToClasses in step 1 and kSave in step 2. Several methods compare against these
// strings to tell the step.
const QString kToClasses = QStringLiteral("&Classes>");
const QString kSave = QStringLiteral("&Save");
constexpr int kPanelWidth = 9550;
constexpr int kTopPanelHeight = 975;
constexpr int kGridPanelHeight = 5735;
// The longest schedule name checksPass accepts.
constexpr int kNameLength = 40;

// Names that differ only in case or surrounding spaces give the same key.
QString nameKey(const QString& name) { return name.trimmed().toLower(); }

} // namespace

// picks_ must exist before buildPanel and buildBars, which read its step count, filled widths and
// hour texts. grid_ is created first for the same reason.
frmWizard::frmWizard(EmploiForm& main) : QDialog(&main), main_(main)
{
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(QStringLiteral("Schedule builder wizard"));
    setModal(true);
    setMouseTracking(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(28, 36, 60));
    setPalette(dark);
    setAutoFillBackground(true);
    setFont(sansSerifFont(8.25, false));

    grid_ = new WeekGrid(this);
    picks_ = new TimePicks;
    buildPanel();
    buildBars();
    buildGrid();
    buildMenu();
    connect(grid_, &WeekGrid::lessonAdded, this, &frmWizard::drawBrique);
    connect(grid_, &WeekGrid::lessonRemoved, this, &frmWizard::eraseBrique);
    connect(grid_, &WeekGrid::lessonChanged, this, &frmWizard::paintBrique);

    // Timer1 fires every 60000 ms once enabled; nothing here enables it.
    Timer1 = new Timer(this);
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, &frmWizard::Timer1_Timer);

    for (QWidget* w : std::initializer_list<QWidget*>{this, Picture1, Picture2, Frame1})
        shell::setHelpContext(w, kHelpWizardClasses);
    for (QWidget* w : std::initializer_list<QWidget*>{Titre, ComboClasse, cmdNext})
        shell::setHelpContext(w, kHelpWizardSave);
    shell::installHelpKey(this, Program::instance().helpFile());
}

// picks_ is not owned by a widget, so it is deleted here.
frmWizard::~frmWizard() { delete picks_; }

void frmWizard::buildPanel()
{
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    setTwipsGeometry(Picture2, 0, 0, kPanelWidth, kTopPanelHeight);

    Progress = new Gauge(Picture2);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setPicture(pictures::gauge());
    setTwipsGeometry(Progress, 0, 75, 7425, 255);
    // The scroll bar is a child of the gauge, and each of its values is one step count between
    // TimePicks' bounds.
    HScroll1 = new QScrollBar(Qt::Horizontal, Progress);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(TimePicks::kMinSteps, TimePicks::kMaxSteps);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    HScroll1->setValue(picks_->steps());
    setTwipsGeometry(HScroll1, 735, 25, 390, 180);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmWizard::HScroll1_Change);

    PctLeft = new Picture(Picture2);
    PctLeft->setObjectName(QStringLiteral("PctLeft"));
    PctLeft->setPicture(pictures::optionPanel());
    setTwipsGeometry(PctLeft, 0, 380, 1125, 565);
    const char* const options[] = {"Morning", "Afternoon"};
    // Both radio buttons share PctLeft as parent, so Qt keeps them exclusive. Each passes its own
    // index to HeureOption_Click.
    for (int i : {0, 1}) {
        auto* option = new QRadioButton(QString::fromLatin1(options[i]), PctLeft);
        option->setObjectName(QStringLiteral("HeureOption"));
        QPalette light = option->palette();
        light.setColor(QPalette::WindowText, Qt::white);
        option->setPalette(light);
        setTwipsGeometry(option, 60, 30 + 260 * i, 1040, 240);
        connect(option, &QRadioButton::clicked, this, [this, i] { HeureOption_Click(i); });
        HeureOption[i] = option;
    }
    // setChecked emits no clicked signal, so HeureOption_Click does not run here and picks_ keeps
    // its own starting choice.
    HeureOption[0]->setChecked(true);

    LblHDebut = new Label(Picture2);
    LblHDebut->setObjectName(QStringLiteral("LblHDebut"));
    LblHDebut->setText(QStringLiteral("Lesson's starting time"));
    LblHDebut->setForeColor(vbColor(0x80FF80));
    LblHDebut->setBackOpaque(false);
    setTwipsGeometry(LblHDebut, 2700, 650, 2550, 210);

    Frame1 = new QGroupBox(QStringLiteral("Menu"), Picture2);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    QPalette yellow = Frame1->palette();
    yellow.setColor(QPalette::WindowText, vbColor(0x00FFFF));
    Frame1->setPalette(yellow);
    // The frame starts at the panel's top edge: its title goes inside the border, above the
    // buttons, not over a border drawn below it.
    Frame1->setStyleSheet(
        QStringLiteral("QGroupBox#Frame1 { border: 1px solid %1; border-radius: 3px; margin: 0; }"
                       "QGroupBox#Frame1::title { subcontrol-origin: padding; subcontrol-position: top left; left: 4px;"
                       " color: %2; }")
            .arg(vbColor(0x808080).name(), vbColor(0x00FFFF).name()));
    setTwipsGeometry(Frame1, 7530, 0, 2010, 960);
    // Without auto-default, Enter in the name field or combo box does not press whichever button
    // last had focus.
    const auto button = [this](const QString& caption, int left, int top, int width) {
        auto* b = new QPushButton(caption, Frame1);
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("padding: 0px"));
        b->setFont(font()); // the frame's style sheet would give them the application's font
        setTwipsGeometry(b, left, top, width, 340);
        return b;
    };
    cmdBack = button(QStringLiteral("<&Time picks"), 55, 200, 1020);
    cmdNext = button(kToClasses, 1125, 200, 860);
    cmdCancel = button(QStringLiteral("C&ancel"), 55, 555, 1020);
    CmdHelp = button(QString(), 1125, 555, 860);
    CmdHelp->setIcon(QIcon(pictures::help()));
    CmdHelp->setToolTip(QStringLiteral("Help"));
    connect(cmdBack, &QPushButton::clicked, this, &frmWizard::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmWizard::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWizard::cmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmWizard::CmdHelp_Click);

    ImgSched = new Picture(Picture2);
    ImgSched->setPicture(pictures::scheduleTitle());
    setTwipsGeometry(ImgSched, 0, 0, 3060, 375);
    ImgBack = new Picture(Picture2);
    ImgBack->setPicture(pictures::backdrop());
    setTwipsGeometry(ImgBack, 3165, 30, 2895, 840);
    Titre = new QLineEdit(Picture2);
    Titre->setObjectName(QStringLiteral("Titre"));
    setTwipsGeometry(Titre, 3220, 90, 2745, 285);
    LblClasse = new Label(Picture2);
    LblClasse->setText(QStringLiteral("Type the name of a new        class or select one"));
    LblClasse->setForeColor(Qt::white);
    LblClasse->setBackOpaque(false);
    LblClasse->setWordWrap(true);
    setTwipsGeometry(LblClasse, 975, 455, 2070, 450);
    ComboClasse = new QComboBox(Picture2);
    ComboClasse->setObjectName(QStringLiteral("ComboClasse"));
    ComboClasse->setEditable(true);
    ComboClasse->setInsertPolicy(QComboBox::NoInsert);
    setTwipsGeometry(ComboClasse, 3220, 500, 2745, 315);
}

void frmWizard::buildBars()
{
    const int hourLeft[] = {5630, 5640};
    const int clipHeight[] = {270, 265};
    // Each bar stacks an empty picture and a clip widget holding a full picture, whose width
    // picks_->filled sets. The filled part shows only as far as the clip reaches.
    for (int i : {TimePicks::kMorning, TimePicks::kAfternoon}) {
        auto* bar = new QWidget(Picture2);
        bar->setObjectName(QStringLiteral("PctBelow"));
        setTwipsGeometry(bar, 1120, i == 0 ? 380 : 680, 6405, 270);
        PctBelow[i] = bar;

        auto* empty = new Picture(bar);
        empty->setObjectName(QStringLiteral("ImgBelow"));
        empty->setMouseTracking(true);
        setTwipsGeometry(empty, 0, 0, 6405, 270);
        empty->installEventFilter(this);
        ImgBelow[i] = empty;

        auto* clip = new QWidget(bar);
        clip->setObjectName(QStringLiteral("PctAbove"));
        setTwipsGeometry(clip, 0, 0, picks_->filled(i), clipHeight[i]);
        PctAbove[i] = clip;
        auto* full = new Picture(clip);
        full->setObjectName(QStringLiteral("AMPM"));
        full->setMouseTracking(true);
        setTwipsGeometry(full, 0, 0, 6405, 270);
        full->installEventFilter(this);
        AMPM[i] = full;

        auto* hour = new Label(bar);
        hour->setObjectName(QStringLiteral("LblHour"));
        hour->setText(picks_->hourText(i));
        hour->setBackOpaque(false);
        hour->setAlignment(Qt::AlignCenter);
        hour->setFont(sansSerifFont(8.25, true));
        setTwipsGeometry(hour, hourLeft[i], 30, 765, 195);
        LblHour[i] = hour;
    }
    // Only bar 0 gets pictures here. Form_Load copies them to bar 1, and Form_Unload clears bar 1
    // again.
    ImgBelow[0]->setPicture(pictures::barEmpty());
    AMPM[0]->setPicture(pictures::barFull());
}

// The step is read from cmdNext's caption, as cmdNext_Click and CmdHelp_Click also do.
bool frmWizard::inTimePicks() const { return cmdNext->text() == kToClasses; }

// Must run before exec. It covers the whole screen and centres both panels as one block, 270 twips
// above the middle. For a screen 15360 × 11520 twips: left (15360 − 9550) / 2 = 2905, top (11520 −
// 6710) / 2 − 270 = 2135.
void frmWizard::Form_Load()
{
    const QRect screenArea = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(screenArea);
    const int screenWidth = forms::pixelsToTwips(screenArea.width());
    const int screenHeight = forms::pixelsToTwips(screenArea.height());
    const int top = (screenHeight - (kTopPanelHeight + kGridPanelHeight)) / 2 - 270;
    setTwipsGeometry(Picture2, (screenWidth - kPanelWidth) / 2, top, kPanelWidth, kTopPanelHeight);
    setTwipsGeometry(Picture1, (screenWidth - kPanelWidth) / 2, top + kTopPanelHeight, kPanelWidth, kGridPanelHeight);

    FondImage->setPicture(main_.FondImage->picture());
    AMPM[1]->setPicture(AMPM[0]->picture());
    ImgBelow[1]->setPicture(ImgBelow[0]->picture());

    cmdBack->setEnabled(false);
    cmdNext->setText(kToClasses);
    loadGrid();
    // An existing schedule with lessons is loaded for editing. A new or empty one starts from a
    // blank grid.
    if (!main_.grid().lessons().empty() && !main_.grid().newSchedule())
        copySchedule();

    for (QWidget* w : std::initializer_list<QWidget*>{Image1, Progress, PctLeft, LblHDebut, PctBelow[0]})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{ImgSched, Titre, LblClasse, ImgBack, ComboClasse, PctBelow[1]})
        w->hide();
    setMousePointer(0);
}

// Takes the name, every lesson and the class list from the main window. Index -1 leaves the class
// box blank instead of preselecting the first class.
void frmWizard::copySchedule()
{
    Titre->setText(main_.DBComboSched->box()->currentText());
    for (const auto& [index, lesson] : main_.grid().lessons())
        grid_->load(lesson);
    const QComboBox* classes = main_.DBCombo2->box();
    for (int i = 0; i < classes->count(); ++i)
        ComboClasse->addItem(classes->itemText(i));
    ComboClasse->setCurrentIndex(-1);
}

// Step 1 shows the time-picks controls and the bar for the checked half of the day. Any other
// value shows the name-and-class step and focuses the name.
void frmWizard::showStep(int step)
{
    const int context = step == 1 ? kHelpWizardClasses : kHelpWizardSave;
    for (QWidget* w : std::initializer_list<QWidget*>{this, CmdHelp, Frame1, Picture1, Picture2})
        shell::setHelpContext(w, context);
    const bool picks = step == 1;
    cancelPlacement();
    Image1->setVisible(picks);
    cmdBack->setEnabled(!picks);
    cmdNext->setText(picks ? kToClasses : kSave);
    Progress->setVisible(picks);
    PctLeft->setVisible(picks);
    for (QWidget* w : std::initializer_list<QWidget*>{ImgSched, Titre, LblClasse, ImgBack, ComboClasse})
        w->setVisible(!picks);
    if (picks) {
        const bool morning = HeureOption[0]->isChecked();
        setTwipsGeometry(LblHDebut, leftTwips(LblHDebut), morning ? 630 : 460, widthTwips(LblHDebut),
                         heightTwips(LblHDebut));
        PctBelow[0]->setVisible(morning);
        PctBelow[1]->setVisible(!morning);
        LblHDebut->show();
    } else {
        PctBelow[0]->hide();
        PctBelow[1]->hide();
        Titre->setFocus();
    }
}

// The caption is read before showStep changes it, so one click in step 1 only moves on and never
// saves.
void frmWizard::cmdNext_Click()
{
    const QString caption = cmdNext->text();
    cmdBack->setEnabled(true);
    LblHDebut->hide();
    if (caption == kToClasses) {
        showStep(2);
    } else if (caption == kSave && checksPass()) {
        SaveSchedule();
    }
}

void frmWizard::cmdBack_Click() { showStep(1); }

void frmWizard::cmdCancel_Click() { reject(); }

void frmWizard::CmdHelp_Click()
{
    if (cmdNext->text() == kToClasses)
        HelpContextual(kHelpWizardClasses);
    else if (cmdNext->text() == kSave)
        HelpContextual(kHelpWizardSave);
}

// Runs the checks in order and stops at the first failure, after telling the user: the name is
// blank, too long or contains a pipe, the grid is empty, or a lesson has no class.
bool frmWizard::checksPass()
{
    if (Titre->text().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("You must give this schedule a name before saving !"), forms::vbExclamation,
                      QStringLiteral("This schedule has no name !"), this);
        Titre->setFocus();
        return false;
    }
    if (!CheckMaxLength(Titre, kNameLength, QString(), QStringLiteral(" schedule name")))
        return false;
    if (!CheckPipeChar(Titre, QStringLiteral("a schedule name !")))
        return false;
    if (grid_->lessons().empty()) {
        forms::MsgBox(QStringLiteral("This schedule is empty, fill it before saving !"), forms::vbExclamation,
                      QStringLiteral("Empty schedule !"), this);
        return false;
    }
    for (const auto& [index, lesson] : grid_->lessons()) {
        if (lesson.caption.trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("A class must be affected to each lesson.\n"
                                         "Affect these empty lessons a class before saving !"),
                          forms::vbExclamation, QStringLiteral("Empty lessons !"), this);
            return false;
        }
    }
    const QString name = Titre->text();
    // The database lookup runs only for a new schedule or a real rename. Re-saving "Week" as "
    // week " skips it and does not clash with itself.
    if (main_.grid().newSchedule() || nameKey(name) != nameKey(main_.DBComboSched->box()->currentText())) {
        bool taken = false;
        try {
            db::Database database = openTeacherDatabase();
            taken = scheduleNameTaken(database, name);
        } catch (const db::Error& e) {
            reportDatabaseError(QStringLiteral("The names of the schedules could not be read, so nothing was saved."),
                                e, this);
            return false;
        }
        if (taken) {
            forms::MsgBox(QStringLiteral("A schedule titled ") + name + QStringLiteral(" already exists.\n")
                              + QStringLiteral("You must choose another name."),
                          forms::vbExclamation, QStringLiteral("Name already used !"), this);
            Titre->setFocus();
            Titre->selectAll();
            return false;
        }
    }
    return true;
}

// Writes the wizard's lessons in the grid map's order, either as a new schedule or over the
// schedule id the main window holds.
void frmWizard::SaveSchedule()
{
    ScheduleSave save;
    save.newSchedule = main_.grid().newSchedule();
    save.name = Titre->text();
    save.schedule = main_.grid().schedule();
    for (const auto& [index, lesson] : grid_->lessons())
        save.lessons.push_back(lesson);
    try {
        db::Database database = openTeacherDatabase();
        saveSchedule(database, save);
    } catch (const db::Error& e) {
        reportDatabaseError(
            QStringLiteral("The schedule \"%1\" could not be saved; it is left as it was.").arg(save.name), e, this);
        // On a failed save the wizard stays open with its work intact.
        return;
    }
    try {
        // A failed refresh is reported, but the saved schedule is still selected and the wizard
        // still closes.
        main_.DatPrimaryRs->refresh();
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The list of schedules could not be read."), e, this);
    }
    // The empty value is set first, so the name is assigned after a change rather than onto the
    // value already bound.
    main_.DBComboSched->setBoundValue(db::Value());
    main_.DBComboSched->setBoundValue(save.name);
    accept();
}

// accept, reject and closing the window all end here, so the main window is always given back its
// timer and birthday check.
void frmWizard::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmWizard::Form_Unload()
{
    // The flag makes a second done call do nothing.
    if (unloaded_)
        return;
    unloaded_ = true;
    cancelPlacement();
    main_.grid().setNewSchedule(false);
    FondImage->setPicture(QPixmap());
    AMPM[1]->setPicture(QPixmap());
    ImgBelow[1]->setPicture(QPixmap());
    main_.Timer0->setEnabled(true);
    CheckBirthdays(main_);
}

void frmWizard::HeureOption_Click(int index)
{
    const bool morning = index == 0;
    picks_->setMorning(morning);
    // Moves the start-time label for the chosen half of the day and swaps which bar is visible.
    setTwipsGeometry(LblHDebut, leftTwips(LblHDebut), morning ? 650 : 430, widthTwips(LblHDebut),
                     heightTwips(LblHDebut));
    PctBelow[0]->setVisible(morning);
    PctBelow[1]->setVisible(!morning);
}

void frmWizard::HScroll1_Change()
{
    picks_->setSteps(HScroll1->value());
    Progress->setSteps(picks_->steps());
}

// picks_ turns position x on the bar into a filled width in twips. The clip widget is set to that
// width, keeping its height, and the bar's hour text is updated.
void frmWizard::ShowPickedHour(int bar, double x)
{
    const int w = picks_->pick(bar, x);
    setTwipsGeometry(PctAbove[bar], 0, 0, w, heightTwips(PctAbove[bar]));
    LblHour[bar]->setText(picks_->hourText(bar));
}

void installScheduleWizard()
{
    // The opener does nothing when there is no main window. Otherwise it runs a stack-held wizard
    // modally and returns once the wizard closes.
    Program::instance().scheduleWizardOpener = [] {
        EmploiForm* main = Program::instance().emploiForm();
        if (!main)
            return;
        frmWizard wizard(*main);
        wizard.Form_Load();
        wizard.setWindowState(Qt::WindowFullScreen);
        wizard.exec();
    };
}

} // namespace teachers::wizard
