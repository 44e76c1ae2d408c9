// Values in the second currency, the issue option of stamps and the calendar buttons.
#include "colektra/fichas/ficha.h"

#include "colektra/core/programa.h"
#include "colektra/core/ficha/textos_ficha.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace colektra {

void Ficha::ValorCompra_Change()
{
    SegundaD[0]->setText(estado_.segundaMoneda(Control::ValorCompra, programa().DatosConfiguracion));
}

void Ficha::ValorMercado_Change()
{
    SegundaD[1]->setText(estado_.segundaMoneda(Control::ValorMercado, programa().DatosConfiguracion));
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
