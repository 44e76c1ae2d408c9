#include "colektra/listados/plantilla_listado.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/format_number.h"

#include <QRegularExpression>
#include <algorithm>

namespace colektra {

namespace {

const QRegularExpression& marca()
{
    static const QRegularExpression r(QStringLiteral("\\{(@?)([^{}:]+)(?::([^{}]*))?\\}"));
    return r;
}

} // namespace

QMap<QString, QString> leerFormulas(const QStringList& textos)
{
    QMap<QString, QString> formulas;
    for (const QString& t : textos) {
        const qsizetype igual = t.indexOf(QLatin1Char('='));
        if (igual <= 0)
            continue;
        const qsizetype abre = t.indexOf(QLatin1Char('\''), igual);
        const qsizetype cierra = t.lastIndexOf(QLatin1Char('\''));
        if (abre < 0 || cierra <= abre)
            continue;
        formulas.insert(t.left(igual).trimmed(), t.mid(abre + 1, cierra - abre - 1));
    }
    return formulas;
}

QString textoFormula(const QString& nombre, const QString& valor)
{
    return nombre + QStringLiteral("= '") + valor + QLatin1Char('\'');
}

QString textoImpreso(const db::Value& valor, const QString& patron)
{
    switch (valor.kind()) {
    case db::Value::Null:
    case db::Value::Binary:
        return QString();
    case db::Value::Bool:
        return valor.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    case db::Value::Int:
    case db::Value::Double:
        return runtime::Format(valor.toDouble(), patron.isEmpty() ? u"#,##0.00" : QStringView(patron));
    case db::Value::Currency:
        return runtime::Format(runtime::Currency::fromRaw(valor.toCurrencyScaled()),
                               patron.isEmpty() ? u"#,##0.00" : QStringView(patron));
    case db::Value::Date:
        return runtime::Format(valor.toDate(), patron.isEmpty() ? u"dd-mmm-yyyy" : QStringView(patron));
    case db::Value::Text: {
        QString texto = valor.toString();
        texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
        texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return texto;
    }
    }
    return QString();
}

namespace {

QString rellenarSinGrupos(const QString& plantilla, const FilaListado* fila, const QMap<QString, QString>& formulas);

} // namespace

QString rellenarPlantilla(const QString& plantilla, const FilaListado* fila, const QMap<QString, QString>& formulas)
{
    static const QRegularExpression grupo(QStringLiteral("\\[\\[(.*?)\\]\\]"));
    QString salida;
    qsizetype desde = 0;
    QRegularExpressionMatchIterator it = grupo.globalMatch(plantilla);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        salida += rellenarSinGrupos(plantilla.mid(desde, m.capturedStart() - desde), fila, formulas);
        const QString dentro = m.captured(1);
        const QStringList campos = camposDePlantilla(dentro);
        const bool vacio = fila && !campos.isEmpty() && std::all_of(campos.cbegin(), campos.cend(), [&](const QString& c) {
            return textoImpreso(fila->valor(c)).trimmed().isEmpty();
        });
        if (!vacio)
            salida += rellenarSinGrupos(dentro, fila, formulas);
        desde = m.capturedEnd();
    }
    return salida + rellenarSinGrupos(plantilla.mid(desde), fila, formulas);
}

namespace {

QString rellenarSinGrupos(const QString& plantilla, const FilaListado* fila, const QMap<QString, QString>& formulas)
{
    QString salida;
    qsizetype desde = 0;
    QRegularExpressionMatchIterator it = marca().globalMatch(plantilla);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        salida += plantilla.mid(desde, m.capturedStart() - desde);
        const QString nombre = m.captured(2).trimmed();
        if (!m.captured(1).isEmpty())
            salida += formulas.value(nombre);
        else if (fila)
            salida += textoImpreso(fila->valor(nombre), m.captured(3));
        desde = m.capturedEnd();
    }
    return salida + plantilla.mid(desde);
}

} // namespace

QStringList camposDePlantilla(const QString& plantilla)
{
    QStringList campos;
    QRegularExpressionMatchIterator it = marca().globalMatch(plantilla);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).isEmpty())
            campos << m.captured(2).trimmed();
    }
    return campos;
}

} // namespace colektra
