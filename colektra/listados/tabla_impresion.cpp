#include "colektra/listados/tabla_impresion.h"

#include "colektra/core/fotos.h"
#include "colektra/core/procedimientos.h"
#include "colektra/core/programa.h"
#include "colektra/tablas/vistas.h"
#include "colektra/ventanas/cargar_lista.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QFileInfo>
#include <span>

namespace colektra {

namespace {

// A column of a print table and the view column it takes its value from.
struct Columna {
    const char* impresion;
    const char* vista;
};

const Columna kMonedas[] = {
    {"Referencia", "Referencia"}, {"COD_Pais", "País"}, {"Valor", "Valor"}, {"COD_MFraccion", "Moneda"},
    {"Emision", "Emisión"}, {"FechaAdquisicion", "Fecha de adquisición"},
    {"COD_EstadoCon", "Estado de conservación"}, {"COD_Ceca", "Ceca"}, {"ValorCompra", "Valor de compra"},
    {"ValorMercado", "Valor de mercado"}, {"COD_Proveedor", "Proveedor"}, {"Observaciones", "Observaciones"},
    {"Historia", "Historia"}, {"TextoAnverso", "Descripción del anverso"},
    {"TextoReverso", "Descripción del reverso"}, {"FotoAnverso", "Foto del anverso"},
    {"FotoReverso", "Foto del reverso"}, {"COD_Canto", "Canto"}, {"COD_Material", "Material"},
    {"Diametro", "Diámetro"}, {"Peso", "Peso"}, {"Localizacion", "Localización"}, {"COD_Familia", "Familia"},
    {"COD_SubFamilia", "Subfamilia"}, {"Repetida", "¿Repetida?"},
};
const Columna kBilletes[] = {
    {"Referencia", "Referencia"}, {"NumeroSerie", "Número de Serie"}, {"COD_Pais", "País"}, {"Valor", "Valor"},
    {"COD_MFraccion", "Moneda"}, {"FechaEmision", "Fecha de emisión"}, {"FechaAdquisicion", "Fecha de adquisición"},
    {"COD_EstadoCon", "Estado de conservación"}, {"COD_Ceca", "Ceca"}, {"ValorCompra", "Valor de compra"},
    {"ValorMercado", "Valor de mercado"}, {"COD_Proveedor", "Proveedor"}, {"Observaciones", "Observaciones"},
    {"Historia", "Historia"}, {"TextoAnverso", "Descripción del anverso"},
    {"TextoReverso", "Descripción del reverso"}, {"FotoAnverso", "Foto del anverso"},
    {"FotoReverso", "Foto del reverso"}, {"Localizacion", "Localización"}, {"COD_Familia", "Familia"},
    {"COD_SubFamilia", "Subfamilia"}, {"Repetido", "¿Repetido?"},
};
const Columna kSellos[] = {
    {"Referencia", "Referencia"}, {"COD_Pais", "País"}, {"Valor", "Valor"}, {"COD_Moneda", "Moneda"},
    {"FechaEmision", "Fecha de emisión"}, {"FechaAdquisicion", "Fecha de adquisición"},
    {"COD_EstadoCon", "Estado de conservación"}, {"COD_Ceca", "Ceca"}, {"ValorCompra", "Valor de compra"},
    {"ValorMercado", "Valor de mercado"}, {"COD_Proveedor", "Proveedor"}, {"Observaciones", "Observaciones"},
    {"Historia", "Historia"}, {"Descripcion", "Descripción"}, {"Foto", "Foto"}, {"Localizacion", "Localización"},
    {"COD_Familia", "Familia"}, {"COD_SubFamilia", "Subfamilia"}, {"Emitido", "¿Emitido?"},
    {"COD_Papel", "Tipo de papel"}, {"COD_Impresion", "Tipo de impresión"},
    {"COD_PerfDentado", "Perforación/Dentado"}, {"COD_Cancelacion", "Tipo de cancelación"}, {"COD_Color", "Color"},
    {"COD_Tema", "Tema"}, {"CodEdifil", "Código Edifil"}, {"CodYvert", "Código Yvert"},
    {"TiradaReal", "Tirada real"}, {"TiradaPrevista", "Tirada prevista"}, {"Cantidad", "Cantidad"},
};

const Columna kFotosMonedas[] = {{"ImagenAnverso", "Foto del anverso"}, {"ImagenReverso", "Foto del reverso"}};
const Columna kFotosSellos[] = {{"Imgfoto", "Foto"}};

std::span<const Columna> columnas(QChar letra)
{
    switch (letra.unicode()) {
    case 'M':
        return kMonedas;
    case 'B':
        return kBilletes;
    case 'S':
        return kSellos;
    default:
        return {};
    }
}

std::span<const Columna> fotos(QChar letra)
{
    switch (letra.unicode()) {
    case 'M':
    case 'B':
        return kFotosMonedas;
    case 'S':
        return kFotosSellos;
    default:
        return {};
    }
}

QString texto(const char* s) { return QString::fromUtf8(s); }

} // namespace

void VaciarTablaImpresion(db::Database& impresion, QChar letra)
{
    const QString tabla = tablaColeccion(letra);
    if (!tabla.isEmpty())
        impresion.execute(QStringLiteral("DELETE FROM ") + tabla);
}

void AgregarFilaImpresion(db::Recordset& impresion, const db::Recordset& vista, QChar letra, bool conFotos)
{
    impresion.addNew();
    try {
        for (const Columna& c : columnas(letra)) {
            db::Value valor = vista.value(texto(c.vista));
            // Only coins write their issue as a date where it reads as one.
            if (letra == QLatin1Char('M') && !valor.isNull() && qstrcmp(c.impresion, "Emision") == 0)
                valor = db::Value(textoColumna(texto(c.vista), valor));
            try {
                impresion.setValue(texto(c.impresion), valor);
            } catch (const db::Error& e) {
                throw db::Error(e.number(), QStringLiteral("La ficha %1 tiene en el campo «%2» un valor que el listado "
                                                           "no puede mostrar (%3): %4")
                                                .arg(vista.value(QStringLiteral("Referencia")).toString(), texto(c.vista),
                                                     valor.toString(), e.description()));
            }
        }
        if (conFotos) {
            const QString carpeta = programa().DatosConfiguracion.CarpetaFotos;
            for (const Columna& c : fotos(letra)) {
                const QString ruta = rutaFoto(carpeta, vista.value(texto(c.vista)).toString());
                if (!ruta.isEmpty() && QFileInfo(ruta).isFile())
                    FicheroACampo(ruta, impresion, texto(c.impresion));
            }
        }
        impresion.update();
    } catch (...) {
        impresion.cancelUpdate();
        throw;
    }
}

QList<FilaListado> LeerTablaImpresion(db::Database& impresion, const QString& tabla)
{
    QString conocida;
    for (QChar letra : {QLatin1Char('M'), QLatin1Char('B'), QLatin1Char('S')})
        if (tablaColeccion(letra).compare(tabla, Qt::CaseInsensitive) == 0)
            conocida = tablaColeccion(letra);
    if (conocida.isEmpty())
        throw db::Error(db::TableNotFound, QStringLiteral("«%1» no es una tabla del fichero auxiliar de listados.").arg(tabla));
    QList<FilaListado> filas;
    db::Recordset registros = impresion.openRecordset(QStringLiteral("SELECT * FROM ") + conocida, db::RecordsetType::Snapshot);
    const QStringList campos = registros.fieldNames();
    while (!registros.eof()) {
        FilaListado fila;
        for (int i = 0; i < campos.size(); ++i)
            fila.poner(campos[i], registros.value(i));
        filas << fila;
        registros.moveNext();
    }
    return filas;
}

} // namespace colektra
