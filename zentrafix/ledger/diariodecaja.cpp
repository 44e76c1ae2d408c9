/*
 * Shows the CABECERA rows of one day in a grid, with that day's income, expenses and balance below
 * it and an entry panel for adding a cash entry or the opening balance. The day box numero[0]
 * drives FILTRO_LINEAS_TIQUE, which narrows Data1 to that day and records day_. CALCULA_TOTALES
 * then reads whatever rows Data1 holds into totals_ and the three sum panels, so every caller runs
 * the two in that order. openEntry takes the next entry number from CashBook and shows panel2.
 * GRABA_APUNTE stores the panel through CashBook and refreshes the grid and sums, and the event
 * filter lets Enter walk the panel's boxes and save from the last one.
 */
#include "zentrafix/ledger/diariodecaja.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/ledger/cash_book_print.h"
#include "zentrafix/ledger/ledger_values.h"
#include "zentrafix/masters/picker_config.h"
#include "zentrafix/printing/database_rows.h"
#include "zentrafix/printing/listing_settings.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/print/surface.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/format_date.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrafix {

namespace {

// The grid's IMPORTE column and the three sum panels share this pattern, so an amount reads the
// same in both places.
constexpr char16_t kAmountPattern[] = u"##,###,###.##";

// Builds a text-only tool button owned by parent through Qt's parent chain, so it is deleted with
// the window.
QToolButton* sphere(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The hourglass for the life of the object.
struct Hourglass {
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is deleted because the override cursor is a stack: each constructor pushes one
    // cursor and each destructor pops one, and a copy would pop twice.
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Read again on every call, so a window left open past midnight gets the new day when it is next
// activated or an entry is opened.
QString today() { return runtime::Format(QDate::currentDate(), u"dd/mm/yyyy"); }

// Compares FECHAREAL with the numeric day from dayNumber rather than with a date text. The
// constructor and FILTRO_LINEAS_TIQUE both build their filter here, so the first view and later
// views select rows the same way.
db::Condition dayRows(const QDate& day) { return db::eq(QStringLiteral("FECHAREAL"), dayNumber(day)); }

} // namespace

DIARIODECAJA::DIARIODECAJA(QWidget* parent) : QWidget(parent)
{
    // The Graba command opens a new entry, the same as the F5 button. Saving happens only through
    // Aceptar or Enter on the income box.
    bind(Command::Graba, [this] { inserta_apunte(); });
    bind(Command::Imprime, [this] { imprime_caja(); });
    setObjectName(QStringLiteral("DIARIODECAJA"));
    setWindowTitle(QStringLiteral("Diario de Caja"));
    // The window is destroyed on close; every raw widget pointer below is owned by this widget
    // through Qt parenting.
    setAttribute(Qt::WA_DeleteOnClose);

    // Opens already narrowed to the current day, so the grid is never unfiltered; the
    // FILTRO_LINEAS_TIQUE call at the end applies the same filter again from the day box.
    Data1 = tableControl(QStringLiteral("CABECERA"), dayRows(QDate::currentDate()), {}, this, QStringLiteral("Data1"));
    DBGrid1 = boundGrid(
        Data1,
        {{QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), {}},
         {QStringLiteral("CLIENTE"), QStringLiteral("CONCEPTO"), {}},
         {QStringLiteral("FECHA"), QStringLiteral("FECHA"), dateFormat()},
         {QStringLiteral("TOTAL"), QStringLiteral("IMPORTE"), amountFormat(QString::fromUtf16(kAmountPattern))}},
        this, QStringLiteral("DBGrid1"));
    // Only the first three columns get fixed widths; IMPORTE keeps the grid's default width.
    DBGrid1->setColumnWidth(0, 70);
    DBGrid1->setColumnWidth(1, 250);
    DBGrid1->setColumnWidth(2, 90);

    // Each date box is stored in numero under its index. The mask allows only digits in the
    // dd/mm/yyyy shape, so CDate sees either a full date or a box with blanks.
    auto dateBox = [this](int index, QWidget* parent) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("numero_%1").arg(index));
        box->setInputMask(QStringLiteral("99/99/9999"));
        box->setMaximumWidth(90);
        selectAllOnFocus(box);
        numero.insert(index, box);
        return box;
    };

    // The day shown, its buttons.
    auto* dayLabel = new QLabel(QStringLiteral("Fecha Diario:"), this);
    QLineEdit* day = dateBox(0, this);
    dayLabel->setBuddy(day);
    CandySphere1 = sphere(this, "CandySphere1", QStringLiteral("Muestra"),
                          QStringLiteral("Muestra el diario en la fecha indicada"));
    CandyHCommand1 = new QPushButton(QStringLiteral("Inserta un apunte F5"), this);
    CandyHCommand1->setObjectName(QStringLiteral("CandyHCommand1"));
    CandyHCommand1->setToolTip(QStringLiteral("Inserta un apunte en el diario, Pulse F5"));
    CandySphere2 = sphere(this, "CandySphere2", QStringLiteral("Saldo inicial"),
                          QStringLiteral("Inserta el Apunte de saldo inicial de caja"));
    CandySphere3 = sphere(this, "CandySphere3", QStringLiteral("Imprime"), QStringLiteral("Imprime el diario de caja"));
    connect(CandySphere1, &QToolButton::clicked, this, &DIARIODECAJA::CandySphere1_Click);
    connect(CandyHCommand1, &QPushButton::clicked, this, &DIARIODECAJA::inserta_apunte);
    connect(CandySphere2, &QToolButton::clicked, this, &DIARIODECAJA::CandySphere2_Click);
    connect(CandySphere3, &QToolButton::clicked, this, &DIARIODECAJA::imprime_caja);

    // The entry panel.
    panel2 = new QFrame(this);
    panel2->setObjectName(QStringLiteral("panel2"));
    panel2->setFrameShape(QFrame::Panel);
    panel2->setFrameShadow(QFrame::Raised);
    SSPanel1 = new QLabel(panel2);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Sunken);
    SSPanel1->setMinimumWidth(80);
    SSPanel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The returned pointer is not kept here; the box is reached as numero[1].
    dateBox(1, panel2);
    Text1 = new QLineEdit(panel2);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The typed concept can never be longer than CashBook::kConceptLength characters.
    Text1->setMaxLength(CashBook::kConceptLength);
    // The payment and income boxes have no mask. Their texts go to CashBook::store unparsed, and
    // any refusal it answers is shown to the user.
    for (int i : {2, 3}) {
        auto* box = new QLineEdit(panel2);
        box->setObjectName(QStringLiteral("numero_%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(100);
        selectAllOnFocus(box);
        numero.insert(i, box);
    }
    for (int i : {1, 2, 3})
        numero[i]->setToolTip(QStringLiteral("Fecha del diario y parte de caja"));
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), panel2);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Aceptar->setToolTip(QStringLiteral("Inserta el apunte en el diario"));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), panel2);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setToolTip(QStringLiteral("Anula la intruducción de un apunte en el diario"));
    connect(Aceptar, &QPushButton::clicked, this, &DIARIODECAJA::GRABA_APUNTE);
    connect(Cancelar, &QPushButton::clicked, this, &DIARIODECAJA::Cancelar_Click);

    // Number and date, the concept, then the two amounts; the buttons at the right.
    auto* entry = new QGridLayout(panel2);
    // Puts the caption at column and the box at column + 1, so captions take columns 0 and 2 and
    // boxes take 1 and 3. The concept spans columns 1 to 3, column 4 absorbs spare width, and the
    // buttons sit in column 5.
    const auto place = [entry, this](const char* caption, QWidget* box, int row, int column, int span = 1) {
        auto* label = new QLabel(QString::fromUtf8(caption), panel2);
        label->setBuddy(box);
        entry->addWidget(label, row, column);
        entry->addWidget(box, row, column + 1, 1, span);
    };
    place("Número de tique", SSPanel1, 0, 0);
    place("Fecha Apunte", numero[1], 0, 2);
    place("Concepto", Text1, 1, 0, 3);
    place("Pago", numero[2], 2, 0);
    place("Ingreso", numero[3], 2, 2);
    entry->setColumnStretch(4, 1);
    entry->addWidget(Aceptar, 0, 5);
    entry->addWidget(Cancelar, 1, 5);
    // The panel stays hidden until openEntry. GRABA_APUNTE checks this to ignore a save when no
    // entry is open.
    panel2->hide();

    // The day's sums, each under its caption.
    auto* sums = new QGridLayout;
    // The order here sets the SSPanel4 index: 0 income, 1 expenses, 2 balance. CALCULA_TOTALES
    // fills the panels in that same order.
    const char* captions[] = {"Importe Ingresos", "Importe Gastos", "Saldo de Caja"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("SSPanel4_%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panel->setMinimumWidth(130);
        panel->setToolTip(QString::fromLatin1(captions[i]));
        label->setBuddy(panel);
        SSPanel4.insert(i, panel);
        sums->addWidget(label, 0, i);
        sums->addWidget(panel, 1, i);
    }
    sums->setColumnStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(dayLabel);
    top->addWidget(day);
    top->addWidget(CandySphere1);
    top->addStretch(1);
    top->addWidget(CandyHCommand1);
    top->addWidget(CandySphere2);
    top->addWidget(CandySphere3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(panel2);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(sums);

    // Only the four entry widgets are filtered. Enter in the day box numero[0] gets no special
    // handling.
    for (QWidget* w : {static_cast<QWidget*>(numero[1]), static_cast<QWidget*>(Text1), static_cast<QWidget*>(numero[2]),
                       static_cast<QWidget*>(numero[3])})
        w->installEventFilter(this);

    // Loads today's rows and sums, so the window is complete before its first activation.
    numero[0]->setText(today());
    FILTRO_LINEAS_TIQUE();
    CALCULA_TOTALES();
}

DIARIODECAJA::~DIARIODECAJA() = default;

// Each activation puts today back into the day box, dropping any day typed earlier, and reloads
// the rows and sums.
void DIARIODECAJA::Form_Activate()
{
    Program::instance().FORMULARIO_ACTIVO = QStringLiteral("DIARIODECAJA");
    maximiseChild(this);
    numero[0]->setText(today());
    FILTRO_LINEAS_TIQUE();
    CALCULA_TOTALES();
}

void DIARIODECAJA::CandySphere1_Click()
{
    FILTRO_LINEAS_TIQUE();
    CALCULA_TOTALES();
}

// An unreadable day shows a warning and leaves both the grid and day_ as they were.
void DIARIODECAJA::FILTRO_LINEAS_TIQUE()
{
    const std::optional<QDate> day = runtime::CDate(numero[0]->text());
    if (!day) {
        Aviso(QStringLiteral("La fecha del diario no es una fecha válida."), forms::vbExclamation, this);
        return;
    }
    try {
        {
            // The hourglass sits in its own block, so the cursor is restored before day_ changes.
            // When showRows throws, the cursor is also restored before the error box appears,
            // because unwinding runs the destructor first.
            Hourglass hourglass;
            showRows(*Data1, QStringLiteral("CABECERA"), dayRows(*day));
        }
        // day_ changes only after showRows succeeds, so it always names the day whose rows Data1
        // holds; printing relies on this.
        day_ = *day;
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbOKOnly, this);
    }
}

