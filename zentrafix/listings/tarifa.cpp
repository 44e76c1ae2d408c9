/*
 * Shows a price list of a range of articles. Four radio options pick the price field, and tabs of
 * bound boxes pick a code or description range. Generating reads ARTICULOS again, filters and
 * sorts on the range field, then fills List1 with a heading, a rule and one tarifaLine per row.
 * Activation applies the list font from the configuration row. Printing takes List1's text, not
 * the table, so it prints what is on screen.
 */
#include "zentrafix/listings/tarifa.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/listings/article_range.h"
#include "zentrafix/listings/listing_rows.h"
#include "zentrafix/printing/listing_run.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/forms/data_control.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zentrafix {

Tarifa::Tarifa(QWidget* parent)
    : ListingWindow(QStringLiteral("Tarifa"), QStringLiteral("TARIFA"), QStringLiteral("Tarifas de Precios"), parent)
{
    bind(Command::Nuevo, [this] { genera(); });
    bind(Command::Imprime, [this] { IMPRIME(); });

    TARTICULOS = tableControl(QStringLiteral("ARTICULOS"), this, QStringLiteral("TARTICULOS"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));

    auto* options = new QGroupBox(this);
    auto* optionsLayout = new QVBoxLayout(options);
    const char* captions[] = {"Costo", "P.V.P. 1", "P.V.P. 2", "P.V.P. 3"};
    // The options have no handler, so a new choice takes effect at the next generation.
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), options);
        o->setObjectName(QStringLiteral("SSOption1_%1").arg(i));
        SSOption1.insert(i, o);
        optionsLayout->addWidget(o);
    }
    // "P.V.P. 1" is the starting choice.
    SSOption1[1]->setChecked(true);

    // articleRangeTabs builds the range tabs whose bound boxes end up in Text1.
    SSTab1 = articleRangeTabs(this, QStringLiteral("Código 1"), Text1);
    CandyHCommand1 = commandButton(QStringLiteral("CandyHCommand1"), QStringLiteral("Listar F2"),
                                   QStringLiteral("Genera el Listado"));
    CandyHCommand2 = commandButton(QStringLiteral("CandyHCommand2"), QStringLiteral("Imprimir F7"),
                                   QStringLiteral("Saca una copia impresa del listado en pantalla"));
    connect(CandyHCommand1, &QPushButton::clicked, this, &Tarifa::genera);
    connect(CandyHCommand2, &QPushButton::clicked, this, &Tarifa::IMPRIME);

    auto* top = new QHBoxLayout;
    top->addWidget(options);
    top->addWidget(SSTab1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CandyHCommand1);
    buttons->addWidget(CandyHCommand2);
    buttons->addStretch(1);
    top->addLayout(buttons);
    setRows(top, List1);
}

Tarifa::~Tarifa() = default;

void Tarifa::activated()
{
    const db::Recordset config = configuracionRow();
    // The font is changed only when the configuration opens and has a row.
    if (config.isOpen() && config.recordCount() > 0) {
        QFont font = List1->font();
        const QString family = config.value(QStringLiteral("TARIFA_LETRA")).toString().trimmed();
        // A blank family keeps the list's current family.
        if (!family.isEmpty())
            font.setFamily(family);
        // A size that does not parse, or is not above zero, keeps the current size.
        if (const auto size = fontSizeFromText(config.value(QStringLiteral("TARIFA_PUNTOS")).toString());
            size && *size > 0)
            font.setPointSizeF(*size);
        List1->setFont(font);
    }
}

QString Tarifa::priceField() const
{
    const char* fields[] = {"COSTO1", "PVP1", "PVP2", "PVP3"};
    // Options are checked in order 0 to 3, and the first checked one decides. With none checked
    // the result is PVP1.
    for (int i = 0; i < 4; ++i)
        if (SSOption1.value(i)->isChecked())
            return QString::fromLatin1(fields[i]);
    return QStringLiteral("PVP1");
}

void Tarifa::genera()
{
    // On a failed read, List1 keeps its earlier lines.
    if (!readAgain(*TARTICULOS, this))
        return;
    // The field and both bounds come from the current tab, so the second tab filters and sorts on
    // the description.
    const ArticleRange range = articleRange(SSTab1, Text1);
    FILTRO(db::ge(range.field, range.from));
    FILTRO(db::le(range.field, range.to));
    ORDENA(range.field);

    // The list is cleared so it never mixes two runs.
    List1->clear();
    List1->addItem(tarifaListHeading());
    List1->addItem(QString(100, u'='));
    const QString field = priceField();
    // field is captured by reference, which is fine because rowLines uses the lambda before genera
    // returns.
    List1->addItems(rowLines(TARTICULOS->recordset(), [&field](const RowView& row) { return tarifaLine(row, field); }));
}

void Tarifa::FILTRO(const db::Condition& filter) { zentrafix::FILTRO(*TARTICULOS, filter, TableRefusal::Plain, this); }

void Tarifa::ORDENA(const QString& field) { zentrafix::ORDENA(*TARTICULOS, field, nullptr, this); }

QStringList Tarifa::listLines() const
{
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out << List1->item(i)->text();
    return out;
}

void Tarifa::IMPRIME()
{
    QStringList rows;
    const QStringList all = listLines();
    // Starting at 2 skips the heading and the '=' rule, since tarifaLayout prints its own titles.
    // The four blanks line the rows up under those titles.
    for (int i = 2; i < all.size(); ++i)
        rows << QStringLiteral("    ") + all.at(i);
    printRows(QStringLiteral("TARIFA"), tarifaLayout(), rows, this);
}

} // namespace zentrafix
