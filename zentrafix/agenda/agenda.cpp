/*
 * Shows the agenda window: a month grid of day cells, and the notes of the chosen day, which can
 * be added, removed, printed, or listed over a span of days. A single instance is tracked through
 * a guarded pointer, and open either brings it forward or creates it, inside an MDI area or as a
 * fixed-size top-level window. Year, month and selected day are held in members. DIBUJA_MES
 * redraws the grid from them and loads the selected day into day_, which holds that day's notes.
 * The list shows day_'s items. Clicking a row moves that note into the editors, where Inserta
 * stores it again and Borra saves the day as it stands.
 */
#include "zentrafix/agenda/agenda.h"

#include "zentrafix/agenda/agenda_icons.h"
#include "zentrafix/agenda/agenda_month.h"
#include "zentrafix/agenda/agenda_printout.h"
#include "zentrafix/agenda/spin_button.h"

#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/print/surface.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/spanish_names.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace zentrafix {
namespace {

// Points to the open agenda, if any; QPointer turns null when the widget is deleted, which happens
// on close through WA_DeleteOnClose, so the next open builds a new one.
QPointer<agenda> g_open;

const char* const kHeadings[7] = {"Lun.", "Mar.", "Mier.", "Juev", "Vier.", "Sab.", "Do."};

// Columns 5 and 6 (the "Sab." and "Do." headings) get blue and red text; every other column is
// black. Both the headings and the day cells use this.
QString columnColor(int column)
{
    return column == 5 ? QStringLiteral("#0000ff")
        : column == 6  ? QStringLiteral("#ff0000")
                       : QStringLiteral("#000000");
}

QToolButton* pictureButton(QWidget* parent, const QIcon& icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setToolTip(tip);
    b->setAutoRaise(false);
    b->setFixedSize(44, 42);
    return b;
}

} // namespace

