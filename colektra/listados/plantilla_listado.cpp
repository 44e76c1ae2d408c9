/*
 * Reads listing templates once and fills them row by row. The constructor splits the text into
 * spans, alternating between text outside and inside [[ ]] groups, and each span into literal
 * text, column marks and formula marks. rellenar walks those spans for one row: column values come
 * from a FilaListado through textoImpreso, formula values from the map leerFormulas builds. A
 * FilaListado keeps its values by position behind a lower-case name index shared between rows,
 * which poner copies only when it adds a column. Each column part caches its formatted numbers, so
 * one Plantilla reused over many rows formats a repeated value only once.
 */
#include "colektra/listados/plantilla_listado.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/format_number.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>

namespace colektra {

namespace {

const QRegularExpression& marca()
{
    // Group 1 is an optional "@" that makes the mark a formula, group 2 the name (no braces or
    // colon), group 3 an optional pattern after ":". For example, "{Valor:#,##0}" is column
    // "Valor" with pattern "#,##0", and "{@Total}" is formula "Total". A pattern cannot contain
    // braces.
    static const QRegularExpression r(QStringLiteral("\\{(@?)([^{}:]+)(?::([^{}]*))?\\}"));
    return r;
}

// Bound on each part's number cache; when it is reached the whole cache is emptied rather than
// trimmed.
constexpr qsizetype kNumerosSabidos = 4096;

} // namespace

QMap<QString, QString> leerFormulas(const QStringList& textos)
{
    QMap<QString, QString> formulas;
    for (const QString& t : textos) {
        const qsizetype igual = t.indexOf(QLatin1Char('='));
        // Skips texts with no "=" and texts that start with "=", which have no name.
        if (igual <= 0)
            continue;
        // The opening quote is searched from the "=", but the closing one is the last quote in the
        // whole text, so quotes inside the value survive. For example, "N= 'a 'b' c'" gives "a 'b'
        // c". With a single quote, lastIndexOf returns abre and the text is skipped.
        const qsizetype abre = t.indexOf(QLatin1Char('\''), igual);
        const qsizetype cierra = t.lastIndexOf(QLatin1Char('\''));
        if (abre < 0 || cierra <= abre)
            continue;
        // The name is trimmed; a repeated name replaces the earlier value.
        formulas.insert(t.left(igual).trimmed(), t.mid(abre + 1, cierra - abre - 1));
    }
    return formulas;
}

QString textoFormula(const QString& nombre, const QString& valor)
{
    return nombre + QStringLiteral("= '") + valor + QLatin1Char('\'');
}

QString textoImpreso(const db::Value& valor, const QString& patron, bool conLineas)
{
    switch (valor.kind()) {
    case db::Value::Null:
    case db::Value::Binary: return QString();
    case db::Value::Bool: return valor.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    case db::Value::Int:
    case db::Value::Double:
        // Integers are formatted through their double value, with the same default pattern as
        // doubles.
        return runtime::Format(valor.toDouble(), patron.isEmpty() ? u"#,##0.00" : QStringView(patron));
    case db::Value::Currency:
        return runtime::Format(runtime::Currency::fromRaw(valor.toCurrencyScaled()),
                               patron.isEmpty() ? u"#,##0.00" : QStringView(patron));
    case db::Value::Date:
        return runtime::Format(valor.toDate(), patron.isEmpty() ? u"dd-mmm-yyyy" : QStringView(patron));
    case db::Value::Text: {
        QString texto = valor.toString();
        if (conLineas)
            return texto;
        // The "\r\n" pair is replaced first so it becomes one space, not two.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
        texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return texto;
    }
    }
    return QString();
}

void FilaListado::poner(const QString& campo, const db::Value& valor)
{
    const QString clave = campo.toLower();
    const int i = columnas_ ? columnas_->value(clave, -1) : -1;
    if (i >= 0) {
        valores_[size_t(i)] = valor;
        return;
    }
    // The index may be shared with other rows, so adding a column copies it for this row only. The
    // new column's position is the current value count, which keeps index and values aligned.
    auto columnas = columnas_ ? std::make_shared<ColumnasFila>(*columnas_) : std::make_shared<ColumnasFila>();
    columnas->insert(clave, int(valores_.size()));
    columnas_ = std::move(columnas);
    valores_.push_back(valor);
}

db::Value FilaListado::valor(const QString& campo) const
{
    // A row with no index, or a column it lacks, gives a null value, which textoImpreso prints as
    // empty.
    if (!columnas_)
        return {};
    const int i = columnas_->value(campo.toLower(), -1);
    return i >= 0 ? valores_[size_t(i)] : db::Value();
}

Plantilla::Plantilla(const QString& texto)
{
    // The lazy match makes "[[a]] b [[c]]" two groups, with " b " as plain text between them.
    static const QRegularExpression grupo(QStringLiteral("\\[\\[(.*?)\\]\\]"));
    const auto tramo = [this](const QString& t, bool enGrupo) {
        Tramo tr;
        tr.grupo = enGrupo;
        qsizetype desde = 0;
        QRegularExpressionMatchIterator it = marca().globalMatch(t);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedStart() > desde)
                tr.partes.push_back({Parte::Tipo::Texto, t.mid(desde, m.capturedStart() - desde), {}, {}});
            const QString nombre = m.captured(2).trimmed();
            if (m.captured(1).isEmpty()) {
                // in lower case, as a row finds its columns
                tr.partes.push_back({Parte::Tipo::Campo, nombre.toLower(), m.captured(3), {}});
                tr.campos << nombre.toLower();
                campos_ << nombre;
            } else {
                // Formula names keep their case, and the QMap lookup in rellenar is
                // case-sensitive.
                tr.partes.push_back({Parte::Tipo::Formula, nombre, {}, {}});
            }
            desde = m.capturedEnd();
        }
        if (desde < t.size())
            tr.partes.push_back({Parte::Tipo::Texto, t.mid(desde), {}, {}});
        tramos_.push_back(std::move(tr));
    };
    qsizetype desde = 0;
    QRegularExpressionMatchIterator it = grupo.globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        tramo(texto.mid(desde, m.capturedStart() - desde), false);
        tramo(m.captured(1), true);
        desde = m.capturedEnd();
    }
    // The text after the last group always becomes a span, so tramos_ never ends up empty; empty
    // text just gives a span with no parts.
    tramo(texto.mid(desde), false);
}

