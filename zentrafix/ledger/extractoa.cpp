/*
 * Lists the unpaid invoices of PAGADAS for one picked client, or for all clients, between two
 * dates, and shows the total debt. Form_Activate resets the range to 01/01/1999 through today and
 * narrows PAGA to CLIENTE "-1" before any listing is generated. genera_p checks both date boxes,
 * records first_ and last_, reads PAGA again, applies the extract filters one by one, sorts, and
 * updates the total. IMPRIME prints the rows PAGA holds at that moment under the range in first_
 * and last_, so a listing must be generated before it prints anything chosen.
 */
#include "zentrafix/ledger/extractoa.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/ledger/extracto.h"
#include "zentrafix/ledger/extracto_print.h"
#include "zentrafix/ledger/pagos_rows.h"
#include "zentrafix/masters/picker.h"
#include "zentrafix/masters/picker_config.h"
#include "zentrafix/printing/database_rows.h"
#include "zentrafix/printing/listing_settings.h"

#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/print/surface.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/format_date.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrafix {

namespace {

// The default start of the range, set at construction and on every activation.
const QDate kFirstDay(1999, 1, 1);

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    return label;
}

QLabel* showPanel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

EXTRACTOA::EXTRACTOA(QWidget* parent) : QWidget(parent)
{
    bind(Command::Nuevo, [this] { genera_p(); });
    bind(Command::Busca, [this] { busca_p(); });
    bind(Command::Imprime, [this] { IMPRIME(); });
    setObjectName(QStringLiteral("EXTRACTOA"));
    setWindowTitle(QStringLiteral("Impagados"));
    setAttribute(Qt::WA_DeleteOnClose);

    // PAGA is opened here with no filter; Form_Activate narrows it.
    PAGA = tableControl(QStringLiteral("PAGADAS"), this, QStringLiteral("PAGA"));
    DBGrid2
        = boundGrid(PAGA,
                    {{QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), {}},
                     {QStringLiteral("FECHA"), QStringLiteral("FECHA"), dateFormat()},
                     {QStringLiteral("CUENTA"), QStringLiteral("CUENTA"), {}},
                     {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), {}},
                     {QStringLiteral("CIF"), QStringLiteral("CIF/NIF"), {}},
                     {QStringLiteral("NETO"), QStringLiteral("NETO"), amountFormat(QStringLiteral("#,###,###.##"))},
                     {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), amountFormat(QStringLiteral("##,###,###.##"))}},
                    this, QStringLiteral("DBGrid2"));
    DBGrid2->setColumnWidth(3, 240);
    DBGrid2->setColumnWidth(4, 120);

    SSPanel6 = showPanel(QStringLiteral("SSPanel6"), this);
    SSPanel6->setText(ExtractSelection::allClients());
    SSPanel6->setMinimumWidth(200);
    CandySphere1 = new QToolButton(this);
    CandySphere1->setObjectName(QStringLiteral("CandySphere1"));
    CandySphere1->setText(QStringLiteral("..."));
    CandySphere1->setToolTip(QStringLiteral("Selecciona el Cliente F11"));
    connect(CandySphere1, &QToolButton::clicked, this, &EXTRACTOA::busca_p);

    const char* dateCaptions[] = {"Fecha Inicial", "Fecha Final"};
    auto* dates = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("numero_%1").arg(i));
        // Ten characters fit dd/mm/yyyy. The width leaves room for one more digit plus 12 pixels.
        box->setMaxLength(10);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        box->setToolTip(QString::fromLatin1(dateCaptions[i]));
        selectAllOnFocus(box);
        numero.insert(i, box);
        dates->addWidget(caption(QString::fromLatin1(dateCaptions[i]), this));
        dates->addWidget(box);
    }

    panel = showPanel(QStringLiteral("panel"), this);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setMinimumWidth(140);

    CandyHCommand3 = new QPushButton(QStringLiteral("Genera el listado F2"), this);
    CandyHCommand3->setObjectName(QStringLiteral("CandyHCommand3"));
    CandyHCommand3->setToolTip(QStringLiteral("Genera el listado y lo muestra en pantalla"));
    CandyHCommand4 = new QPushButton(QStringLiteral("Imprime F7"), this);
    CandyHCommand4->setObjectName(QStringLiteral("CandyHCommand4"));
    CandyHCommand4->setToolTip(QStringLiteral("Imprime el listado que se encuentra en pantalla "));
    connect(CandyHCommand3, &QPushButton::clicked, this, &EXTRACTOA::genera_p);
    connect(CandyHCommand4, &QPushButton::clicked, this, &EXTRACTOA::IMPRIME);

    auto* top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral(" Cliente"), this));
    top->addWidget(SSPanel6, 1);
    top->addWidget(CandySphere1);
    auto* range = new QHBoxLayout;
    range->addLayout(dates);
    range->addStretch(1);
    range->addWidget(CandyHCommand3);
    range->addWidget(CandyHCommand4);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(caption(QStringLiteral("Total Deuda"), this));
    bottom->addWidget(panel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(range);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(bottom);

    // Set here as well as in Form_Activate, so IMPRIME has a range even before the first
    // activation.
    first_ = kFirstDay;
    last_ = QDate::currentDate();
}