// day_ is built from folder_, so folder_ must be initialised first, which means it must be
// declared before day_ in the class. An empty folder argument falls back to the program's data
// folder.
agenda::agenda(QWidget* parent, const QDate& today, const QString& folder)
    : QWidget(parent), today_(today),
      folder_(folder.isEmpty() ? forms::dataFolder(QStringLiteral("zentrafix")) : folder), day_(folder_)
{
    setWindowTitle(QStringLiteral("Agenda"));
    buildControls();

    // Opening: today's month and year, the month list on the current month, the hours.
    year_ = today_.year();
    // year_ and month_ must be set before DIBUJA_MES, which draws from them.
    month_ = today_.month();
    ANO->setText(QString::number(year_));
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(runtime::spanishMonthName(m, runtime::NameLength::Full, runtime::NameCase::Capitalized));
    // Combo1 holds months 1 to 12 at indexes 0 to 11, hence month_ - 1. The index is changed in
    // code, which does not emit activated, so Combo1_Click is not triggered here.
    Combo1->setCurrentIndex(month_ - 1);
    // This fills 24 hours times 12 five-minute steps, 288 entries from "01:00" to "24:55".
    // Form_Activate selects index 0, which is "01:00".
    for (int h = 1; h <= 24; ++h)
        for (int m = 0; m < 60; m += 5)
            Combo2->addItem(QStringLiteral("%1:%2").arg(h, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')));
    DIBUJA_MES();
    Form_Activate();
}

agenda::~agenda() = default;

void agenda::buildControls()
{
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(10);

    // Left: year and month, then the month grid.
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    auto* choice = new QHBoxLayout;
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(120);
    ANO = new QLabel(this);
    ANO->setObjectName(QStringLiteral("ANO"));
    ANO->setFrameShape(QFrame::Panel);
    ANO->setFrameShadow(QFrame::Sunken);
    ANO->setAlignment(Qt::AlignCenter);
    ANO->setFixedSize(56, 26);
    QFont yearFont = ANO->font();
    yearFont.setBold(true);
    yearFont.setPointSizeF(yearFont.pointSizeF() + 1);
    ANO->setFont(yearFont);
    ANO->setToolTip(QStringLiteral("Seleccion el año de la agenta"));
    Spin1 = new SpinButton(this);
    Spin1->setObjectName(QStringLiteral("Spin1"));
    choice->addWidget(Combo1);
    choice->addStretch();
    choice->addWidget(ANO);
    choice->addWidget(Spin1);
    left->addLayout(choice);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int c = 0; c < 7; ++c) {
        auto* h = new QLabel(QString::fromLatin1(kHeadings[c]), this);
        h->setAlignment(Qt::AlignCenter);
        h->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(columnColor(c)));
        headings[std::size_t(c)] = h;
        grid->addWidget(h, 0, c);
    }
    for (int i = 0; i < kAgendaCells; ++i) {
        auto* cell = new QLabel(this);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFixedSize(42, 30);
        cell->setFrameShape(QFrame::Panel);
        cell->setFrameShadow(QFrame::Raised);
        cell->setToolTip(QStringLiteral("Haga clic con el raton para selecionar el día"));
        // Each cell sends its events through eventFilter, which turns a left press into Cell_Click
        // with the cell's index.
        cell->installEventFilter(this);
        cells[std::size_t(i)] = cell;
        // Row 0 holds the headings, so cell i goes to row 1 + i / 7 and column i % 7. For example,
        // cell 9 lands in row 2, column 2.
        grid->addWidget(cell, 1 + i / 7, i % 7);
    }
    left->addLayout(grid);
    left->addStretch();
    root->addLayout(left);

    // Right: hour and note, the four buttons, the interval panel and the day's list.
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    auto* hourRow = new QHBoxLayout;
    hourRow->addWidget(new QLabel(QStringLiteral("Hora:"), this));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    // Combo2 is editable so any hour can be typed, but NoInsert keeps typed hours out of the list.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setMaxVisibleItems(16);
    Combo2->setFixedWidth(90);
    hourRow->addWidget(Combo2);
    hourRow->addStretch();
    right->addLayout(hourRow);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedHeight(70);
    Text1->setTabChangesFocus(true);
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Text1->toPlainText();
        // Setting the cut text fires textChanged again, but the text is then within kNoteLength,
        // so the handler does nothing the second time. The cursor is moved back to the end, where
        // typing continues.
        if (text.size() > kNoteLength) {
            Text1->setPlainText(text.left(kNoteLength));
            Text1->moveCursor(QTextCursor::End);
        }
    });
    right->addWidget(Text1);

    auto* buttons = new QHBoxLayout;
    Inserta = pictureButton(this, agenda_icons::insertNote(), QStringLiteral("Inserta una nueva nota en la agenda"));
    Borra = pictureButton(this, agenda_icons::deleteNote(), QStringLiteral("Borra el datos insertado en la agenda"));
    ImprimeDia
        = pictureButton(this, agenda_icons::printDay(), QStringLiteral("Imprime el listado de las visitas para hoy"));
    Intervalo
        = pictureButton(this, agenda_icons::listInterval(), QStringLiteral("Listado de las visitas en un intervalo"));
    for (QToolButton* b : {Inserta, Borra, ImprimeDia, Intervalo})
        buttons->addWidget(b);
    buttons->addStretch();
    right->addLayout(buttons);

    listado = new QFrame(this);
    listado->setObjectName(QStringLiteral("listado"));
    listado->setFrameShape(QFrame::StyledPanel);
    listado->setFrameShadow(QFrame::Raised);
    auto* panel = new QGridLayout(listado);
    panel->setContentsMargins(6, 4, 6, 4);
    Desde = new QLineEdit(listado);
    Hasta = new QLineEdit(listado);
    for (QLineEdit* e : {Desde, Hasta}) {
        // The mask requires two digits in each of the three groups, the dd/mm/aa form that
        // Inicia_Click reads.
        e->setInputMask(QStringLiteral("99/99/99"));
        e->setFixedWidth(74);
    }
    Inicia = pictureButton(listado, agenda_icons::start(), QStringLiteral("Inicia el listado de la agenda"));
    Anula = pictureButton(listado, agenda_icons::cancel(), QStringLiteral("Anula el listado de la agenda"));
    // Two rows, so the panel fits the width the note list leaves in the main window.
    panel->addWidget(new QLabel(QStringLiteral("Desde:"), listado), 0, 0);
    panel->addWidget(Desde, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("Hasta:"), listado), 0, 2);
    panel->addWidget(Hasta, 0, 3);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(Inicia);
    actions->addWidget(Anula);
    panel->addLayout(actions, 1, 0, 1, 4);
    listado->hide();
    right->addWidget(listado);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(9.75);
    List1->setFont(fixed);
    List1->setMinimumWidth(250);
    right->addWidget(List1, 1);
    root->addLayout(right, 1);

    // activated fires only for user choices, unlike currentIndexChanged, so choosing a month in
    // the list redraws the month.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Spin1, &SpinButton::spinUp, this, &agenda::Spin1_SpinUp);
    connect(Spin1, &SpinButton::spinDown, this, &agenda::Spin1_SpinDown);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1_Click(List1->row(item)); });
    connect(Inserta, &QToolButton::clicked, this, &agenda::Inserta_Click);
    connect(Borra, &QToolButton::clicked, this, &agenda::Borra_Click);
    connect(ImprimeDia, &QToolButton::clicked, this, &agenda::ImprimeDia_Click);
    connect(Intervalo, &QToolButton::clicked, this, &agenda::Intervalo_Click);
    connect(Inicia, &QToolButton::clicked, this, &agenda::Inicia_Click);
    connect(Anula, &QToolButton::clicked, this, &agenda::Anula_Click);
}