// Sums the rows Data1 holds right now, so it must run after any refilter. The pointer array below
// maps totals_ fields to panel indices 0 to 2.
void DIARIODECAJA::CALCULA_TOTALES()
{
    totals_ = cashTotals(cashRows(Data1->recordset()));
    const runtime::Currency* sums[] = {&totals_.income, &totals_.expenses, &totals_.balance};
    for (int i = 0; i < 3; ++i)
        SSPanel4[i]->setText(formatAmount(std::optional(*sums[i]), kAmountPattern));
}

void DIARIODECAJA::inserta_apunte() { openEntry(false); }

void DIARIODECAJA::CandySphere2_Click() { openEntry(true); }

void DIARIODECAJA::openEntry(bool openingBalance)
{
    // Without the counter the entry would carry a stale number: it is not opened.
    try {
        // The number is shown in SSPanel1, and GRABA_APUNTE reads it back from there as the entry
        // number. Each opening of the panel fetches a fresh number.
        SSPanel1->setText(QString::number(CashBook(Program::instance().datos()).nextEntryNumber()));
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    panel2->show();
    numero[1]->setText(today());
    numero[1]->setFocus();
    // For the opening balance the concept is preset to CashBook::openingBalanceConcept() and the
    // payment box is disabled, so only an income can be typed.
    Text1->setText(openingBalance ? CashBook::openingBalanceConcept() : QString());
    // Enabled first because an earlier opening-balance entry may have left the box disabled.
    numero[2]->setEnabled(true);
    numero[2]->setText(QStringLiteral("0"));
    numero[3]->setText(QStringLiteral("0"));
    if (openingBalance)
        numero[2]->setEnabled(false);
}

void DIARIODECAJA::GRABA_APUNTE()
{
    // Aceptar and Enter in the income box both arrive here; with the panel hidden, neither stores
    // anything.
    if (panel2->isHidden())
        return; // no entry is open
    CashEntry entry;
    // A number text that does not parse becomes 0.
    entry.number = SSPanel1->text().toLongLong();
    // A date box that CDate cannot read is sent as a null QDate, and store decides whether to
    // refuse it.
    entry.date = runtime::CDate(numero[1]->text()).value_or(QDate());
    entry.concepto = Text1->text();
    // While the payment box is disabled, an empty payment is sent instead of the "0" it shows.
    entry.payment = numero[2]->isEnabled() ? numero[2]->text() : QString();
    entry.income = numero[3]->text();
    QString refusal;
    // On a database error or a refusal the panel stays open with its values, so the user can
    // correct them and try again.
    try {
        refusal = CashBook(Program::instance().datos()).store(entry);
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbOKOnly, this);
        return;
    }
    if (!refusal.isEmpty()) {
        Aviso(refusal, forms::vbExclamation, this);
        return;
    }
    // The refresh uses the day in numero[0], not the entry's date. An entry dated on another day
    // is stored but does not appear in the grid.
    panel2->hide();
    FILTRO_LINEAS_TIQUE();
    CALCULA_TOTALES();
    closeEntry();
}

