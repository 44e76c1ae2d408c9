/*
 * The PAGOCLIENTES window lists the PAGADAS rows of one client picked with the client picker, and
 * deletes the selected row once its payment is confirmed. localiza sets client_ from the picker
 * and calls listClient. listClient rereads the table, filters it to that client, sorts by NUMERO,
 * recalculates the debt in numero[0] and moves to the first row. pago takes the current row's
 * bookmark, hands it to payOutstanding with client_, and then lists the client again so the grid
 * and the debt show the result. When no client is chosen, a filter on the value "-1" keeps the
 * grid empty.
 */
#include "zentrafix/ledger/pagoclientes.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/ledger/pagos.h"
#include "zentrafix/ledger/pagos_rows.h"
#include "zentrafix/masters/picker.h"
#include "zentrafix/masters/picker_config.h"

#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrafix {

namespace {

// Raised panel labels used as field captions in the top and bottom rows of the layout.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    return label;
}

} // namespace

PAGOCLIENTES::PAGOCLIENTES(QWidget* parent) : QWidget(parent)
{
    // Graba runs pago and Busca runs the picker, the same slots as the Pago button and the "..."
    // tool button.
    bind(Command::Graba, [this] { pago(); });
    bind(Command::Busca, [this] { localiza(); });
    setObjectName(QStringLiteral("PAGOCLIENTES"));
    setWindowTitle(QStringLiteral("Control de pagos de clientes"));
    setAttribute(Qt::WA_DeleteOnClose);

    PAGA = tableControl(QStringLiteral("PAGADAS"), this, QStringLiteral("PAGA"));
    const forms::FieldFormat money = amountFormat(QStringLiteral("#,###,###.##"));
    DBGrid1 = boundGrid(PAGA,
                        {{QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), {}},
                         {QStringLiteral("FECHA"), QStringLiteral("FECHA"), dateFormat()},
                         {QStringLiteral("CUENTA"), QStringLiteral("CUENTA"), {}},
                         {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), {}},
                         {QStringLiteral("POBLACION"), QStringLiteral("POBLACION"), {}},
                         {QStringLiteral("CIF"), QStringLiteral("CIF/NIF"), {}},
                         {QStringLiteral("NETO"), QStringLiteral("NETO"), money},
                         {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), money}},
                        this, QStringLiteral("DBGrid1"));
    // Widths by column position: 3 CLIENTE, 4 POBLACION, 5 CIF.
    DBGrid1->setColumnWidth(3, 240);
    DBGrid1->setColumnWidth(4, 160);
    DBGrid1->setColumnWidth(5, 120);
    DBGrid1Caption = new QLabel(QStringLiteral("Seleccione la factua  a pagar"), this);
    DBGrid1Caption->setObjectName(QStringLiteral("DBGrid1Caption"));
    DBGrid1Caption->setAlignment(Qt::AlignCenter);
    DBGrid1Caption->setFrameShape(QFrame::Panel);
    DBGrid1Caption->setFrameShadow(QFrame::Raised);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true); // the client comes from the picker only
    Text1->setMinimumWidth(240);
    CandySphere1 = new QToolButton(this);
    CandySphere1->setObjectName(QStringLiteral("CandySphere1"));
    CandySphere1->setText(QStringLiteral("..."));
    CandySphere1->setToolTip(QStringLiteral("Localiza al cliente, F11"));
    connect(CandySphere1, &QToolButton::clicked, this, &PAGOCLIENTES::localiza);

    CandyHCommand1 = new QPushButton(QStringLiteral("Pago F5"), this);
    CandyHCommand1->setObjectName(QStringLiteral("CandyHCommand1"));
    CandyHCommand1->setToolTip(QStringLiteral("Confirma el pago de una faftura"));
    connect(CandyHCommand1, &QPushButton::clicked, this, &PAGOCLIENTES::pago);

    // The only numero entry, read-only and right-aligned; CALCULA writes the debt into it.
    auto* debt = new QLineEdit(this);
    debt->setObjectName(QStringLiteral("numero_0"));
    debt->setReadOnly(true);
    debt->setAlignment(Qt::AlignRight);
    debt->setMaximumWidth(160);
    numero.insert(0, debt);

    auto* top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral(" Nombre cliente"), this));
    top->addWidget(Text1, 1);
    top->addWidget(CandySphere1);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CandyHCommand1);
    bottom->addStretch(1);
    bottom->addWidget(caption(QStringLiteral(" Importe Deuda"), this));
    bottom->addWidget(debt);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1Caption);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
}

