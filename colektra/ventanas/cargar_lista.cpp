/*
 * Fills a report list from a record set. CargarLista rebuilds the columns from the field names,
 * then walks every record and turns each value into text. The first column uses textoValor as it
 * stands; the rest use textoColumna, whose rule is chosen by the field name.
 */
#include "colektra/ventanas/cargar_lista.h"

#include "colektra/core/base_datos.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/forms/twips.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/date_text.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/format_number.h"
#include "platform/runtime/regional_number.h"

#include <QTreeWidget>

namespace colektra {

namespace {

QString fechaLarga(const db::Value& valor) { return runtime::Format(valor.toDate(), u"dd-mmm-yyyy"); }

} // namespace

QString textoValor(const db::Value& valor)
{
    switch (valor.kind()) {
    case db::Value::Null:
    case db::Value::Binary: return QString();
    case db::Value::Bool: return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case db::Value::Int: return QString::number(valor.toInt64());
    case db::Value::Double: return runtime::CStr(valor.toDouble());
    case db::Value::Currency: return runtime::Currency::fromRaw(valor.toCurrencyScaled()).toText();
    case db::Value::Date: {
        const QString fecha = runtime::CStr(valor.toDate());
        const QTime hora = valor.toTime();
        // A time of exactly midnight leaves the date alone. Any other time, say 9:05:30, is
        // appended as " 9:05:30" with an unpadded hour.
        return hora == QTime(0, 0) ? fecha : fecha + QLatin1Char(' ') + hora.toString(QStringLiteral("H:mm:ss"));
    }
    case db::Value::Text: return valor.toString();
    }
    return QString();
}

QString textoColumna(const QString& nombreCampo, const db::Value& valor)
{
    if (valor.isNull())
        return QString();
    // The key is cut before it is trimmed, so "Valor de compra" gives "VALOR D" and "Peso " gives
    // "PESO". "Peso neto" gives "PESO NE" and falls through to textoValor.
    const QString clave = nombreCampo.left(7).toUpper().trimmed();
    if (clave == QStringLiteral("EMISIÓN")) {
        if (valor.kind() == db::Value::Date)
            return fechaLarga(valor);
        // A text value is shown as a long date only when CDate can read it; otherwise it stands
        // unformatted.
        if (valor.kind() == db::Value::Text) {
            if (const auto fecha = runtime::CDate(valor.toString()))
                return runtime::Format(*fecha, u"dd-mmm-yyyy");
        }
        return textoValor(valor);
    }
    if (clave == QStringLiteral("FECHA D")) {
        bool ok = false;
        const QDate fecha = valor.toDate(&ok);
        return ok && fecha.isValid() ? runtime::Format(fecha, u"dd-mmm-yyyy") : textoValor(valor);
    }
    if (clave == QStringLiteral("¿REPETI") || clave == QStringLiteral("¿EMITID"))
        return valor.isNumeric() && valor.toDouble() == -1 ? QStringLiteral("Si") : QStringLiteral("No");
    if (clave == QStringLiteral("VALOR D") || clave == QStringLiteral("VALOR") || clave == QStringLiteral("DIÁMETR")
        || clave == QStringLiteral("PESO")) {
        bool ok = false;
        const double numero = valor.toDouble(&ok);
        return ok ? runtime::Format(numero, u"0.00") : textoValor(valor);
    }
    return textoValor(valor);
}

void CargarLista(db::Recordset& registros, QTreeWidget* lista, bool anchosIguales)
{
    lista->clear();
    // The old columns and captions go before the open check, so a closed set leaves the list empty
    // when the error is raised.
    lista->setColumnCount(0);
    lista->setHeaderLabels({});
    if (!registros.isOpen())
        db::raise(db::ObjectClosed);

    const int campos = registros.fieldCount();
    QStringList titulos;
    for (int i = 0; i < campos; ++i)
        titulos << registros.fieldInfo(i).name;
    lista->setColumnCount(campos);
    lista->setHeaderLabels(titulos);
    if (anchosIguales && campos > 0) {
        // The share is in whole twips. A list 9000 twips wide with 7 fields gives each column
        // 1285, and the 5 twips left over stay unused.
        const int anchoTwips = forms::pixelsToTwips(lista->width()) / campos;
        for (int i = 0; i < campos; ++i)
            lista->setColumnWidth(i, forms::twipsToPixels(anchoTwips));
    }

    if (!registros.bof())
        registros.moveFirst();
    while (!registros.eof()) {
        QStringList textos;
        // The first column skips the per-name rules.
        textos << textoValor(registros.value(0));
        for (int k = 1; k < campos; ++k)
            textos << textoColumna(titulos[k], registros.value(k));
        lista->addTopLevelItem(new QTreeWidgetItem(textos));
        registros.moveNext();
    }
    // Rewinding after the walk leaves the set on its first record for the caller; an empty set
    // stays at its end.
    if (NumeroFichas(registros) > 0)
        registros.moveFirst();
}

} // namespace colektra