QString Plantilla::rellenar(const FilaListado* fila, const QMap<QString, QString>& formulas, bool conLineas) const
{
    QString salida;
    for (const Tramo& tr : tramos_) {
        // A group is dropped only when there is a row and the group names at least one column, and
        // each such column prints blank with the default format (the mark's pattern is not used
        // here). A group holding only text or formulas always prints, and so does every group when
        // fila is null.
        const bool vacio = tr.grupo && fila && !tr.campos.isEmpty()
            && std::all_of(tr.campos.cbegin(), tr.campos.cend(),
                           [&](const QString& c) { return textoImpreso(fila->valor(c)).trimmed().isEmpty(); });
        if (vacio)
            continue;
        for (const Parte& p : tr.partes) {
            switch (p.tipo) {
            case Parte::Tipo::Texto: salida += p.texto; break;
            // An unknown formula name adds nothing.
            case Parte::Tipo::Formula: salida += formulas.value(p.texto); break;
            case Parte::Tipo::Campo:
                if (fila)
                    salida += p.impreso(fila->valor(p.texto), conLineas);
                break;
            }
        }
    }
    return salida;
}

QString Plantilla::Parte::impreso(const db::Value& valor, bool conLineas) const
{
    // The cache key is the value kind plus 64 bits: a double is keyed by its bit pattern, so 0.0
    // and -0.0 get separate entries. Only integers, doubles and currency are cached; conLineas
    // affects texts alone, so the cache ignores it.
    qint64 bits = 0;
    switch (valor.kind()) {
    case db::Value::Int: bits = valor.toInt64(); break;
    case db::Value::Double: bits = std::bit_cast<qint64>(valor.toDouble()); break;
    case db::Value::Currency: bits = valor.toCurrencyScaled(); break;
    default: return textoImpreso(valor, patron, conLineas);
    }
    const QPair<int, qint64> clave(int(valor.kind()), bits);
    const auto sabido = numeros.constFind(clave);
    if (sabido != numeros.cend())
        return *sabido;
    if (numeros.size() >= kNumerosSabidos)
        numeros.clear();
    return *numeros.insert(clave, textoImpreso(valor, patron));
}

QString rellenarPlantilla(const QString& plantilla, const FilaListado* fila, const QMap<QString, QString>& formulas)
{
    // Parses the template on every call; for many rows, build one Plantilla and call rellenar on
    // it.
    return Plantilla(plantilla).rellenar(fila, formulas);
}

QStringList camposDePlantilla(const QString& plantilla)
{
    // Scans the whole text for marks without splitting out groups, so marks inside [[ ]] count
    // too. Names keep their case, repeats are kept and formula marks are skipped.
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
