/*
 * Builds and runs the class window. The constructor lays out the cool bar with the class and pupil
 * lists, the seating plan with the desk, scroll bars and exam list, and then the menus. Choosing a
 * class deletes the pupil buttons and reloads through LoadClass. Choosing a pupil or an exam, or a
 * class that needs the wizard, sets Timer1's tag and arms the one-shot timer, whose handler opens
 * the matching window after the current event. Opening copies the main window's size and state,
 * and closing hands them back and shows the main window again.
 */
#include "teachers/classroom/frm_classe.h"

#include "teachers/classroom/class_session.h"
#include "teachers/classroom/class_window.h"
#include "teachers/classroom/frm_assist.h"
#include "teachers/classroom/plan_pictures.h"

#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "teachers/core/help.h"
#include "teachers/core/program.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/schedule_loader.h"
#include "teachers/windows/controls.h"
#include "teachers/windows/data_lists.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QToolBar>

namespace teachers::classroom {

namespace {

// Returned by current(). It is set at the end of the constructor and cleared by the destructor
// only when it still points at that window, so destroying an older window never clears a newer
// one.
frmClasse* g_current = nullptr;

// Calls back on a right-button press on the watched widget.
class RightPress : public QObject {
public:
    // Parented to the watched widget, so the filter is destroyed together with it.
    RightPress(QWidget* watched, std::function<void()> act) : QObject(watched), act_(std::move(act))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A right press is consumed, so the widget never also handles it as an ordinary press;
        // every other event passes through untouched.
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            act_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> act_;
};

// Adds a plain text label to the bar, with small side margins, ahead of the control it names.
QLabel* bandCaption(QToolBar* bar, const QString& text)
{
    auto* label = new QLabel(text, bar);
    label->setContentsMargins(6, 0, 4, 0);
    bar->addWidget(label);
    return label;
}

} // namespace

frmClasse* frmClasse::current() { return g_current; }

// With WA_DeleteOnClose the window frees itself once closed, and that is when the destructor
// clears g_current.
frmClasse::frmClasse(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmClasse"));
    setWindowTitle(QStringLiteral(" Virtual Classroom "));
    setAttribute(Qt::WA_DeleteOnClose);
    session_ = new ClassSession(this);

    DataClasse = new forms::DataControl(this);
    DataExamen = new forms::DataControl(this);
    DataEliste = new forms::DataControl(this);

    CoolBar1 = new QToolBar(QStringLiteral("CoolBar1"), this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setMovable(false);
    CoolBar1->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, CoolBar1);
    bandCaption(CoolBar1, QStringLiteral("Class"));
    DBComboClasse = addRowList(CoolBar1, QStringLiteral("DBComboClasse"), 16, DataClasse, QStringLiteral("ClassName"));
    CoolBar1->addSeparator();
    CmdPupils = new QPushButton(QStringLiteral("0 pupils"), CoolBar1);
    CmdPupils->setObjectName(QStringLiteral("CmdPupils"));
    CmdPupils->setFocusPolicy(Qt::NoFocus);
    CoolBar1->addWidget(CmdPupils);
    CoolBar1->addSeparator();
    bandCaption(CoolBar1, QStringLiteral("Pupil's grades"));
    DBComboEliste = addRowList(CoolBar1, QStringLiteral("DBComboEliste"), 22, DataEliste, QStringLiteral("TTT"));

    buildPlan();
    buildMenus();

    // A 1 ms single shot makes Timer1_Timer run after the event that armed it has finished;
    // Timer1->Tag chooses what it opens.
    Timer1 = new Timer(this);
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmClasse::Timer1_Timer);

    connect(DBComboClasse, &forms::BoundCombo::chosenChanged, this, &frmClasse::DBComboClasse_Change);
    connect(DBComboEliste, &forms::BoundCombo::chosenChanged, this, &frmClasse::DBComboEliste_Change);
    connect(DBComboExam, &forms::BoundCombo::chosenChanged, this, &frmClasse::DBComboExam_Change);

