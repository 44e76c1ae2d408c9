#pragma once
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/billing/document_editor.h"
#include "zentrafix/billing/facturas.h"
#include "zentrafix/billing/line_grid.h"
#include "zentrafix/billing/pedidos.h"
#include "zentrafix/billing/presupuestos.h"
#include "zentrafix/billing/resumen.h"
#include "zentrafix/billing/totals_panel.h"

#include "platform/runtime/currency.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace editor_test {

using zentrafix::DocumentEditor;
using zentrafix::FACTURAS;
using zentrafix::PEDIDOS;
using zentrafix::PRESUPUESTOS;

inline db::Value money(const char* amount)
{
    return db::Value::fromCurrencyScaled(runtime::Currency::fromInvariantText(QString::fromLatin1(amount))->raw());
}

// The main window on a fresh DATOS.MDB with rates 21, 10 and 4 %, a surcharge of 5.2 %,
// two clients, a supplier, two articles and a workshop ticket.
//   ANA RUIZ: 10 % discount, tariff 2, with surcharge.   LUIS PEREZ: tariff 1, no surcharge.
//   MOT-1 "MOTOR" at 21 %: PVP 100, 90, 80, cost 60, 10 in stock.   MO "MANO DE OBRA" at 10 %: PVP 30.
class EditorTest : public zentrafix_test::OfficeTest {
protected:
    EditorTest()
    {
        setConfig("IVA1", 21.0);
        setConfig("IVA2", 10.0);
        setConfig("IVA3", 4.0);
        setConfig("RE", 5.2);
        setConfig("RECARGO_PROPIO", 1.4);
        setConfig("N_FRA", 7);
        setConfig("N_ALB", 3);
        setConfig("NUMEROPRESUPUESTO", 11);
        setConfig("NUMERO_PEDIDO", 20);
        setConfig("NUMEROREAL", 40);
        client("ANA RUIZ",
               {{"DIRECCION", "MAYOR 1"},
                {"CP", "28001"},
                {"POBLACION", "MADRID"},
                {"DNI", "12345678Z"},
                {"DESCUENTO", 10.0},
                {"TARIFA", "2"},
                {"RECARGO", true}});
        client("LUIS PEREZ", {{"TARIFA", "1"}, {"RECARGO", false}});
        addRow("PROVEEDORES", {{"NOMBRE_COMERCIAL", "RECAMBIOS SA"}, {"DIRECCION", "POLIGONO 3"}});
        article("MOT-1", "MOTOR",
                {{"IVA", 21.0},
                 {"PVP1", money("100")},
                 {"PVP2", money("90")},
                 {"PVP3", money("80")},
                 {"COSTO1", money("60")},
                 {"EXISTENCIAS", 10.0}});
        article("MO", "MANO DE OBRA", {{"IVA", 10.0}, {"PVP1", money("30")}, {"PVP2", money("30")}});
        ticket("ANA RUIZ", 501, 30, QDate(2026, 2, 2));
    }

    template <class W>
    W* editor(const char* name)
    {
        W* w = open<W>(name);
        if (w)
            w->Form_Activate(); // as the frame does when the child comes to the front
        return w;
    }

    // New in the editor `window`, for `who` (a delivery note when asked), with one motor.
    DocumentEditor* withAMotor(const char* window, const char* who, bool deliveryNote = false)
    {
        auto* e = editor<DocumentEditor>(window);
        if (!e)
            return nullptr;
        startNew(e, who);
        if (deliveryNote)
            e->option3d7->setChecked(true);
        codeLine(e, "MOT-1");
        return e;
    }

    // New, answering the counterparty picker by typing `who` (null: cancelled).
    static void startNew(DocumentEditor* e, const QString& who)
    {
        pickNext(who);
        e->nueva_factura();
    }

    // The next picker takes its current row (after `select`, when given, has run on it).
    static void acceptNext(std::function<void(zentrafix::Picker*)> select = {})
    {
        zentrafix_test::whenModal([select](QWidget* w) {
            auto* picker = qobject_cast<zentrafix::Picker*>(w);
            ASSERT_NE(picker, nullptr);
            if (select)
                select(picker);
            picker->Aceptar->click();
        });
    }

    // Opens the summary and accepts it, from its default start date or from `from`.
    static void summary(zentrafix::FACTURAS* f, const char* from = nullptr)
    {
        zentrafix_test::whenModal([from](QWidget* w) {
            auto* dialog = qobject_cast<zentrafix::resumen*>(w);
            ASSERT_NE(dialog, nullptr);
            if (from)
                dialog->numero2(0)->setText(QString::fromLatin1(from));
            dialog->dbpush1->click();
        });
        f->falbaranes();
    }

    static int col(DocumentEditor* e, const char* field) { return e->profile().columnOf(QString::fromLatin1(field)); }

    // Types `text` into a cell, as the grid stores it, and presses Enter there when asked.
    static void type(DocumentEditor* e, int row, const char* field, const QString& text, bool enter = true)
    {
        const QModelIndex cell = e->lineModel()->index(row, col(e, field));
        e->list3->setCurrentIndex(cell);
        e->lineModel()->setData(cell, text);
        if (enter)
            e->list3_KeyPress(Qt::Key_Return);
    }

    // A line by its code (Enter in the code column), then its quantity.
    static void codeLine(DocumentEditor* e, const QString& code, const QString& quantity = "1")
    {
        const int row = e->lineModel()->lineCount();
        type(e, row, "CODIGO", code);
        if (quantity != "1")
            type(e, row, "CANTIDAD", quantity);
    }

    static QString cell(DocumentEditor* e, int row, const char* field)
    {
        return e->lineModel()->index(row, col(e, field)).data().toString();
    }

    // The header boxes: 4 the date, 5 the delivery note's number, 6 the number, 100 the carriage typed.
    static QString box(DocumentEditor* e, int index) { return e->numero.value(index)->text(); }

    static const zentrafix::TotalsPanel& panel(DocumentEditor* e) { return e->totalsPanel(); }
    using Row = zentrafix::TotalsPanel::RateRow;
    // One column of the totals panel (&Row::rate, net, base or vat), a rate to an entry.
    static QStringList figures(DocumentEditor* e, QLabel* Row::*cell)
    {
        QStringList texts;
        for (int k = 0; k < panel(e).rateCount(); ++k)
            texts << (panel(e).rateRow(k).*cell)->text();
        return texts;
    }

    // Carriage typed into its box, fixed with Enter.
    static void carriage(DocumentEditor* e, const QString& amount)
    {
        e->numero[100]->setText(amount);
        e->NUMERO_KeyPress(100, Qt::Key_Return);
    }

    static int count(const QString& table, const db::Condition& where = {})
    {
        return datos().openRecordset(table, where).recordCount();
    }
    static db::Value field(const QString& table, const db::Condition& where, const QString& name)
    {
        db::Recordset rs = datos().openRecordset(table, where);
        return rs.recordCount() ? rs.value(name) : db::Value();
    }
    static qint64 scaled(const db::Value& v) { return v.toCurrencyScaled(); }
    static qint64 scaled(const char* amount) { return money(amount).toCurrencyScaled(); }

    // Lets messages queued by the grid show.
    static void settle() { QCoreApplication::processEvents(); }
};

} // namespace editor_test
