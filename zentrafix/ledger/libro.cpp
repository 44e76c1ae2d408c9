/*
 * The LIBRO window lists the CABECERA rows of a chosen period and prints them as the income and
 * expense book. The constructor binds a data control to CABECERA with a condition that matches
 * nothing, then builds the grid, the two date boxes and the two buttons. showEmptyMonth fills the
 * boxes with this month's first day and today and empties the list. genera parses both dates,
 * applies the period filter sorted by NUMERO, and only then stores the period and sets listed_.
 * IMPRIME loads the print settings and business name, reads the period again through printedRows
 * and passes it all to printIncomeBook.
 */
#include "zentrafix/ledger/libro.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/ledger/income_book.h"
#include "zentrafix/ledger/income_book_print.h"
#include "zentrafix/ledger/ledger_values.h"
#include "zentrafix/masters/picker_config.h"
#include "zentrafix/printing/database_rows.h"
#include "zentrafix/printing/listing_settings.h"

#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/print/surface.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/format_date.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zentrafix {

namespace {

// What the window shows before a period is listed: no rows, found through the NUMERO index.
db::Condition emptyMonth() { return db::eq(QStringLiteral("NUMERO"), -1); }

} // namespace

LIBRO::LIBRO(QWidget* parent) : QWidget(parent)
{
    // The Nuevo and Imprime commands run the same slots as the two buttons built below.
    bind(Command::Nuevo, [this] { genera(); });
    bind(Command::Imprime, [this] { IMPRIME(); });
    setObjectName(QStringLiteral("LIBRO"));
    setWindowTitle(QStringLiteral("Libro Ingresos y Gastos"));
    // Closing frees the window; the registry factory creates a new one on each request.
    setAttribute(Qt::WA_DeleteOnClose);

    // Opens on the emptyMonth condition, so the grid starts with no rows.
    CABECERA = tableControl(QStringLiteral("CABECERA"), emptyMonth(), {}, this, QStringLiteral("CABECERA"));
    const forms::FieldFormat amount = amountFormat(QStringLiteral("###,###.##"));
    DBGrid1 = boundGrid(CABECERA,
                        {{QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), {}},
                         {QStringLiteral("FECHA"), QStringLiteral("FECHA"), dateFormat()},
                         {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), {}},
                         {QStringLiteral("CIF"), QStringLiteral("CIF/NIF"), {}},
                         {QStringLiteral("NETO"), QStringLiteral("I.NETO 1"), amount},
                         {QStringLiteral("NETO2"), QStringLiteral("I.NETO 2"), amount},
                         {QStringLiteral("NETO3"), QStringLiteral("I.NETO 3 "), amount},
                         {QStringLiteral("IRE"), QStringLiteral("I.RECARGO"), amount},
                         {QStringLiteral("IIVA"), QStringLiteral("IVA 1"), amount},
                         {QStringLiteral("IIVA2"), QStringLiteral("IVA 2"), amount},
                         {QStringLiteral("IIVA3"), QStringLiteral("IVA 3"), amount},
                         {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), amount}},
                        this, QStringLiteral("DBGrid1"));
    // Widths go by column position in the list above: 0 NUMERO, 1 FECHA, 2 CLIENTE, 3 CIF, and 4
    // to 11 the eight amounts.
    DBGrid1->setColumnWidth(0, 70);
    DBGrid1->setColumnWidth(1, 90);
    DBGrid1->setColumnWidth(2, 180);
    DBGrid1->setColumnWidth(3, 100);
    for (int c = 4; c < 12; ++c)
        DBGrid1->setColumnWidth(c, 85);

    auto* top = new QHBoxLayout;
    const char* captions[] = {"Fecha Inicial", "Fecha Final"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("numero_%1").arg(i));
        // The mask enforces the dd/mm/yyyy shape only; genera still checks with CDate that the
        // text is a real day.
        box->setInputMask(QStringLiteral("99/99/9999"));
        box->setMaximumWidth(100);
        selectAllOnFocus(box);
        // Key 0 is the first day and key 1 the last; genera and showEmptyMonth index the boxes by
        // these keys.
        numero.insert(i, box);
        auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
        label->setBuddy(box);
        top->addWidget(label);
        top->addWidget(box);
        top->addSpacing(12);
    }
    CandyHCommand1 = new QPushButton(QStringLiteral("Listar F2"), this);
    CandyHCommand1->setObjectName(QStringLiteral("CandyHCommand1"));
    CandyHCommand1->setToolTip(QStringLiteral("Genera el Listado"));
    CandyHCommand2 = new QPushButton(QStringLiteral("Imprimir F7"), this);
    CandyHCommand2->setObjectName(QStringLiteral("CandyHCommand2"));
    CandyHCommand2->setToolTip(QStringLiteral("Saca una copia impresa del listado en pantalla"));
    connect(CandyHCommand1, &QPushButton::clicked, this, &LIBRO::genera);
    connect(CandyHCommand2, &QPushButton::clicked, this, &LIBRO::IMPRIME);
    top->addStretch(1);
    top->addWidget(CandyHCommand1);
    top->addWidget(CandyHCommand2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);

    showEmptyMonth();
}

