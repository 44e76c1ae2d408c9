/*
 * A modal two-step wizard run over the class window. Step 1 builds a pupil list in a grid, and
 * step 2 seats pupil buttons on crosses of a classroom plan. Both steps' widgets are built in the
 * constructor, and showStep only switches which ones are visible. Pupil buttons live in BtnEleve
 * by index, where index 0 is a hidden template that every loop skips, and crosses live in BtnTable
 * under indexes 1 to 81. ListTables is a stack of buttons waiting for a seat: clicking a seated
 * pupil parks it and pushes it, and clicking a cross seats the last one pushed. Finish turns all
 * of this into ClassChanges for saveClass, then makes the class window reload and reselect the
 * class.
 */
#include "teachers/classroom/frm_assist.h"

#include "teachers/classroom/class_save.h"
#include "teachers/classroom/class_session.h"
#include "teachers/classroom/frm_classe.h"
#include "teachers/classroom/plan_pictures.h"
#include "teachers/classroom/pupil_card.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/bound_combo.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "teachers/core/help.h"
#include "teachers/core/pictures.h"
#include "teachers/core/program.h"
#include "teachers/core/text_checks.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/schedule_loader.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/controls.h"
#include "teachers/windows/frm_birthday.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>

namespace teachers::classroom {

namespace {

// Geometry is given in twips, and the height defaults to 285, the height of a one-line caption.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = 285)
{
    auto* l = new QLabel(text, parent);
    setTwipsGeometry(l, left, top, width, height);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    setTwipsGeometry(b, left, top, width, height);
    return b;
}

// The birthday window's icon is used when that window exists and has one. Otherwise the stored
// birthday picture is used.
QIcon birthdayWindowIcon()
{
    if (const FrmBirthday* window = Program::instance().birthdayForm(); window && !window->windowIcon().isNull())
        return window->windowIcon();
    return QIcon(teachers::pictures::birthdayIcon());
}

} // namespace

frmAssist::frmAssist(frmClasse* classe) : QDialog(classe), classe_(classe)
{
    setObjectName(QStringLiteral("frmAssist"));
    setWindowTitle(QStringLiteral("Welcome to the classroom builder wizard"));
    setModal(true);
    // The dialog size is fixed at 9480 by 6420 twips, converted to pixels.
    setFixedSize(forms::twipsToPixels(9480), forms::twipsToPixels(6420));

    buildStep1();
    buildStep2();
    buildButtons();

    // Loading
    TxtClasse->setText(classe_->DBComboClasse->box()->currentText());
    VScroll1Tag = QStringLiteral("75");
    setWindowIcon(birthdayWindowIcon());
    helpContext_ = kHelpClassroomWizard1;
    // The class counts as new when the class window has no pupil button. For such a class, Modify
    // and Delete start disabled.
    NewClass = classe_->BtnEleveUBound() == 0;
    if (NewClass) {
        CmdSuppr->setEnabled(false);
        CmdModif->setEnabled(false);
    }
    loadPupils();
    // Crosses are created before copySeats, so the pupil buttons, created and raised later, sit
    // above them.
    placeCrosses();
    if (!NewClass) {
        setHighlight(true);
        copySeats();
    }
    rewriteCounters();
    showStep(1);
    setMousePointer(0);
}

// The destructor resets the pointer that cmdNext_Click changes before a save, whether or not the
// save finished.
frmAssist::~frmAssist() { setMousePointer(0); }

void frmAssist::buildStep1()
{
    classCaption_ = label(this, QStringLiteral("Class name :"), 240, 150, 1300);
    TxtClasse = new QLineEdit(this);
    TxtClasse->setObjectName(QStringLiteral("TxtClasse"));
    setTwipsGeometry(TxtClasse, 1560, 120, 3000, 315);

    LblStep2 = label(
        this, QStringLiteral("Step 1: fill in the pupil's information card and click the \"Add to list\" button"), 240,
        540, 9000);
    LblStep2->setObjectName(QStringLiteral("LblStep2"));

    FrameEleve = new QGroupBox(QStringLiteral("Pupil's information card"), this);
    FrameEleve->setObjectName(QStringLiteral("FrameEleve"));
    setTwipsGeometry(FrameEleve, 120, 900, 3720, 2700);
    OptionSex[0] = new QRadioButton(QStringLiteral("Male:"), FrameEleve);
    OptionSex[1] = new QRadioButton(QStringLiteral("Female:"), FrameEleve);
    setTwipsGeometry(OptionSex[0], 240, 360, 1400, 285);
    setTwipsGeometry(OptionSex[1], 1800, 360, 1400, 285);
    OptionSex[0]->setChecked(true);
    // Each caption sits to the left of its edit, 30 twips lower and 160 twips narrower than the
    // gap. Every edit reports its events to the dialog through the event filter.
    const auto box = [this](const QString& name, const QString& caption, int top, int left, int width) {
        label(FrameEleve, caption, 120, top + 30, left - 160);
        auto* edit = new QLineEdit(FrameEleve);
        edit->setObjectName(name);
        setTwipsGeometry(edit, left, top, width, 315);
        edit->installEventFilter(this);
        return edit;
    };
    TxtNom = box(QStringLiteral("TxtNom"), QStringLiteral("Last :"), 810, 1080, 2500);
    TxtPrenom = box(QStringLiteral("TxtPrénom"), QStringLiteral("First :"), 1260, 1080, 2500);
    TxtBirth = box(QStringLiteral("TxtBirth"), QStringLiteral("Birth date:"), 1710, 1080, 1200);
    label(FrameEleve, QStringLiteral("mmddyyyy"), 2400, 1740, 1200);
    TxtEmail = box(QStringLiteral("TxtEmail"), QStringLiteral("Email:"), 2160, 1080, 2500);

    CmdAdd = button(this, QStringLiteral("CmdAdd"), QStringLiteral("&Add to list"), 120, 3720, 3720, 375);
    CmdModif = button(this, QStringLiteral("CmdModif"), QStringLiteral("&Modify a pupil from the list"), 120, 4170,
                      3720, 375);
    CmdSuppr = button(this, QStringLiteral("CmdSuppr"), QStringLiteral("&Delete a pupil from the list"), 120, 4620,
                      3720, 375);
    connect(CmdAdd, &QPushButton::clicked, this, &frmAssist::CmdAdd_Click);
    connect(CmdModif, &QPushButton::clicked, this, &frmAssist::CmdModif_Click);
    connect(CmdSuppr, &QPushButton::clicked, this, &frmAssist::CmdSuppr_Click);

    // The five columns are in the same order as loadPupils' SELECT. changes() reads columns 0 to 3
    // by position.
    MSFlexGrid1 = new QTableWidget(0, 5, this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("Last name"), QStringLiteral("First name"),
                                            QStringLiteral("Birth date"), QStringLiteral("Email"),
                                            QStringLiteral("Sex")});
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->verticalHeader()->hide();
    fitGridColumns();
    setTwipsGeometry(MSFlexGrid1, 3960, 900, 5400, 3720);