void DIARIODECAJA::Cancelar_Click()
{
    panel2->hide();
    closeEntry();
}

void DIARIODECAJA::closeEntry()
{
    // Moves to the last row only when the recordset is open and has rows, so an empty day is not
    // stepped through.
    if (db::Recordset rs = Data1->recordset(); rs.isOpen() && rs.recordCount() > 0)
        rs.moveLast();
    DBGrid1->setFocus();
}

void DIARIODECAJA::imprime_caja()
{
    // Recomputes the sums first, so totals_ matches the rows being printed.
    CALCULA_TOTALES();
    ListingPrintSettings settings;
    QString business;
    const db::Recordset config = configuracionRow();
    // Without a configuration row the default settings and an empty business name are used.
    if (config.isOpen() && config.recordCount() > 0) {
        settings = listingSettingsFromRecord(config, QStringLiteral("DIARIO"));
        business = businessFromRecord(config).NOMBRE_COMERCIAL.value_or(QString());
    }
    const std::unique_ptr<print::Surface> printer
        = print::openPrinter(QStringLiteral("zentrafix"), print::Language::Spanish, this);
    // Prints day_, the last day that was filtered successfully, not the text in the day box. The
    // rows are those Data1 holds now.
    const QString error = printCashBook(*printer, settings, business, day_, cashRows(Data1->recordset()));
    if (!error.isEmpty())
        Aviso(error, forms::vbExclamation, this);
    DBGrid1->setFocus();
}

// Enter or Return steps date, concept, payment, income, then saves. The payment box is skipped
// while it is disabled.
bool DIARIODECAJA::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == numero[1]) {
                Text1->setFocus();
            } else if (watched == Text1) {
                (numero[2]->isEnabled() ? numero[2] : numero[3])->setFocus();
            } else if (watched == numero[2]) {
                numero[3]->setFocus();
            } else if (watched == numero[3]) {
                GRABA_APUNTE();
            } else {
                // Enter on any other watched object goes to the base handler unchanged.
                return QWidget::eventFilter(watched, e);
            }
            // Returning true consumes the key, so the line edit does not handle the same Enter as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace zentrafix