EXTRACTOA::~EXTRACTOA() = default;

void EXTRACTOA::Form_Activate()
{
    Program& program = Program::instance();
    first_ = kFirstDay;
    last_ = QDate::currentDate();
    numero[0]->setText(runtime::Format(first_, u"dd/mm/yyyy"));
    numero[1]->setText(runtime::Format(last_, u"dd/mm/yyyy"));
    program.FORMULARIO_ACTIVO = QStringLiteral("EXTRACTOA");
    maximiseChild(this);
    // This is the first filter after activation, applied before the user generates a listing.
    FILTRO(db::eq(QStringLiteral("CLIENTE"), QStringLiteral("-1")));
    showTotal();
}

void EXTRACTOA::busca_p()
{
    const QString shown = SSPanel6->text();
    // The panel is empty while the picker is open. It is restored when nothing is chosen or the
    // chosen key is null.
    SSPanel6->clear();
    const auto picked = Picker::choose(PickerId::BUSCACLIENTES, this);
    if (!picked || picked->key.isNull()) {
        SSPanel6->setText(shown); // nothing chosen: the client stays whom it was
        return;
    }
    // client_ stays set after this, across later activations and listings, until another client is
    // picked.
    client_ = picked->key.toString();
    SSPanel6->setText(*client_);
}

void EXTRACTOA::genera_p()
{
    const auto first = extractDate(numero[0]->text());
    const auto last = extractDate(numero[1]->text());
    if (!first || !last) {
        // When both dates are bad, the message and focus go to the first date; when only the last
        // is bad, they go to the last.
        QLineEdit* bad = first ? numero[1] : numero[0];
        Aviso(QStringLiteral("La %1 no es válida: escríbala como dd/mm/aaaa (por ejemplo 01/01/1999).")
                  .arg(first ? QStringLiteral("fecha final") : QStringLiteral("fecha inicial")),
              forms::vbOKOnly | forms::vbExclamation, this);
        bad->setFocus();
        return;
    }
    first_ = *first;
    last_ = *last;
    // The boxes are rewritten as dd/mm/yyyy, so a date typed in another accepted form is shown in
    // canonical form.
    numero[0]->setText(runtime::Format(first_, u"dd/mm/yyyy"));
    numero[1]->setText(runtime::Format(last_, u"dd/mm/yyyy"));

    // first_, last_ and the boxes are already updated when this read fails and the method returns.
    if (!readAgain(*PAGA, this))
        return;
    // Each condition goes through FILTRO on its own: the client first when one was picked, then
    // the lower and upper FECHAREAL bounds.
    for (const db::Condition& c : extractFilters({client_, first_, last_})) {
        FILTRO(c);
    }
    ORDENA_P();
    showTotal();
}

// Every filter of this window goes through the shared FILTRO with TableRefusal::Plain.
void EXTRACTOA::FILTRO(const db::Condition& filter) { zentrafix::FILTRO(*PAGA, filter, TableRefusal::Plain, this); }

void EXTRACTOA::ORDENA_P() { zentrafix::ORDENA(*PAGA, extractOrder(), nullptr, this); }

// The debt is computed from the rows PAGA holds at the moment of the call.
void EXTRACTOA::showTotal() { panel->setText(debtText(outstandingDebt(outstandingRows(PAGA->recordset())))); }

void EXTRACTOA::IMPRIME()
{
    // Without a configuration row the default settings and an empty business name are used.
    ListingPrintSettings settings;
    QString business;
    const db::Recordset config = configuracionRow();
    if (config.isOpen() && config.recordCount() > 0) {
        settings = listingSettingsFromRecord(config, QStringLiteral("EXTRACTO"));
        business = businessFromRecord(config).NOMBRE_COMERCIAL.value_or(QString());
    }
    const std::unique_ptr<print::Surface> printer
        = print::openPrinter(QStringLiteral("zentrafix"), print::Language::Spanish, this);
    // Prints the current rows without generating the listing again; the header shows first_ and
    // last_.
    const QString error = printExtract(*printer, settings, business, first_, last_, outstandingRows(PAGA->recordset()));
    if (!error.isEmpty())
        Aviso(error, forms::vbOKOnly | forms::vbExclamation, this);
}

} // namespace zentrafix
