// Moving a card between the window and the current record.
#include "colektra/fichas/ficha.h"

#include "colektra/core/programa.h"
#include "colektra/fichas/textos_ficha.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace colektra {

namespace {

QString textoMostrado(const CampoFicha& campo, const db::Value& v)
{
    if (v.isNull())
        return QString();
    switch (campo.copia) {
    case Copia::Importe:
        return textoImporte(v.toDouble());
    case Copia::Nominal:
        return textoNominal(v.toDouble());
    case Copia::Cantidad:
        return textoCantidad(v.toDouble());
    case Copia::Fecha:
    case Copia::FechaEmision:
        return textoFecha(v.toDate());
    default:
        return v.toString();
    }
}

db::Value valorLeido(const CampoFicha& campo, const QString& texto)
{
    switch (campo.copia) {
    case Copia::Importe:
    case Copia::Nominal:
        return leerNumeroConPunto(texto);
    case Copia::Cantidad:
        return leerNumeroRegional(texto);
    case Copia::Fecha:
    case Copia::FechaEmision: {
        const std::optional<QDate> fecha = leerFecha(texto);
        return fecha ? db::Value(*fecha) : db::Value();
    }
    default:
        return texto;
    }
}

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
    fotosABorrar_.clear();
    mostrados_.clear();
    for (const CampoFicha& campo : col_.campos) {
        db::Value v;
        try {
            v = fichas.value(campo.campo);
        } catch (const db::Error&) {
            // A field that cannot be read leaves its control as it is; the card shows the rest.
            continue;
        }
        switch (campo.copia) {
        case Copia::SiNo:
            OpcionNo->setChecked(true);
            if (v.toBool())
                OpcionSi->setChecked(true);
            continue;
        case Copia::Moneda: {
            const QString codigo = v.isNull() ? QString() : v.toString();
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
            break;
        }
        case Copia::TextoEmision: {
            ponerTexto(campo.control, campo.indice, textoMostrado(campo, v));
            if (const std::optional<QDate> fecha = leerFecha(textoDe(campo.control, campo.indice)))
                ponerTexto(campo.control, campo.indice, textoFecha(*fecha));
            break;
        }
        default:
            ponerTexto(campo.control, campo.indice, textoMostrado(campo, v));
            break;
        }
        mostrados_.insert(campo.campo, Mostrado{textoDe(campo.control, campo.indice), v});
        if (campo.copia == Copia::Foto && campo.campo == col_.camposFoto.back())
            cargarFotos();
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

void Ficha::GuardarFicha(db::Recordset& fichas)
{
    for (const CampoFicha& campo : col_.campos) {
        if (campo.copia == Copia::SiNo) {
            fichas.setValue(campo.campo, db::Value(OpcionSi->isChecked()));
            continue;
        }
        const QString texto = textoDe(campo.control, campo.indice);
        const auto mostrado = mostrados_.constFind(campo.campo);
        // An unchanged box stores the value it showed, not its rounded or formatted text.
        if (mostrado != mostrados_.cend() && mostrado->texto == texto)
            fichas.setValue(campo.campo, mostrado->valor);
        else
            fichas.setValue(campo.campo, valorLeido(campo, texto));
    }
}

void Ficha::LimpiarFicha()
{
    fotosABorrar_.clear();
    mostrados_.clear();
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
    for (int k = 0; k < col_.numeroFotos(); ++k) {
        Foto[std::size_t(k)]->clear();
        ponerFotoTag(k, QString());
    }
}

} // namespace colektra
