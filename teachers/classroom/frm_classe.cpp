#include "teachers/classroom/frm_classe.h"

#include "teachers/classroom/class_window.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/twips.h"
#include "teachers/core/controls.h"
#include "teachers/core/data_lists.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/core/help.h"
#include "teachers/core/program.h"
#include "teachers/timetable/schedule_loader.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>

namespace teachers::classroom {

namespace {
frmClasse* g_current = nullptr;
}

frmClasse* frmClasse::current() { return g_current; }

frmClasse::frmClasse(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmClasse"));
    setWindowTitle(QStringLiteral(" Virtual Classroom "));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* coolBar = new QToolBar(QStringLiteral("CoolBar1"), this);
    coolBar->setMovable(false);
    coolBar->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, coolBar);
    coolBar->addWidget(new QLabel(QStringLiteral(" Class "), coolBar));
    DataClasse = new forms::DataControl(this);
    DBComboClasse = addRowList(coolBar, QStringLiteral("DBComboClasse"), 16, DataClasse, QStringLiteral("ClassName"));
    connect(DBComboClasse, &forms::BoundCombo::chosenChanged, this, &frmClasse::DBComboClasse_Change);

    MenuClasse = menuBar()->addMenu(QStringLiteral("&Class"));
    Menu = MenuClasse->addAction(QStringLiteral("&Exit"), this, &QWidget::close);
    MenuAide = menuBar()->addMenu(QStringLiteral("&Help"));
    MenuHelpContextual =
        MenuAide->addAction(QStringLiteral("&Contextual help"), this, [] { HelpContextual(kHelpClassWindow); });
    MenuHelpOn = MenuAide->addAction(QStringLiteral("&Search for help on..."), this, [] { HelpSearch(); });
    MenuHelpContents = MenuAide->addAction(QStringLiteral("&Table of contents"), this, [] { HelpContents(); });

    auto* client = new QWidget(this);
    setCentralWidget(client);
    Frame1 = new QFrame(client);
    Frame1->setFrameStyle(QFrame::NoFrame);
    setTwipsGeometry(Frame1, 90, 60, 9285, 5720);

    PctTables = new QWidget(Frame1);
    PctTables->setObjectName(QStringLiteral("PctTables"));
    PctTables->setAutoFillBackground(true);
    QPalette wood = PctTables->palette();
    wood.setColor(QPalette::Window, QColor(232, 208, 164));
    PctTables->setPalette(wood);
    setTwipsGeometry(PctTables, 30, 0, 9250, 4610);

    PctLoupe = new QWidget(Frame1);
    PctLoupe->setObjectName(QStringLiteral("PctLoupe"));
    PctLoupe->setFocusPolicy(Qt::StrongFocus);
    PctLoupe->setAutoFillBackground(true);
    QPalette loupe = PctLoupe->palette();
    loupe.setColor(QPalette::Window, vbColor(0x0080C0FF));
    PctLoupe->setPalette(loupe);
    setTwipsGeometry(PctLoupe, 1200, 4770, 1310, 810);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    resize(forms::twipsToPixels(9480), forms::twipsToPixels(6210) + 60);
    g_current = this;
}

frmClasse::~frmClasse()
{
    if (g_current == this)
        g_current = nullptr;
}

void frmClasse::Form_Load(const QString& className)
{
    EmploiForm* main = Program::instance().emploiForm();
    if (main) {
        if (main->isMaximized())
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            setGeometry(main->geometry());
    }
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

void frmClasse::DBComboClasse_Change()
{
    DBComboClasseTag.clear();
    const QString name = DBComboClasse->box()->currentText();
    const std::optional<qint64> schedule = shownScheduleId();
    if (name.isEmpty() || !schedule)
        return;
    try {
        db::Database database = openTeacherDatabase();
        const db::Value id = database.scalar(QStringLiteral("SELECT IDClass FROM Classes WHERE IDsched = ? AND ClassName = ?"),
                                             {*schedule, name});
        if (!id.isNull())
            DBComboClasseTag = QString::number(id.toInt64());
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The class \"%1\" could not be read.").arg(name), e, this);
    }
}

void frmClasse::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const QWidget* area = centralWidget();
    Frame1->move(std::max(0, (area->width() - Frame1->width()) / 2), std::max(0, (area->height() - Frame1->height()) / 2));
}

void frmClasse::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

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
    main->DBCombo2->setBoundValue(db::Value());
    main->Timer0->setEnabled(true);
    CheckBirthdays(*main);
    main->show();
    main->Picture1->setFocus();
}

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
