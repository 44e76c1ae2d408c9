/*
 * Builds the ticket card shared by intake and release. It holds sixteen line edits in Text1 keyed
 * 0 to 15, the date box NUMERO, a hidden key box Text3 and two or three check boxes, each bound to
 * a field of the caller's data control and laid out in owner, appliance and fault groups. The date
 * box converts between stored dates and dd/mm/yyyy text. A single event filter moves the focus
 * along the order nextInChain defines when Enter is pressed.
 */
#include "zentrafix/workshop/ticket_card.h"

#include "zentrafix/core/child_window.h"

#include "platform/forms/binding.h"
#include "platform/forms/data_control.h"
#include "platform/runtime/format_date.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zentrafix {

namespace {

// A stored date shows as dd/mm/yyyy, and an unreadable value shows as an empty box. Text that is
// no real date parses to a null value, so "31/02/2026" gives null rather than a shifted date.
forms::FieldFormat dateBoxFormat()
{
    forms::FieldFormat f;
    f.format = [](const db::Value& v) -> QString {
        bool ok = false;
        const QDate d = v.toDate(&ok);
        return ok && d.isValid() ? runtime::Format(d, u"dd/mm/yyyy") : QString();
    };
    f.parse = [](const QString& text) -> db::Value {
        const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? db::Value(d) : db::Value();
    };
    return f;
}

// Enter in a box of the card moves to the next box of the chain.
class EnterMovesOn : public QObject {
public:
    // Copies the card's pointers, which is why buildTicketCard creates it only after every box
    // exists.
    EnterMovesOn(const TicketCard& card, QObject* parent) : QObject(parent), card_(card) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Return and keypad Enter act alike. The key is consumed only when the watched widget
            // has a next box; otherwise the event goes on as usual.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (QWidget* next = card_.nextInChain(static_cast<QWidget*>(watched))) {
                    next->setFocus();
                    return true;
                }
            }
        }
        return false;
    }

private:
    TicketCard card_; // the boxes, not owned
};

} // namespace

// The order is Text1[0], NUMERO, Text1[1], then up by one key; from 15, (15 + 1) % 16 gives 0,
// closing the loop. A widget outside the card gets null.
QWidget* TicketCard::nextInChain(QWidget* from) const
{
    if (from == Text1.value(0))
        return NUMERO;
    if (from == NUMERO)
        return Text1.value(1);
    for (auto it = Text1.cbegin(); it != Text1.cend(); ++it)
        if (it.value() == from)
            return Text1.value((it.key() + 1) % 16);
    return nullptr;
}