agenda* agenda::openWindow() { return g_open.data(); }

agenda* agenda::open(QMdiArea* area)
{
    // An agenda is already open: it is shown and made active in its area, or raised as a top-level
    // window, and no second one is created.
    if (agenda* w = g_open.data()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            sub->show();
            if (sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
        } else {
            w->show();
            w->raise();
            w->activateWindow();
        }
        return w;
    }
    auto* w = new agenda;
    g_open = w;
    if (area) {
        auto* sub = new QMdiSubWindow;
        sub->setWidget(w);
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        // Brought in front of a maximised window, the area would maximise the fixed agenda
        // and take the other out of its maximised state: not while the agenda comes forward
        // (connected before the area's own handling of it).
        auto forward = std::make_shared<bool>(false);
        // forward is shared by this handler and the subWindowActivated handler below. It is set
        // only when this handler turned the option on, so only then is the option turned off
        // again, and an option the area already had is left alone.
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, area, [area, forward] {
            if (!area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation)) {
                area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
                *forward = true;
            }
        });
        area->addSubWindow(sub);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(agenda_icons::listInterval());
        w->adjustSize();
        sub->adjustSize();
        // The size is fixed after adjustSize, so the agenda keeps the size its layout needs and
        // cannot be resized or maximised larger.
        sub->setFixedSize(sub->size());
        QObject::connect(area, &QMdiArea::subWindowActivated, w, [w, sub, area, forward](QMdiSubWindow* active) {
            if (*forward) {
                area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
                *forward = false;
            }
            // Inside an area the agenda is not a window, so event never sees WindowActivate; this
            // handler is where Form_Activate runs when the sub-window becomes active.
            if (active == sub)
                w->Form_Activate();
        });
        sub->show();
        // Inside the area's visible part, where it fits: the notes and the buttons at the
        // bottom are never out of sight.
        const QSize room = area->viewport()->size();
        // The upper bound is clamped to at least 0, because std::clamp needs its low bound not
        // above its high bound. For example, with an 800 by 600 viewport and a 500 by 400 window
        // at x 450, x becomes 300. A window wider than the viewport goes to 0.
        sub->move(std::clamp(sub->x(), 0, std::max(0, room.width() - sub->width())),
                  std::clamp(sub->y(), 0, std::max(0, room.height() - sub->height())));
        area->setActiveSubWindow(sub);
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint);
        w->adjustSize();
        w->setFixedSize(w->size());
        w->show();
    }
    return w;
}

bool agenda::event(QEvent* event)
{
    // isWindow holds only in the top-level case; inside an MDI area this path is skipped in favour
    // of the area's activation handler.
    if (event->type() == QEvent::WindowActivate && isWindow())
        Form_Activate();
    return QWidget::event(event);
}