    // Escape goes through close(), so closeEvent and Form_Unload run just as they do for the Exit
    // menu.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    resize(forms::twipsToPixels(9480), forms::twipsToPixels(6210) + 60);
    // Registered only after everything is built, so current() never returns a half-made window.
    g_current = this;
}

frmClasse::~frmClasse()
{
    if (g_current == this)
        g_current = nullptr;
}

void frmClasse::buildPlan()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    Frame1 = new QFrame(client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::NoFrame);
    setTwipsGeometry(Frame1, 90, 60, 9285, 5720);

    PctTables = new QWidget(Frame1);
    PctTables->setObjectName(QStringLiteral("PctTables"));
    setTwipsGeometry(PctTables, 30, 0, 9250, 4610);
    Image1 = new Picture(PctTables);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPicture(pictures::woodTexture());
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTwipsGeometry(Image1, 0, 0, 9250, 4610);

    // Index 0 is a hidden template: removePupilButtons keeps it, and addPupilButton numbers new
    // buttons above the highest index in use.
    auto* bin = new PlanButton(PctTables); // the template of the pupil buttons
    bin->setObjectName(QStringLiteral("BtnEleve"));
    bin->place(0, 510);
    bin->hide();
    BtnEleve[0] = bin;

    CmdBureau = new QPushButton(QStringLiteral("My desk"), Frame1);
    CmdBureau->setObjectName(QStringLiteral("CmdBureau"));
    CmdBureau->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(vbColor(0x0080C0FF).name()));
    setTwipsGeometry(CmdBureau, 3920, 4895, 1480, 615);
    connect(CmdBureau, &QPushButton::clicked, this, &frmClasse::CmdBureau_Click);
    new RightPress(CmdBureau, [this] { CmdBureau_MouseDown(); });

    build(Frame1, {1200, 4770, 1310, 810}, {3740, 4950, 1830, 495}, {4395, 4710, 525, 790});
    // The desk lies over the crossing scroll bars: their arrows show around it.
    CmdBureau->raise();

    auto* box = new Shape(Frame1);
    box->setBorderColor(QColor(128, 80, 40));
    setTwipsGeometry(box, 5820, 4740, 2775, 750);
    Label1 = new QLabel(QStringLiteral("Exams results"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    setTwipsGeometry(Label1, 5910, 4780, 2595, 240);
    auto* exams = new QComboBox(Frame1);
    exams->setObjectName(QStringLiteral("DBComboExam"));
    setTwipsGeometry(exams, 5910, 5025, 2595, 315);
    DBComboExam = new forms::BoundCombo(exams, this);
    DBComboExam->setRowSource(DataExamen, QStringLiteral("ExamName"));

    ImgTelec = pictures::handheldFrame();
}

void frmClasse::buildMenus()
{
    MenuClasse = menuBar()->addMenu(QStringLiteral("&Class"));
    MenuModifier = MenuClasse->addAction(QStringLiteral("&Modify"), this, &frmClasse::MenuModifier_Click);
    MenuSuppr = MenuClasse->addAction(QStringLiteral("&Delete"), this, &frmClasse::MenuSuppr_Click);
    Menu = MenuClasse->addAction(QStringLiteral("&Exit"), this, &QWidget::close);
    connect(MenuClasse, &QMenu::aboutToShow, this, &frmClasse::MenuClasse_Click);

    MenuExam = menuBar()->addMenu(QStringLiteral("&Exam Results"));
    MenuAddNew = MenuExam->addAction(QStringLiteral("&Add New"), this, &frmClasse::MenuAddNew_Click);
    connect(MenuExam, &QMenu::aboutToShow, this, &frmClasse::MenuExam_Click);

    MenuAide = menuBar()->addMenu(QStringLiteral("&Help"));
    MenuHelpContextual
        = MenuAide->addAction(QStringLiteral("&Contextual help"), this, [] { HelpContextual(kHelpClassWindow); });
    MenuHelpOn = MenuAide->addAction(QStringLiteral("&Search for help on..."), this, [] { HelpSearch(); });
    MenuHelpContents = MenuAide->addAction(QStringLiteral("&Table of contents"), this, [] { HelpContents(); });

    MenuProf = new QMenu(QStringLiteral("Prof"), this);
    MenuAddNote = MenuProf->addAction(QStringLiteral("&Add a new exam results"), this, &frmClasse::MenuAddNew_Click);
    MenuEmailAll
        = MenuProf->addAction(QStringLiteral("&Send an email to all pupils"), this, &frmClasse::MenuEmailAll_Click);
    connect(MenuProf, &QMenu::aboutToShow, this, &frmClasse::MenuProf_Click);

    MenuEleves = new QMenu(QStringLiteral("Eleves"), this);
    MenuEmail = MenuEleves->addAction(QStringLiteral("&Send an E-mail"), this, &frmClasse::MenuEmail_Click);
}

// The index is captured by value in both lambdas, so each signal reports the map key under which
// the button was stored.
PlanButton* frmClasse::addPupilButton(int index)
{
    if (index <= 0)
        index = BtnEleveUBound() + 1;
    auto* b = new PlanButton(PctTables);
    b->setObjectName(QStringLiteral("BtnEleve"));
    BtnEleve[index] = b;
    connect(b, &QPushButton::clicked, this, [this, index] { BtnEleve_Click(index); });
    connect(b, &PlanButton::rightPressed, this, [this, index] { BtnEleve_MouseDown(index); });
    return b;
}

// Deletes every pupil button except template 0; erase returns the next iterator, so the loop never
// steps past an erased entry.
void frmClasse::removePupilButtons()
{
    for (auto it = BtnEleve.begin(); it != BtnEleve.end();) {
        if (it->first == 0) {
            ++it;
            continue;
        }
        // deleteLater defers the deletion to the event loop, and hide takes the button off the
        // plan at once.
        it->second->deleteLater();
        it->second->hide();
        it = BtnEleve.erase(it);
    }
}

// Takes over the main window's maximized state or geometry so that this window appears in its
// place. A failed read of the classes is reported, and the window still opens with whatever the
// list holds. When no schedule is shown, -1 is bound as the schedule id.
void frmClasse::Form_Load(const QString& className)
{
    EmploiForm* main = Program::instance().emploiForm();
    if (main) {
        if (main->isMaximized())
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            setGeometry(main->geometry());
    }
    VScroll1Tag = QStringLiteral("4710");
    const std::optional<qint64> schedule = shownScheduleId();
    try {
        showTeacherRows(*DataClasse, QStringLiteral("SELECT * FROM Classes WHERE IDsched = ? ORDER BY ClassName"),
                        {schedule.value_or(-1)});
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The classes of the schedule could not be read."), e, this);
    }
    DBComboClasse->setBoundValue(className);
    setMousePointer(0);
}

// Clears the old class's buttons and count first, so they never linger. An empty choice shows the
// classless view and still runs LoadClass, and the zoom and both scroll bars then return to their
// rest geometry.
void frmClasse::DBComboClasse_Change()
{
    removePupilButtons();
    CmdPupils->setText(QString());
    if (DBComboClasse->box()->currentText().isEmpty())
        showClassless();
    LoadClass(*this);
    setLoupe(kRestH, kRestV);
    setTwipsGeometry(HScroll1, 3740, topTwips(HScroll1), 1830, heightTwips(HScroll1));
    setTwipsGeometry(VScroll1, leftTwips(VScroll1), 4710, widthTwips(VScroll1), 790);
}

// Empty text is ignored, so the clearing that Timer1_Timer does when no opener is installed never
// arms the timer again.
void frmClasse::DBComboEliste_Change()
{
    if (DBComboEliste->box()->currentText().isEmpty())
        return;
    Timer1->Tag = QStringLiteral("Eliste");
    Timer1->setEnabled(true);
}

void frmClasse::DBComboExam_Change()
{
    if (DBComboExam->box()->currentText().isEmpty())
        return;
    Timer1->Tag = QStringLiteral("Exams");
    Timer1->setEnabled(true);
}

// The tag is copied and cleared before anything opens, so a window that arms the timer during its
// own run starts from a fresh tag. The busy pointer (11) is shown for the whole handler and reset
// at its end.
void frmClasse::Timer1_Timer()
{
    Timer1->setEnabled(false);
    setMousePointer(11);
    const QString tag = Timer1->Tag;
    Timer1->Tag.clear();
    if (tag == QLatin1String("Load")) {
        // The wizard runs modally on the stack and is gone before this handler returns.
        frmAssist wizard(this);
        wizard.exec();
    } else if (tag == QLatin1String("Eliste")) {
        showLater(frmNoteElevesOpener);
        // With no opener installed the choice is undone, so the list does not keep showing a
        // selection that opened nothing.
        if (!frmNoteElevesOpener)
            DBComboEliste->setBoundValue(db::Value());
    } else if (tag == QLatin1String("Exams")) {
        showLater(FrmMarksOpener);
        if (!FrmMarksOpener)
            DBComboExam->setBoundValue(db::Value());
    }
    setMousePointer(0);
}

// Without an opener the busy pointer is reset first, so it is not showing while the message waits.
void frmClasse::showLater(const std::function<void(frmClasse&)>& opener)
{
    if (opener) {
        opener(*this);
        return;
    }
    setMousePointer(0);
    forms::MsgBox(QStringLiteral("Exams and grades are not available in this version of the program."),
                  forms::vbInformation, QStringLiteral("Not available"), this);
}

// An index with no button is ignored. When the exam recordset is open and has rows, the pupil is
// chosen in DBComboEliste by the button's tooltip, so opening the grades goes through
// DBComboEliste_Change and the timer.
void frmClasse::BtnEleve_Click(int index)
{
    const auto it = BtnEleve.find(index);
    if (it == BtnEleve.end())
        return;
    if (DataExamen->recordset().isOpen() && DataExamen->recordset().recordCount() > 0) {
        DBComboEliste->setBoundValue(it->second->toolTip());
        return;
    }
    forms::MsgBox(QStringLiteral("There are no grades yet available for this class and its pupils !\n"
                                 "You must add at least one new exam results"),
                  forms::vbInformation, QStringLiteral("No grades available !"), this);
}

void frmClasse::CmdBureau_Click() { backToRest(); }

void frmClasse::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const QWidget* area = centralWidget();
    // Centres Frame1 in the client area on every resize; the offsets become negative when the area
    // is smaller than the frame.
    Frame1->move((area->width() - Frame1->width()) / 2, (area->height() - Frame1->height()) / 2);
}

// The close is always accepted; Form_Unload does the handing back.
void frmClasse::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// unloaded_ makes this run once, even when close is reached more than once. Without a main window
// nothing is handed back.
void frmClasse::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    EmploiForm* main = Program::instance().emploiForm();
    if (!main)
        return;
    if (isMaximized())
        main->setWindowState(main->windowState() | Qt::WindowMaximized);
    else
        main->setGeometry(geometry());
    // Clears the main window's DBCombo2 and restarts its Timer0 before the birthday check and
    // showing it again.
    main->DBCombo2->setBoundValue(db::Value());
    main->Timer0->setEnabled(true);
    CheckBirthdays(*main);
    main->show();
    main->Picture1->setFocus();
}

// Each call creates a new window, which frees itself when closed, loads the named class into it,
// shows it and gives focus to PctLoupe.
void installClassWindow()
{
    Program::instance().classWindowOpener = [](const QString& className) {
        auto* window = new frmClasse;
        window->Form_Load(className);
        window->show();
        window->PctLoupe->setFocus();
    };
}

} // namespace teachers::classroom
