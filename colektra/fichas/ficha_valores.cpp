// Values in the second currency, the issue option of stamps and the calendar buttons.
#include "colektra/fichas/ficha.h"

#include "colektra/core/programa.h"
#include "colektra/fichas/textos_ficha.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/format_number.h"
#include "platform/runtime/val.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace colektra {

void Ficha::segundaMoneda(QLineEdit* caja, QLabel* etiqueta, double factor, const QString& moneda)
{
    // Read the box again: its comma handler, connected first, may have rewritten it since
    // this change began.
    const double valor = runtime::Val(caja->text());
    const double producto = valor * factor;
    if (!std::isfinite(valor) || !std::isfinite(producto)) {
        // Too large to convert: no amount rather than the one of an earlier text.
        etiqueta->clear();
        return;
    }
    if (valor == 0) {
        etiqueta->setText(QStringLiteral("(0 ") + moneda + QLatin1Char(')'));
        return;
    }
    etiqueta->setText(QLatin1Char('(') + runtime::Format(producto, u"#,##.00") + QLatin1Char(' ') + moneda
                      + QLatin1Char(')'));
}

void Ficha::ValorCompra_Change()
{
    const RegistroConfiguracion& c = programa().DatosConfiguracion;
    segundaMoneda(ValorCompra, SegundaD[0], c.CFactorVC.toDouble(), c.C2MonedaCompra.texto().trimmed());
}

void Ficha::ValorMercado_Change()
{
    const RegistroConfiguracion& c = programa().DatosConfiguracion;
    segundaMoneda(ValorMercado, SegundaD[1], c.CFactorVM.toDouble(), c.C2MonedaMercado.texto().trimmed());
}

void Ficha::EmitidoNo_Click()
{
    if (Botones[8]->isHidden())
        return;
    AccesoCal[0]->setEnabled(false);
    FechaEmision->clear();
}

void Ficha::EmitidoSi_Click()
{
    if (Botones[8]->isHidden())
        return;
    AccesoCal[0]->setEnabled(true);
}

void Ficha::AccesoCal_Click(int indice)
{
    QLineEdit* destino = nullptr;
    if (indice == 0)
        destino = Emision ? Emision : FechaEmision;
    else if (indice == 1)
        destino = FechaAdquisicion;
    if (!destino)
        return;
    // A calendar closed without choosing leaves the date as it was.
    if (const std::optional<QDate> fecha = elegirFecha(this))
        destino->setText(textoFecha(*fecha));
}

} // namespace colektra