bool agenda::eventFilter(QObject* watched, QEvent* event)
{
    // A left press on a day cell is consumed here. All other events, and presses on anything else,
    // go on to the default handling.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < kAgendaCells; ++i)
            if (watched == cells[std::size_t(i)]) {
                Cell_Click(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

// The date is invalid when no day is selected. Inserta, Borra and ImprimeDia check this and do
// nothing in that case.
QDate agenda::selectedDate() const { return selectedDay_ > 0 ? QDate(year_, month_, selectedDay_) : QDate(); }

void agenda::Form_Activate() { Combo2->setCurrentIndex(0); }

void agenda::paintCell(int cell, bool selected, bool bold)
{
    // Selected cells are green and others yellow. Text colour follows the cell's column, and bold
    // marks the cell with today's day number.
    cells[std::size_t(cell)]->setStyleSheet(
        QStringLiteral("QLabel { background-color: %1; color: %2; font-weight: %3; }")
            .arg(selected ? QStringLiteral("#00ff00") : QStringLiteral("#ffff00"), columnColor(cell % 7),
                 bold ? QStringLiteral("bold") : QStringLiteral("normal")));
}

void agenda::DIBUJA_MES()
{
    // The list and every cell are cleared before drawing, so no number or colour from the previous
    // month remains in cells this month leaves empty.
    List1->clear();
    for (int i = 0; i < kAgendaCells; ++i) {
        cells[std::size_t(i)]->clear();
        paintCell(i, false, false);
    }
    const AgendaMonthLayout layout = monthLayout(year_, month_);
    for (int d = 1; d <= layout.length; ++d)
        cells[std::size_t(layout.cellOfDay(d))]->setText(QString::number(d));

    // Today's day number is chosen in whichever month is shown; a month too short for it
    // takes its last day.
    const bool fits = today_.day() <= layout.length;
    // For example, with today being the 31st and a 30-day month shown, day 30 is selected but not
    // bold, since fits is false.
    selectedDay_ = fits ? today_.day() : layout.length;
    selectedCell_ = layout.cellOfDay(selectedDay_);
    paintCell(selectedCell_, true, fits);
    loadDay();
}

void agenda::Cell_Click(int cell)
{
    const int d = monthLayout(year_, month_).dayOfCell(cell);
    if (d == 0)
        return;
    if (selectedCell_ >= 0) {
        // Bold follows the day number alone, not the month, matching DIBUJA_MES: the cell with
        // today's day number stays bold in any month shown.
        const bool todayCell = monthLayout(year_, month_).dayOfCell(selectedCell_) == today_.day();
        paintCell(selectedCell_, false, todayCell);
    }
    selectedDay_ = d;
    selectedCell_ = cell;
    paintCell(cell, true, d == today_.day());
    setHourNow();
    Text1->clear();
    loadDay();
}

void agenda::loadDay()
{
    const AgendaDayFile::Read read = day_.load(selectedDate());
    // The list is refreshed from day_ even when the read failed, so it shows whatever day_ now
    // holds.
    showItems();
    if (!read.ok())
        forms::MsgBox(QStringLiteral("No se pueden leer las notas del día %1 en \"%2\": %3")
                          .arg(runtime::Format(selectedDate(), u"dd/mm/yyyy"), day_.path(), read.error),
                      forms::vbOKOnly | forms::vbExclamation, {}, this);
    else if (read.strayBytes > 0)
        forms::MsgBox(QStringLiteral("El archivo de la agenda \"%1\" no tiene un tamaño válido (%2 bytes, que no es "
                                     "múltiplo de %3). Se muestran sus %4 notas completas; los %5 bytes sobrantes se "
                                     "descartarán si cambia las notas de este día.")
                          .arg(AgendaDayFile::fileName(selectedDate()))
                          .arg(read.size)
                          .arg(AgendaDayFile::kRecordSize)
                          .arg(read.records.size())
                          .arg(read.strayBytes),
                      forms::vbOKOnly | forms::vbExclamation, {}, this);
}

void agenda::showItems()
{
    List1->clear();
    List1->addItems(day_.items());
}

void agenda::setHourNow() { Combo2->setEditText(runtime::Format(QDateTime::currentDateTime(), u"hh:mm")); }

void agenda::Combo1_Click()
{
    month_ = Combo1->currentIndex() + 1;
    DIBUJA_MES();
}

void agenda::Spin1_SpinUp()
{
    // The year range is bounded by AgendaDayFile's first and last years relative to today. At
    // either bound the press is ignored, and the label and grid stay unchanged.
    if (year_ >= AgendaDayFile::lastYear(today_))
        return;
    ANO->setText(QString::number(++year_));
    DIBUJA_MES();
}

void agenda::Spin1_SpinDown()
{
    if (year_ <= AgendaDayFile::firstYear(today_))
        return;
    ANO->setText(QString::number(--year_));
    DIBUJA_MES();
}

void agenda::List1_Click(int row)
{
    QString hour;
    QString note;
    // Only a row that take accepts is removed from the list, which keeps the list in step with
    // day_. The hour and note then sit in the editors until Inserta or Borra saves.
    if (!day_.take(row, &hour, &note))
        return;
    delete List1->takeItem(row);
    Combo2->setEditText(hour);
    // Stored notes are converted from "\r\n" to "\n" line breaks for display in the editor.
    Text1->setPlainText(note.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text1->setFocus();
    Text1->selectAll();
}

void agenda::writeDay()
{
    // An empty string means the save succeeded. The list is refreshed either way, so it reflects
    // day_ after the attempt.
    const QString error = day_.save();
    showItems();
    if (error.isEmpty())
        return;
    // A folder that cannot be written is the cause, not the day's file.
    const QFileInfo folder(folder_);
    // If the folder is missing or not writable, the message names the folder; otherwise it names
    // the day's file.
    const QString where = folder.isDir() && folder.isWritable() ? day_.path() : folder_;
    forms::MsgBox(QStringLiteral("No se han podido guardar las notas del día %1 en \"%2\": %3")
                      .arg(runtime::Format(selectedDate(), u"dd/mm/yyyy"), where, error),
                  forms::vbOKOnly | forms::vbCritical, {}, this);
}

void agenda::Inserta_Click()
{
    if (!selectedDate().isValid())
        return;
    QString error;
    // A negative result means the note was refused. The editors keep their contents so the user
    // can correct them, and nothing is saved.
    if (day_.insert(Combo2->currentText(), Text1->toPlainText(), &error) < 0) {
        forms::MsgBox(error, forms::vbOKOnly | forms::vbExclamation, {}, this);
        return;
    }
    Text1->clear();
    setHourNow();
    writeDay();
}

void agenda::Borra_Click()
{
    if (!selectedDate().isValid())
        return;
    // No note is inserted here: the day is saved as day_ stands, and the editors are cleared and
    // the hour is reset.
    Text1->clear();
    setHourNow();
    writeDay();
}

void agenda::ImprimeDia_Click()
{
    if (!selectedDate().isValid())
        return;
    const auto printer = print::openPrinter(QStringLiteral("zentrafix"), print::Language::Spanish, this);
    printAgendaDay(*printer, selectedDate(), day_.items());
}

void agenda::setEditingEnabled(bool enabled)
{
    // Intervalo is left out, so its button stays usable while the panel is shown.
    for (QToolButton* b : {Inserta, Borra, ImprimeDia})
        b->setEnabled(enabled);
}

void agenda::Intervalo_Click()
{
    Desde->setText(QStringLiteral("17/11/72"));
    Hasta->setText(runtime::Format(today_, u"dd/mm/yy"));
    listado->show();
    // Inserting, deleting and day printing stay disabled until Anula_Click, which Inicia_Click
    // also calls when it finishes.
    setEditingEnabled(false);
}

void agenda::Anula_Click()
{
    listado->hide();
    setEditingEnabled(true);
}

void agenda::Inicia_Click()
{
    const std::optional<QDate> from = AgendaDayFile::dayOfText(Desde->text(), today_);
    const std::optional<QDate> to = AgendaDayFile::dayOfText(Hasta->text(), today_);
    if (!from || !to) {
        forms::MsgBox(QStringLiteral("La fecha %1 del listado no es válida: escríbala como dd/mm/aa.")
                          .arg(from ? QStringLiteral("final") : QStringLiteral("inicial")),
                      forms::vbOKOnly | forms::vbExclamation, {}, this);
        (from ? Hasta : Desde)->setFocus();
        return;
    }
    bool any = false;
    for (const AgendaFileEntry& file : agendaFiles(folder_))
        any = any || (file.day >= *from && file.day <= *to);
    if (!any) {
        forms::MsgBox(QStringLiteral("No hay ningún día con notas entre el %1 y el %2.")
                          .arg(runtime::Format(*from, u"dd/mm/yy"), runtime::Format(*to, u"dd/mm/yy")),
                      forms::vbOKOnly | forms::vbInformation, {}, this);
    } else {
        const auto printer = print::openPrinter(QStringLiteral("zentrafix"), print::Language::Spanish, this);
        printAgendaInterval(*printer, folder_, *from, *to);
    }
    // The panel closes and the buttons are re-enabled after both outcomes, printed or not. A date
    // error returns earlier and leaves the panel open.
    Anula_Click();
}

} // namespace zentrafix
