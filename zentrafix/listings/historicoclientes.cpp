#include "zentrafix/listings/historicoclientes.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/listings/history_range.h"
#include "zentrafix/listings/listing_rows.h"
#include "zentrafix/masters/picker.h"
#include "zentrafix/masters/picker_config.h"
#include "zentrafix/printing/listing_run.h"

#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/runtime/format_date.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace zentrafix {

namespace {

// What the window shows before a client is asked for: no rows, found through an index.
db::Condition noClient() { return db::eq(QStringLiteral("CLIENTE"), QStringLiteral("-1")); }

} // namespace

HISTORICOCLIENTES::HISTORICOCLIENTES(QWidget* parent)
    : ListingWindow(QStringLiteral("HISTORICOCLIENTES"), QStringLiteral("HISTORICOCLIENTES"),
                    QStringLiteral("Historico de entradas"), parent)
{
    bind(Command::Nuevo, [this] { genera_historial_video(); });
    bind(Command::Busca, [this] { BUCACLIENTES(); });
    bind(Command::Imprime, [this] { imprime_historial(); });

    // The control starts with the no-client condition, so the grid is filled from the start
    // without listing every ticket.
    HISTORIAL = tableControl(QStringLiteral("ENTRADAS"), noClient(), {}, this, QStringLiteral("HISTORIAL"));
    DBGrid2 = boundGrid(HISTORIAL,
                        {{QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), {}},
                         {QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), {}},
                         {QStringLiteral("FECHA"), QStringLiteral("FECHA"), dateFormat()},
                         {QStringLiteral("APARATO"), QStringLiteral("APARATO"), {}},
                         {QStringLiteral("NUMEROSERIE"), QStringLiteral("Nº SERIE"), {}}},
                        this, QStringLiteral("DBGrid2"));
    DBGrid2->setColumnWidth(0, 260);
    DBGrid2->setColumnWidth(3, 240);

    auto* dates = new QGroupBox(QStringLiteral("Fechas a Consultar"), this);
    auto* datesLayout = new QHBoxLayout(dates);
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(dates);
        box->setObjectName(QStringLiteral("NUMERO_%1").arg(i));
        // The mask takes two digits, a slash and four digits, matching the "mm/yyyy" text that
        // activated() writes.
        box->setInputMask(QStringLiteral("99/9999"));
        box->setMaximumWidth(90);
        selectAllOnFocus(box);
        NUMERO.insert(i, box);
        datesLayout->addWidget(box);
    }
    SSCheck1 = new QCheckBox(QStringLiteral("-Todos-"), dates);
    SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
    datesLayout->addWidget(SSCheck1);

    auto* clientPanel = new QGroupBox(QStringLiteral("Cliente a consultar"), this);
    auto* clientLayout = new QHBoxLayout(clientPanel);
    Text1 = new QLineEdit(clientPanel);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(50);
    CandySphere1 = new QToolButton(clientPanel);
    CandySphere1->setObjectName(QStringLiteral("CandySphere1"));
    CandySphere1->setText(QStringLiteral("..."));
    CandySphere1->setToolTip(QStringLiteral("Selecciona el  cliente a Consultar F11"));
    clientLayout->addWidget(Text1, 1);
    clientLayout->addWidget(CandySphere1);

    CandyHCommand8 = new QPushButton(QStringLiteral("Genera el Listado F2"), this);
    CandyHCommand8->setObjectName(QStringLiteral("CandyHCommand8"));
    CandySphere2 = new QToolButton(this);
    CandySphere2->setObjectName(QStringLiteral("CandySphere2"));
    CandySphere2->setText(QStringLiteral("Imprime"));
    CandySphere2->setToolTip(QStringLiteral("Saca una copia impresa del listado F7"));
    connect(CandySphere1, &QToolButton::clicked, this, &HISTORICOCLIENTES::BUCACLIENTES);
    connect(CandyHCommand8, &QPushButton::clicked, this, &HISTORICOCLIENTES::genera_historial_video);
    connect(CandySphere2, &QToolButton::clicked, this, &HISTORICOCLIENTES::imprime_historial);

    SSPanel2 = new QFrame(this);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setFrameShape(QFrame::Panel);
    SSPanel2->setFrameShadow(QFrame::Raised);
    SSPanel2->setMinimumHeight(24);
    SSPanel2->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(dates);
    top->addWidget(clientPanel, 1);
    top->addWidget(CandyHCommand8);
    top->addWidget(CandySphere2);
    setRows(top, DBGrid2, SSPanel2);
}

HISTORICOCLIENTES::~HISTORICOCLIENTES() = default;

void HISTORICOCLIENTES::activated()
{
    const QDate today = QDate::currentDate();
    // Worked case: in March of year Y the boxes read "01/Y" and "03/Y", a range from the start of
    // the year to the current month.
    NUMERO[0]->setText(QStringLiteral("01/") + QString::number(today.year()));
    NUMERO[1]->setText(runtime::Format(today, u"mm/yyyy"));
    // The history goes back to the no-client condition on each activation, after the month boxes
    // are reset.
    showTickets(noClient());
}

void HISTORICOCLIENTES::showTickets(const db::Condition& where)
{
    // A database error is reported through showFailure and does not propagate out of the slot.
    try {
        showRows(*HISTORIAL, QStringLiteral("ENTRADAS"), where);
    } catch (const db::Error& e) {
        showFailure(e, this);
    }
}

void HISTORICOCLIENTES::BUCACLIENTES()
{
    // A cancelled pick leaves the client box unchanged; otherwise the picked row's key is written
    // into it.
    if (const auto picked = Picker::choose(PickerId::BUSCACLIENTES, this))
        Text1->setText(picked->key.toString());
}

void HISTORICOCLIENTES::genera_historial_video()
{
    // The condition starts empty; the first filter is taken as it is and each later one is ANDed
    // on, so with no filters it stays empty.
    db::Condition where;
    for (const db::Condition& c :
         historyFilters(Text1->text(), SSCheck1->isChecked(), NUMERO[0]->text(), NUMERO[1]->text())) {
        where = where.isEmpty() ? c : where && c;
    }
    showTickets(where);
}

void HISTORICOCLIENTES::FILTRO(const db::Condition& filter)
{
    zentrafix::FILTRO(*HISTORIAL, filter, TableRefusal::Plain, this);
}

QStringList HISTORICOCLIENTES::lines() const { return rowLines(HISTORIAL->recordset(), historyLine); }

void HISTORICOCLIENTES::imprime_historial()
{
    // A box whose text monthOf cannot read gives an empty string for that heading field instead of
    // a date.
    auto shown = [](const QLineEdit* box) {
        const auto month = monthOf(box->text());
        return month ? runtime::Format(*month, u"dd/mm/yyyy") : QString();
    };
    printRows(QStringLiteral("ENTRADAS"), historyLayout(shown(NUMERO[0]), shown(NUMERO[1])), lines(), this);
}

bool HISTORICOCLIENTES::eventFilter(QObject* watched, QEvent* e)
{
    // A mouse release on SSPanel2 prints; the event is still passed on to the base filter.
    if (watched == SSPanel2 && e->type() == QEvent::MouseButtonRelease)
        imprime_historial();
    return QWidget::eventFilter(watched, e);
}

} // namespace zentrafix