    LblTot = label(this, QStringLiteral("Size :"), 3960, 4740, 700);
    LblTotal = label(this, QString(), 4680, 4740, 2000);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    // Only indexes 5 and 6 of Image1 are created here.
    for (int i : {5, 6}) {
        Image1[i] = new Picture(this);
        Image1[i]->setPicture(teachers::pictures::appIcon().pixmap(32));
        setTwipsGeometry(Image1[i], i == 5 ? 7800 : 8520, 4680, 480, 480);
    }
}

void frmAssist::buildStep2()
{
    PctTables = new QWidget(this);
    PctTables->setObjectName(QStringLiteral("PctTables"));
    setTwipsGeometry(PctTables, 120, 120, 9230, 4640);
    auto* floor = new Picture(PctTables);
    // The floor picture ignores the mouse, so clicks on the plan reach the buttons above it.
    floor->setPicture(pictures::woodTexture());
    floor->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTwipsGeometry(floor, 0, 0, 9230, 4640);

    FrameCmd = new QFrame(this);
    FrameCmd->setObjectName(QStringLiteral("FrameCmd"));
    FrameCmd->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setTwipsGeometry(FrameCmd, 120, 4780, 9230, 1080);

    Command1 = button(FrameCmd, QStringLiteral("Command1"), QStringLiteral("Your desk"), 3920, 185, 1480, 615);
    connect(Command1, &QPushButton::clicked, this, &frmAssist::Command1_Click);
    build(FrameCmd, {1200, 60, 1310, 810}, {3740, 240, 1830, 495}, {4395, 75, 525, 790});
    Command1->raise(); // over the scroll bars, as the class window's desk
    LblStep3 = label(FrameCmd, QStringLiteral("Step 2:  Place your pupils in the classroom by clicking on crosses"),
                     5640, 60, 2460, 450);
    LblStep3->setWordWrap(true);
    LblStep3->setFont(sansSerifFont(7.5, false));
    LblUnplaced = label(FrameCmd, QString(), 5640, 540, 2460, 480);
    LblUnplaced->setObjectName(QStringLiteral("LblUnplaced"));

    // Index 0 holds this hidden template, and every loop over BtnEleve skips index 0.
    auto* bin = new PlanButton(PctTables); // the template of the pupil buttons
    bin->hide();
    BtnEleve[0] = bin;
}

