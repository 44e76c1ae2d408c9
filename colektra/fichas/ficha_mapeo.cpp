// Showing the card the window holds, and clearing it for a new one.
#include "colektra/fichas/ficha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace colektra {

namespace {

// Turns the "Si" option off and leaves "No" as it was.
void apagar(QRadioButton* opcion)
{
    opcion->setAutoExclusive(false);
    opcion->setChecked(false);
    opcion->setAutoExclusive(true);
}

} // namespace

void Ficha::MostrarFicha(db::Recordset& fichas)
{
    // Another card, or the same one afresh: removals of an unsaved edit are forgotten.
    estado_.leer(fichas);
    mostrarEstado();
}

void Ficha::mostrarEstado()
{
    // The boxes write into the card as they are filled, and a country refills the currency
    // list: each field shows what was read.
    const EstadoFicha leido = estado_;
    for (const CampoFicha& campo : col_.campos) {
        if (!leido.leido(campo))
            continue;
        switch (campo.copia) {
        case Copia::SiNo:
            OpcionNo->setChecked(true);
            if (leido.si)
                OpcionSi->setChecked(true);
            break;
        case Copia::Moneda: mostrarMoneda(leido.texto(Control::CODMonFra)); break;
        default: ponerTexto(campo.control, campo.indice, leido.texto(campo.control, campo.indice)); break;
        }
        if (campo.copia == Copia::Foto && campo.campo == col_.camposFoto.back())
            cargarFotos();
    }
    estado_.fijarMostrado();
}

void Ficha::mostrarMoneda(const QString& codigo)
{
    quitarMonedaAjena();
    if (CODMonFra->count() > 0)
        CODMonFra->setCurrentIndex(0);
    const int i = CODMonFra->findText(codigo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) {
        CODMonFra->setCurrentIndex(i);
    } else if (!codigo.isEmpty()) {
        // A code that is not among the country's is kept, not replaced by the first.
        CODMonFra->insertItem(0, codigo);
        CODMonFra->setCurrentIndex(0);
        monedaAjena_ = codigo;
    }
}

void Ficha::quitarMonedaAjena()
{
    if (monedaAjena_.isEmpty())
        return;
    const int i = CODMonFra->findText(monedaAjena_, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        CODMonFra->removeItem(i);
    monedaAjena_.clear();
}

void Ficha::cargarFotos()
{
    for (int k = 0; k < col_.numeroFotos(); ++k) {
        if (Ver[std::size_t(k)]->isChecked())
            mostrarFoto(k);
        else
            Foto[std::size_t(k)]->clear();
    }
}

void Ficha::LimpiarFicha()
{
    estado_.limpiar();
    for (QLineEdit* caja : {Referencia, NumeroSerie, Valor})
        if (caja)
            caja->clear();
    CODMonFra->clear();
    monedaAjena_.clear();
    apagar(OpcionSi);
    for (QLineEdit* caja : {Emision, FechaEmision, FechaAdquisicion, ValorCompra, ValorMercado})
        if (caja)
            caja->clear();
    Observaciones->clear();
    Historia->clear();
    for (QLineEdit* caja : {Diametro, Peso, Cantidad, TiradaPrevista, TiradaReal, CodYvert, CodEdifil, Localizacion})
        if (caja)
            caja->clear();
    for (QLineEdit* codigo : Codigos)
        codigo->clear();
    for (QPlainTextEdit* texto : Descripcion)
        texto->clear();
    for (QLabel* foto : Foto)
        foto->clear();
}

} // namespace colektra
