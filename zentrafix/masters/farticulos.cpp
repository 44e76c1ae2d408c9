/*
 * Builds the article card on MasterFile: code, description and VAT combo on the first tab with six
 * price boxes in three net/inclusive pairs plus stock, and three suppliers with costs on the
 * second tab. Amount boxes are bound to their fields through a format that shows thousands
 * separators and reads numbers back in the regional style. Each activation reloads the VAT rates,
 * and whether prices are typed VAT-inclusive, from the configuration row, which decides the
 * editable box of each pair. A one-second timer, and a call just before storing, fill in each
 * pair's computed price.
 */
#include "zentrafix/masters/farticulos.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/typed_number.h"
#include "zentrafix/masters/article_prices.h"
#include "zentrafix/masters/picker.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/forms/binding.h"
#include "platform/forms/data_control.h"
#include "platform/runtime/currency.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace zentrafix {

namespace {

MasterFileConfig articulos()
{
    MasterFileConfig c;
    c.name = QStringLiteral("FARTICULOS");
    c.caption = QStringLiteral("Fichero de Artículos");
    c.table = QStringLiteral("ARTICULOS");
    c.controlName = QStringLiteral("ARTICULOS");
    c.keyField = QStringLiteral("CODIGO");
    c.option6Caption = QStringLiteral("Descripción");
    c.option6Field = QStringLiteral("DESCRIPCION");
    c.option5Caption = QStringLiteral("Código ");
    c.option5Field = QStringLiteral("CODIGO");
    c.column1Caption = c.column1Field = QStringLiteral("CODIGO");
    c.column2Caption = c.column2Field = QStringLiteral("DESCRIPCION");
    c.saveMessage = QStringLiteral("Artículo Almacenado");
    c.deleteQuestion = QStringLiteral("¿Esta seguro de querer borrar el artículo?");
    c.tabs = {QStringLiteral("Ficha"), QStringLiteral("Proveedores")};
    return c;
}

forms::FieldFormat amountBoxFormat()
{
    forms::FieldFormat f;
    // Null shows as empty; currency values go through runtime::Currency from their scaled form,
    // others through double, both with the pattern #,###,###.##.
    f.format = [](const db::Value& v) -> QString {
        constexpr QStringView pattern = u"#,###,###.##";
        if (v.isNull())
            return {};
        if (v.kind() == db::Value::Currency)
            return formatAmount(std::optional(runtime::Currency::fromRaw(v.toCurrencyScaled())), pattern);
        return formatAmount(std::optional(v.toDouble()), pattern);
    };
    f.parse = [](const QString& text) -> db::Value {
        if (text.trimmed().isEmpty())
            return {};
        if (const auto v = readNumber(text, 0.0))
            return *v;
        return text; // the field refuses it when the row is stored
    };
    return f;
}

} // namespace

FARTICULOS::FARTICULOS(QWidget* parent) : MasterFile(articulos(), parent)
{
    // The search command opens the supplier picker on this card.
    bind(Command::Busca, [this] { ayuda_proveedor(); });
    addText(11, QStringLiteral("CODIGO"), 18, QStringLiteral("Código "));
    addText(10, QStringLiteral("DESCRIPCION"), 50, QStringLiteral("Descripción"));
    addCombo(QStringLiteral("IVA"), QStringLiteral("% I.V.A."));
    // Prices go below the rows already on the first tab: pair p on row base+p, with the net label
    // and box in columns 0 and 1 and the inclusive ones in 2 and 3; i = 3 gives row base+1, column
    // 2, "P.V.P. 2 Con I.V.A.".
    auto* ficha = static_cast<QGridLayout*>(tabPage(0)->layout());
    const int base = ficha->rowCount();
    const char* priceFields[] = {"PVP1", "PVPI1", "PVP2", "PVPI2", "PVP3", "PVPI3"};
    for (int i = 0; i < 6; ++i) {
        const QString label = QStringLiteral("P.V.P. %1 %2 I.V.A.")
                                  .arg(i / 2 + 1)
                                  .arg(i % 2 ? QStringLiteral("Con") : QStringLiteral("Sin"));
        addAmount(i, QString::fromLatin1(priceFields[i]), label, 0, base + i / 2, (i % 2) * 2);
    }
    addAmount(6, QStringLiteral("EXISTENCIAS"), QStringLiteral("Existencias"), 0, base + 3, 0);
    addAmount(7, QStringLiteral("MINIMO"), QStringLiteral("Exis. Minimas"), 0, base + 3, 2);
    for (int k = 0; k < 3; ++k) {
        addText(k, QStringLiteral("PROVEEDOR%1").arg(k + 1), 50, QStringLiteral("\tProveedor"), 1);
        auto* grid = static_cast<QGridLayout*>(tabPage(1)->layout());
        // Each cost sits on the last row of the supplier tab, beside the supplier box just added,
        // in columns 2 and 3.
        addAmount(8 + k, QStringLiteral("COSTO%1").arg(k + 1), QStringLiteral(" Costo "), 1, grid->rowCount() - 1, 2);
    }

    dbpush4 = new QPushButton(QStringLiteral("Proveedor"), this);
    dbpush4->setObjectName(QStringLiteral("dbpush4"));
    dbpush4->setToolTip(QStringLiteral("Localiza el proveedor F4"));
    dbpush4->setFocusPolicy(Qt::NoFocus);
    connect(dbpush4, &QPushButton::clicked, this, &FARTICULOS::ayuda_proveedor);
    addHint(dbpush4, QStringLiteral("Ayuda Proveedores"), false);
    if (auto* buttons = findChild<QVBoxLayout*>(QStringLiteral("buttons")))
        buttons->insertWidget(4, dbpush4);

    finishCard({Text1[11], Text1[10], Combo1, numero[0], numero[1], numero[2], numero[3], numero[4], numero[5],
                numero[6], numero[7], Text1[0], numero[8], Text1[1], numero[9], Text1[2], numero[10]});

    // The timer runs from construction for the window's whole life, one tick per second.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FARTICULOS::Timer1_Timer);
    Timer1->start();
}