void frmAssist::buildButtons()
{
    cmdBack = button(this, QStringLiteral("cmdBack"), QStringLiteral("< &Back"), 4560, 5940, 1100, 375);
    cmdNext = button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next >"), 5760, 5940, 1100, 375);
    CmdCancel = button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"), 6960, 5940, 1100, 375);
    CmdHelp = button(this, QStringLiteral("CmdHelp"), QStringLiteral("&Help"), 8160, 5940, 1100, 375);
    cmdNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdNext->setAutoDefault(false);
    cmdBack->setAutoDefault(false);
    connect(cmdBack, &QPushButton::clicked, this, &frmAssist::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmAssist::cmdNext_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmAssist::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmAssist::CmdHelp_Click);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { HelpContextual(helpContext_); });
}

void frmAssist::loadPupils()
{
    const QString id = classe_->session()->DBComboClasseTag();
    // With no class id the grid stays empty.
    if (id.isEmpty())
        return;
    try {
        db::Database database = openTeacherDatabase();
        db::Recordset rows
            = database.openRecordset(QStringLiteral("SELECT [Last name], [First name], [Birth date], Email, Sex FROM "
                                                    "Pupils WHERE IDClass = ? ORDER BY TTT"),
                                     db::RecordsetType::Snapshot, {id.toLongLong()});
        for (; !rows.eof(); rows.moveNext()) {
            QStringList cells;
            // NULL cells become empty text. Cells are read by position, so the column order of the
            // SELECT must match the grid.
            for (int c = 0; c < 5; ++c)
                cells << (rows.value(c).isNull() ? QString() : rows.value(c).toString());
            appendRow(cells);
        }
    } catch (const db::Error& e) {
        // On an error the grid keeps the rows read before it.
        reportDatabaseError(QStringLiteral("The pupils of the class could not be read."), e, this);
    }
    // No row is current, so Modify and Delete start without a selection.
    MSFlexGrid1->setCurrentCell(-1, -1);
}

void frmAssist::placeCrosses()
{
    const QPixmap cross = pictures::tableCross();
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) {
            // There are 9 rows of 9 crosses, with index = (i-1)*9 + j, so row 2, column 3 gives
            // index 12. Left steps 1020 twips per column. Top falls by 510 twips per row from
            // 4075, so row 1 is the lowest.
            const int index = (i - 1) * 9 + j;
            auto* b = new PlanButton(PctTables);
            b->setObjectName(QStringLiteral("BtnTable"));
            b->setBackColor(kCrossColor);
            b->setIcon(QIcon(cross));
            b->setIconSize(QSize(forms::twipsToPixels(kSeatWidth) - 4, forms::twipsToPixels(kSeatHeight) - 4));
            b->place((j - 1) * 1020, 4075 - (i - 1) * 510);
            // The index is captured by value, so each cross reports its own number.
            connect(b, &QPushButton::clicked, this, [this, index] { BtnTable_Click(index); });
            BtnTable[index] = b;
        }
}

PlanButton* frmAssist::newPupilButton(int index)
{
    auto* b = new PlanButton(PctTables);
    b->setObjectName(QStringLiteral("BtnEleve"));
    // This registers the button under the index and replaces any earlier entry at that index in
    // the map.
    BtnEleve[index] = b;
    connect(b, &QPushButton::clicked, this, [this, index] { BtnEleve_Click(index); });
    return b;
}

void frmAssist::copySeats()
{
    for (const auto& [index, shown] : classe_->BtnEleve) {
        if (index == 0)
            continue;
        // Each class-window button except the template is copied. Its shown position, offset by
        // -10 and +30, is turned into the rest place by the class window. The tag is carried over
        // so stored pupils keep their IDPupil.
        const QPointF place = classe_->restPlace(shown->Left() - 10, shown->Top() + 30);
        PlanButton* b = newPupilButton(index);
        b->setToolTip(shown->toolTip());
        b->setText(shown->text());
        b->setBackColor(shown->BackColor());
        b->Tag = shown->Tag;
        seat(b, place.x(), place.y());
    }
}