PAGOCLIENTES::~PAGOCLIENTES() = default;

void PAGOCLIENTES::Form_Activate()
{
    Program& program = Program::instance();
    program.FORMULARIO_ACTIVO = QStringLiteral("PAGOCLIENTES");
    maximiseChild(this);
    // If the table cannot be read again, the window keeps what it showed.
    if (!readAgain(*PAGA, this))
        return;
    // Activation lists nobody: the "-1" filter empties the grid, and the debt is then recalculated
    // from those empty rows.
    FILTRO(db::eq(QStringLiteral("CLIENTE"), QStringLiteral("-1")));
    CALCULA();
}

void PAGOCLIENTES::localiza()
{
    const auto picked = Picker::choose(PickerId::BUSCACLIENTES, this);
    // A Null key, as from a cancelled pick, clears the choice, and listClient then shows no rows.
    if (picked && !picked->key.isNull())
        client_ = picked->key.toString();
    else
        client_.reset(); // nothing chosen: nobody's invoices are listed
    Text1->setText(client_.value_or(QString()));
    listClient();
}

void PAGOCLIENTES::listClient()
{
    if (!readAgain(*PAGA, this)) {
        // The rows on show may be another client's: nobody stays chosen, so none is paid.
        client_.reset();
        Text1->clear();
        numero[0]->clear();
        return;
    }
    // clientRows compares the name as a value; with no client, CLIENTE = "-1" gives an empty list.
    FILTRO(client_ ? clientRows(*client_) : db::eq(QStringLiteral("CLIENTE"), QStringLiteral("-1")));
    ORDENA(QStringLiteral("NUMERO"));
    // Runs after filtering, so the debt sums only the rows now listed for this client.
    CALCULA();
    // Moves to the first row only when there is one, so after listing pago has a current row to
    // act on.
    if (db::Recordset rs = PAGA->recordset(); rs.isOpen() && rs.recordCount() > 0)
        rs.moveFirst();
    DBGrid1->setFocus();
}

void PAGOCLIENTES::FILTRO(const db::Condition& filter) { zentrafix::FILTRO(*PAGA, filter, TableRefusal::Plus, this); }

void PAGOCLIENTES::ORDENA(const QString& field) { zentrafix::ORDENA(*PAGA, field, nullptr, this); }

void PAGOCLIENTES::CALCULA() { numero[0]->setText(debtText(outstandingDebt(outstandingRows(PAGA->recordset())))); }

void PAGOCLIENTES::pago()
{
    // The invoice chosen: the current row of the client's list, taken by its place in the
    // table; with no client listed or no current row there is nothing to pay.
    db::Bookmark row;
    // Takes a bookmark only with a chosen client, an open record set and a current row (absolute
    // position 0 or more); otherwise the bookmark stays empty and no confirmation is asked.
    if (const db::Recordset rs = PAGA->recordset(); client_ && rs.isOpen() && rs.absolutePosition() >= 0)
        row = rs.bookmark();
    if (!row) {
        DBGrid1->setFocus();
        return;
    }
    // Only vbOK attempts the payment; any other answer just returns the focus to the grid.
    if (Aviso(QStringLiteral("¿Confirma el pago?"), forms::vbOKCancel, this) == forms::vbOK) {
        try {
            // A false result, given when the row is not among the client's rows, shows no message;
            // the relisting below shows the rows as they now are.
            payOutstanding(Program::instance().datos(), *client_, row);
        } catch (const db::Error& e) {
            Aviso(e.message(), forms::vbOKOnly | forms::vbExclamation, this);
        }
        // Runs whether the removal succeeded, failed with an error or was refused, so the grid and
        // the debt always match the table.
        listClient();
    }
    DBGrid1->setFocus();
}

} // namespace zentrafix