QLineEdit* FARTICULOS::addAmount(int index, const QString& field, const QString& label, int tab, int row, int column)
{
    QWidget* page = tabPage(tab);
    auto* grid = static_cast<QGridLayout*>(page->layout());
    auto* box = new QLineEdit(page);
    box->setObjectName(QStringLiteral("numero_%1").arg(index));
    box->setAlignment(Qt::AlignRight);
    selectAllOnFocus(box);
    // The index is the key into numero, so Timer1_Timer and Form_Activate find boxes 0 to 5 as the
    // price pairs.
    numero.insert(index, box);
    grid->addWidget(new QLabel(label, page), row, column);
    grid->addWidget(box, row, column + 1);
    data()->binding().bind(box, field, amountBoxFormat());
    return box;
}

void FARTICULOS::fillLists()
{
    // Without a configuration row the list becomes empty and vatIncluded_ keeps its previous
    // value.
    const db::Recordset config = configuracionRow();
    QStringList rates;
    if (config.isOpen() && config.recordCount() > 0) {
        // IVA1 is always listed; IVA2 and IVA3 only when not null.
        rates << config.value(QStringLiteral("IVA1")).toString();
        for (const char* f : {"IVA2", "IVA3"})
            if (const db::Value v = config.value(QString::fromLatin1(f)); !v.isNull())
                rates << v.toString();
        vatIncluded_ = config.value(QStringLiteral("IVAINCLUIDO")).toBool();
    }
    QStringList now;
    for (int i = 0; i < Combo1->count(); ++i)
        now << Combo1->itemText(i);
    // An unchanged list is left alone, so the current choice is not disturbed.
    if (now == rates)
        return;
    // The list shows the stored rate of the row on screen; filling it changes no row.
    const QSignalBlocker block(Combo1);
    const QString shown = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(rates);
    // A shown rate missing from the new list gives index -1, leaving no rate selected.
    Combo1->setCurrentIndex(Combo1->findText(shown));
}

void FARTICULOS::Form_Activate()
{
    fillLists();
    // vatIncluded_ true enables boxes 1, 3 and 5 (inclusive), false enables 0, 2 and 4 (net);
    // fillLists runs first so the flag is current.
    for (int i = 0; i < 6; ++i)
        numero[i]->setEnabled((i % 2 == 1) == vatIncluded_);
    MasterFile::Form_Activate();
}

void FARTICULOS::afterDelete()
{
    // The list follows the row shown; nothing to select on a row that is not new.
}

void FARTICULOS::beforeStore()
{
    // A price typed less than a second before saving is stored with its pair.
    Timer1_Timer();
}

void FARTICULOS::ayuda_proveedor()
{
    const auto picked = Picker::choose(PickerId::buscaproveedores, this);
    // lastBox_ is the key of the last focused text box, which is the first supplier box before any
    // focus; a cancelled pick only returns focus.
    QLineEdit* box = Text1.value(lastBox_);
    if (!box)
        return;
    if (picked)
        box->setText(picked->key.toString());
    box->setFocus();
}

void FARTICULOS::Timer1_Timer()
{
    if (isLocked())
        return; // the card shows the stored prices; nothing is computed into them
    std::array<QString, 6> texts;
    for (int i = 0; i < 6; ++i)
        texts[size_t(i)] = numero[i]->text();
    // Worked case: rate 21 with net prices typed and numero[0] at 100 makes texts[1] the regional
    // text of 100 × 1.21.
    completePrices(texts, vatIncluded_, Combo1->currentText());
    // Only a price the user typed is computed from: a stored price is shown rounded, and
    // computing from what is shown would change the other price of the pair unasked.
    for (int pair = 0; pair < 3; ++pair) {
        const int from = 2 * pair + (vatIncluded_ ? 1 : 0);
        const int to = 2 * pair + (vatIncluded_ ? 0 : 1);
        // isModified is set only by user edits, so a price loaded from the row never drives its
        // pair; writing only on a difference avoids resetting the box every tick.
        if (numero[from]->isModified() && numero[to]->text() != texts[size_t(to)])
            numero[to]->setText(texts[size_t(to)]);
    }
}

bool FARTICULOS::eventFilter(QObject* watched, QEvent* e)
{
    // Focus on any Text1 box records its key for ayuda_proveedor; focus on the first price box
    // shows the hint to press Enter.
    if (e->type() == QEvent::FocusIn) {
        for (auto it = Text1.cbegin(); it != Text1.cend(); ++it)
            if (it.value() == watched)
                lastBox_ = it.key();
        if (watched == numero.value(0))
            Program::instance().MENSAJE(QStringLiteral("Pulse Enter Para calcular precios"));
    }
    return MasterFile::eventFilter(watched, e);
}

} // namespace zentrafix