// The lookup is by tooltip, which holds the display name. A result of 0 means no match, because 0
// is only the template's index.
int frmAssist::buttonOf(const QString& name) const
{
    for (const auto& [index, b] : BtnEleve)
        if (index > 0 && b->toolTip() == name)
            return index;
    return 0;
}

void frmAssist::park(PlanButton* b)
{
    // A parked button moves onto the command frame at 8200, 520 and is disabled, so it cannot be
    // queued twice while it waits.
    b->setParent(FrameCmd);
    b->place(8200, 520);
    b->setEnabled(false);
    b->raise();
    b->show();
}

void frmAssist::seat(PlanButton* b, double left, double top)
{
    // The button is re-parented only when it comes back from the command frame, and it is enabled
    // again.
    if (b->parentWidget() != PctTables)
        b->setParent(PctTables);
    b->place(left, top);
    b->setEnabled(true);
    b->raise();
    b->show();
}

void frmAssist::showStep(int step)
{
    const bool first = step == 1;
    for (QWidget* w :
         std::initializer_list<QWidget*>{classCaption_, TxtClasse, FrameEleve, LblStep2, Image1[5], Image1[6], LblTot,
                                         LblTotal, MSFlexGrid1, CmdSuppr, CmdModif, CmdAdd})
        w->setVisible(first);
    PctTables->setVisible(!first);
    FrameCmd->setVisible(!first);
    // Back is enabled only on step 2. cmdNext_Click and CmdHelp_Click use that state to tell which
    // step is shown.
    cmdBack->setEnabled(!first);
    cmdNext->setText(first ? QStringLiteral("&Next >") : QStringLiteral("&Finish"));
}

void frmAssist::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The total is refreshed each time the dialog is shown.
    LblTotal->setText(QString::number(MSFlexGrid1->rowCount()) + QStringLiteral(" pupils"));
    OptionSex[0]->setFocus();
}

void frmAssist::cmdNext_Click()
{
    // On step 2 the checks run in order: an empty class, an empty name, then unplaced pupils, and
    // the first failure stops the save. For example, 3 waiting buttons give "You still have 3
    // pupil(s) left to place".
    if (cmdBack->isEnabled()) {
        if (BtnEleveUBound() == 0) {
            forms::MsgBox(QStringLiteral("Fill your classroom before saving"), forms::vbExclamation,
                          QStringLiteral("Empty classroom"), this);
            return;
        }
        if (TxtClasse->text().isEmpty()) {
            forms::MsgBox(QStringLiteral("Click the back button and give this classroom a name before saving"),
                          forms::vbExclamation, QStringLiteral("This class has no name !"), this);
            return;
        }
        if (!ListTables.empty()) {
            forms::MsgBox(QStringLiteral("You still have ") + QString::number(ListTables.size())
                              + QStringLiteral(" pupil(s) left to place before saving !"),
                          forms::vbExclamation, QStringLiteral("Unplaced pupil(s) remaining"), this);
            return;
        }
        setMousePointer(11);
        Enregistre();
        return;
    }
    setWindowIcon(cmdNext->icon());
    helpContext_ = kHelpClassroomWizard2;
    // The name must be at most 40 characters and hold no pipe character, otherwise the wizard
    // stays on step 1.
    if (!CheckMaxLength(TxtClasse, 40, QString(), QStringLiteral(" class name"))
        || !CheckPipeChar(TxtClasse, QStringLiteral("a class name !")))
        return;
    showStep(2);
}

void frmAssist::cmdBack_Click()
{
    setWindowIcon(birthdayWindowIcon());
    helpContext_ = kHelpClassroomWizard1;
    cmdNext->setEnabled(true);
    showStep(1);
}

void frmAssist::CmdCancel_Click() { reject(); }

void frmAssist::CmdHelp_Click()
{
    HelpContextual(cmdBack->isEnabled() ? kHelpClassroomWizard2 : kHelpClassroomWizard1);
}

void frmAssist::Command1_Click() { backToRest(); }

void frmAssist::BtnEleve_Click(int index)
{
    const auto it = BtnEleve.find(index);
    // An unknown index or the template does nothing.
    if (it == BtnEleve.end() || index == 0)
        return;
    PlanButton* b = it->second;
    // A stored pupil that is touched is recorded once as modified, even when it is only re-seated.
    if (storedPupilId(b->Tag) && !ListModif.contains(b->Tag))
        ListModif << b->Tag;
    // Only a button that is seated on the plan is queued.
    if (b->parentWidget() == PctTables) {
        ListTables.emplace_back(b->Tag, index);
        park(b);
        rewriteCounters();
    }
}