TicketCard buildTicketCard(QWidget* owner, forms::DataControl* data, bool withInvoiced)
{
    TicketCard c;
    forms::Binding& binding = data->binding();
    c.panel1 = new QFrame(owner);
    c.panel1->setObjectName(QStringLiteral("panel1"));
    auto* layout = new QGridLayout(c.panel1);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    auto tight = [](QGridLayout* grid) {
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setVerticalSpacing(1);
        grid->setHorizontalSpacing(4);
    };

    // A limit of 0 leaves the length open, as for the entry number.
    auto text = [&](int index, const QString& field, int limit) {
        auto* box = new QLineEdit(c.panel1);
        box->setObjectName(QStringLiteral("Text1_%1").arg(index));
        if (limit > 0)
            box->setMaxLength(limit);
        selectAllOnFocus(box);
        binding.bind(box, field);
        c.Text1.insert(index, box);
        return box;
    };
    // Appends a labelled row at the grid's next free row; without b, the first widget spans both
    // columns.
    auto row = [](QGridLayout* grid, const QString& label, QWidget* a, QWidget* b = nullptr) {
        const int r = grid->rowCount();
        grid->addWidget(new QLabel(label), r, 0);
        grid->addWidget(a, r, 1, 1, b ? 1 : 2);
        if (b)
            grid->addWidget(b, r, 2);
    };

    auto* strip = new QGridLayout;
    strip->addWidget(new QLabel(QStringLiteral("Número de Entrada")), 0, 0);
    text(0, QStringLiteral("NUMERO"), 0)->setMaximumWidth(90);
    strip->addWidget(c.Text1[0], 0, 1);
    c.NUMERO = new QLineEdit(c.panel1);
    c.NUMERO->setObjectName(QStringLiteral("NUMERO"));
    // The mask keeps the slashes in place, so the text has the dd/MM/yyyy shape that the parser
    // expects.
    c.NUMERO->setInputMask(QStringLiteral("99/99/9999"));
    selectAllOnFocus(c.NUMERO);
    binding.bind(c.NUMERO, QStringLiteral("FECHA"), dateBoxFormat());
    strip->addWidget(new QLabel(QStringLiteral("Fecha de Entrada")), 0, 2);
    c.NUMERO->setMaximumWidth(100);
    strip->addWidget(c.NUMERO, 0, 3);
    strip->setColumnStretch(4, 1);
    // Never shown, but it holds NUMEROREAL, the ticket's key, which the tests read to tell which
    // ticket is on the card.
    c.Text3 = new QLineEdit(c.panel1);
    c.Text3->setObjectName(QStringLiteral("Text3"));
    c.Text3->hide();
    binding.bind(c.Text3, QStringLiteral("NUMEROREAL"));
    layout->addLayout(strip, 0, 0, 1, 2);

    auto* owner1 = new QGroupBox(QStringLiteral(" Datos del propietario:"), c.panel1);
    auto* og = new QGridLayout(owner1);
    tight(og);
    row(og, QStringLiteral("Nombre:"), text(1, QStringLiteral("CLIENTE"), 50));
    row(og, QStringLiteral("Dirección:"), text(2, QStringLiteral("DIRECCION"), 50));
    QLineEdit* cp = text(3, QStringLiteral("CP"), 5);
    cp->setMaximumWidth(70);
    row(og, QStringLiteral("Código Postal y Población"), cp, text(4, QStringLiteral("POBLACION"), 50));
    row(og, QStringLiteral("D.N.I./C.I.F."), text(5, QStringLiteral("DNI"), 20));
    row(og, QStringLiteral("Teléfonos:"), text(6, QStringLiteral("TELEFONOS"), 50));
    row(og, QStringLiteral("Persona que recoje:"), text(7, QStringLiteral("RECOGE"), 50));
    row(og, QStringLiteral("D.N.I. Persona reco."), text(8, QStringLiteral("DNIRECOGE"), 20));
    // The owner group spans rows 1 and 2 of the left column, while the appliance and fault groups
    // stack in the right column.
    layout->addWidget(owner1, 1, 0, 2, 1);

    auto* device = new QGroupBox(QStringLiteral(" Datos del aparato a reparar:"), c.panel1);
    auto* dg = new QGridLayout(device);
    tight(dg);
    row(dg, QStringLiteral("Aparato:"), text(9, QStringLiteral("APARATO"), 50));
    row(dg, QStringLiteral("Número de Serie:"), text(10, QStringLiteral("NUMEROSERIE"), 20));
    layout->addWidget(device, 1, 1);

    auto* fault = new QGroupBox(QStringLiteral(" Datos de la Averia:"), c.panel1);
    auto* fg = new QGridLayout(fault);
    tight(fg);
    // Boxes 11 to 15 bind D1 to D5, one per grid row from 0 to 4.
    for (int i = 11; i <= 15; ++i)
        fg->addWidget(text(i, QStringLiteral("D%1").arg(i - 10), 50), i - 11, 0, 1, 2);
    const char* checks[] = {"¿Confecciona presupuesto?", "Reparado", "\tFacturado"};
    const char* fields[] = {"PRESUPUESTO", "REPARADO", "FACTURADO"};
    // withInvoiced adds FACTURADO as check 2. Positions are row 5 + i / 2 and column i % 2, so
    // checks 0 and 1 share row 5 and check 2 starts row 6.
    for (int i = 0; i < (withInvoiced ? 3 : 2); ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(checks[i]), c.panel1);
        box->setObjectName(QStringLiteral("SSCheck1_%1").arg(i));
        binding.bind(box, QString::fromLatin1(fields[i]));
        c.SSCheck1.insert(i, box);
        fg->addWidget(box, 5 + i / 2, i % 2);
    }
    layout->addWidget(fault, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // One filter, owned by panel1, watches every Text1 box and NUMERO; Text3 stays outside the
    // chain.
    auto* enter = new EnterMovesOn(c, c.panel1);
    for (QLineEdit* box : c.Text1)
        box->installEventFilter(enter);
    c.NUMERO->installEventFilter(enter);
    return c;
}

} // namespace zentrafix