LIBRO::~LIBRO() = default;

void LIBRO::Form_Activate()
{
    Program::instance().FORMULARIO_ACTIVO = QStringLiteral("LIBRO");
    maximiseChild(this);
    // Each activation resets the period to the current month and empties the list, which drops any
    // period listed earlier.
    showEmptyMonth();
}

void LIBRO::showEmptyMonth()
{
    const QDate today = QDate::currentDate();
    first_ = QDate(today.year(), today.month(), 1);
    last_ = today;
    // The boxes show a default period even though nothing is listed; with listed_ false, a print
    // heads its pages with this month but lists no rows.
    numero[0]->setText(QStringLiteral("01/") + runtime::Format(today, u"mm/yyyy"));
    numero[1]->setText(runtime::Format(today, u"dd/mm/yyyy"));
    listed_ = false;
    try {
        // A query failure is reported and leaves the defaults above in place.
        showRows(*CABECERA, QStringLiteral("CABECERA"), emptyMonth());
    } catch (const db::Error& e) {
        showFailure(e, this);
    }
}

void LIBRO::genera()
{
    const char* names[] = {"inicial", "final"};
    QDate period[2];
    for (int i = 0; i < 2; ++i) {
        // Both dates must parse before anything is queried; the first bad one gets an alert and
        // the focus, and the stored period is left unchanged.
        const std::optional<QDate> day = runtime::CDate(numero[i]->text());
        if (!day) {
            Aviso(QStringLiteral("La fecha %1 del periodo no es una fecha válida.").arg(QString::fromLatin1(names[i])),
                  forms::vbExclamation, this);
            numero[i]->setFocus();
            return;
        }
        period[i] = *day;
    }

    try {
        // The grid is sorted by NUMERO only, while a print reads again with rowid as the tie-break
        // within a number.
        showRows(*CABECERA, QStringLiteral("CABECERA"), incomeBookPeriod(period[0], period[1]),
                 {db::Sort{QStringLiteral("NUMERO")}});
    } catch (const db::Error& e) {
        showFailure(e, this);
        return;
    }
    // Stored only after showRows succeeds, so a database error keeps the previous period and
    // listed_ flag.
    first_ = period[0];
    last_ = period[1];
    listed_ = true;
}

std::vector<IncomeBookRow> LIBRO::printedRows() const
{
    // Reads from the database, not from the grid, so a FILTRO or ORDENA applied to the grid does
    // not change what prints; before a successful genera nothing is listed.
    if (!listed_)
        return {};
    return incomeBookRows(Program::instance().datos(), first_, last_);
}

void LIBRO::FILTRO(const db::Condition& filter) { zentrafix::FILTRO(*CABECERA, filter, TableRefusal::Plain, this); }

void LIBRO::ORDENA(const QString& field) { zentrafix::ORDENA(*CABECERA, field, nullptr, this); }

void LIBRO::IMPRIME()
{
    ListingPrintSettings settings;
    QString business;
    const db::Recordset config = configuracionRow();
    // Without a configuration row, default ListingPrintSettings and an empty business name are
    // used.
    if (config.isOpen() && config.recordCount() > 0) {
        settings = listingSettingsFromRecord(config, QStringLiteral("LIBRO"));
        business = businessFromRecord(config).NOMBRE_COMERCIAL.value_or(QString());
    }
    std::vector<IncomeBookRow> rows;
    try {
        rows = printedRows();
    } catch (const db::Error& e) {
        showFailure(e, this);
        return;
    }
    const std::unique_ptr<print::Surface> printer
        = print::openPrinter(QStringLiteral("zentrafix"), print::Language::Spanish, this);
    // An empty error text means the book printed; otherwise the text is shown as an alert.
    const QString error = printIncomeBook(*printer, settings, business, first_, last_, rows);
    if (!error.isEmpty())
        Aviso(error, forms::vbExclamation, this);
}

} // namespace zentrafix