void frmAssist::BtnTable_Click(int index)
{
    if (ListTables.empty())
        return;
    const auto cross = BtnTable.find(index);
    // The cross takes the most recently queued pupil.
    const auto pupil = BtnEleve.find(ListTables.back().second);
    if (cross == BtnTable.end())
        return;
    if (pupil != BtnEleve.end())
        seat(pupil->second, cross->second->Left(), cross->second->Top());
    // The entry is popped even when its button is gone, so a stale entry cannot block the queue.
    ListTables.pop_back();
    rewriteCounters();
}

void frmAssist::rewriteCounters()
{
    LblTotal->setText(QString::number(MSFlexGrid1->rowCount()) + QStringLiteral(" pupils"));
    LblUnplaced->setText(QStringLiteral("  You have ") + QString::number(ListTables.size())
                         + QStringLiteral(" pupil(s)\n   left to place"));
}

ClassChanges frmAssist::changes() const
{
    ClassChanges c;
    // An empty class tag gives 0 here. A missing schedule gives -1.
    c.classId = classe_->session()->DBComboClasseTag().toLongLong();
    c.schedule = shownScheduleId().value_or(-1);
    c.oldName = classe_->DBComboClasse->box()->currentText();
    c.newName = TxtClasse->text();
    c.newClass = NewClass;
    c.deleted = ListSuppr;
    c.modified = ListModif;
    for (const auto& [index, b] : BtnEleve) {
        // In a new class, a button whose Left is 1 is left out of the save.
        if (index == 0 || (NewClass && b->Left() == 1))
            continue;
        SeatedPupil p;
        p.tag = b->Tag;
        // The plan position is turned back into the rest place that gets stored.
        const QPointF rest = restPlace(b->Left(), b->Top());
        p.left = rest.x();
        p.top = rest.y();
        p.displayName = b->toolTip();
        p.lastName = b->text();
        // The sex is read from the colour: the girl colour gives 0 and the boy colour gives 1. Any
        // other colour leaves it unset, so the save does not write it.
        if (b->BackColor() == kGirlColor)
            p.sex = 0;
        else if (b->BackColor() == kBoyColor)
            p.sex = 1;
        // The list row is matched by display name. When several rows match, the last one wins.
        for (int r = 0; r < MSFlexGrid1->rowCount(); ++r) {
            const auto cell
                = [&](int col) { return MSFlexGrid1->item(r, col) ? MSFlexGrid1->item(r, col)->text() : QString(); };
            if (displayName(cell(0), cell(1)) == p.displayName)
                p.row = ListedPupil{cell(0), cell(1), cell(2), cell(3)};
        }
        c.pupils.push_back(p);
    }
    return c;
}

void frmAssist::Enregistre()
{
    // The changes are gathered before the database is opened, so the error message can still name
    // the class.
    const ClassChanges c = changes();
    SaveOutcome outcome = SaveOutcome::Saved;
    try {
        db::Database database = openTeacherDatabase();
        outcome = saveClass(database, c);
    } catch (const db::Error& e) {
        setMousePointer(0);
        reportDatabaseError(
            QStringLiteral("The class \"%1\" could not be saved; nothing of it was written.").arg(c.newName), e, this);
        return;
    }
    if (outcome == SaveOutcome::NameTaken) {
        setMousePointer(0);
        forms::MsgBox(
            c.newName
                + QStringLiteral(" is already used for another class.\nClick the back button and change the name."),
            forms::vbExclamation, QStringLiteral("Class name already used !"), this);
        return;
    }
    // After a rename, the main window's grid is cleared and the schedule reloaded, so lesson
    // captions show the new name.
    if (outcome == SaveOutcome::Renamed)
        if (EmploiForm* main = Program::instance().emploiForm()) {
            main->grid().clear();
            LoadSchedule(*main);
        }
    try {
        // The save has already committed, so a failed refresh is reported but the dialog still
        // closes.
        classe_->DataClasse->refresh();
    } catch (const db::Error& e) {
        reportDatabaseError(QStringLiteral("The list of classes could not be read."), e, this);
    }
    // Setting a null value first makes the next assignment a real change, even when the name did
    // not change, so the combo reselects the class.
    classe_->DBComboClasse->setBoundValue(db::Value());
    classe_->DBComboClasse->setBoundValue(c.newName);
    accept();
}

} // namespace teachers::classroom
