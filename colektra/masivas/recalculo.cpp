#include "colektra/masivas/recalculo.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace colektra {

namespace {

// Cards per statement. A block of named cards binds their ids one by one, within the 999
// parameters SQLite takes.
constexpr int kBloque = 900;

QString entre(const QString& nombre) { return QLatin1Char('"') + nombre + QLatin1Char('"'); }

// The new value as SQL over the column; the figure is its one parameter.
QString nuevoValor(const Recalculo& r, const QString& c)
{
    switch (r.forma) {
    case Recalculo::Forma::Suma: return c + QStringLiteral(" + ?");
    case Recalculo::Forma::Porcentaje: return QStringLiteral("%1 + %1 * ? / 100.0").arg(c);
    case Recalculo::Forma::Producto: break;
    }
    return c + QStringLiteral(" * ?");
}

// A block of cards: the SQL that picks them and its parameters.
struct Bloque {
    QString cuales;
    db::ValueList parametros;
    int fichas = 0;
};

class Cambio {
public:
    Cambio(db::Database& base, const QString& tabla, const QString& campo, const Recalculo& r)
        : base_(base), cifra_(r.cifra)
    {
        const QString c = entre(campo);
        cambiar_
            = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NOT NULL AND ").arg(entre(tabla), c, nuevoValor(r, c));
    }

    void aplicar(const Bloque& b)
    {
        db::ValueList p{db::Value(cifra_)};
        p.insert(p.end(), b.parametros.begin(), b.parametros.end());
        base_.execute(cambiar_ + b.cuales, p);
    }

private:
    db::Database& base_;
    double cifra_;
    QString cambiar_;
};

// The least and the greatest value of the cards (both Null when none has one).
struct Extremos {
    db::Value menor;
    db::Value mayor;
    void incluir(const db::Value& v)
    {
        if (v.isNull())
            return;
        if (menor.isNull() || v.toDouble() < menor.toDouble())
            menor = v;
        if (mayor.isNull() || v.toDouble() > mayor.toDouble())
            mayor = v;
    }
};

// Each new value grows or shrinks with the old one in size, so that when any card's new
// value is no finite number, the new value of the least or of the greatest is none either.
void comprobarExtremos(const Extremos& e, const Recalculo& r, const QString& campo)
{
    for (const db::Value& v : {e.menor, e.mayor})
        if (!v.isNull() && !std::isfinite(r.aplicado(v.toDouble())))
            db::raise(db::Overflow, campo);
}

// Every card of the table, in blocks of consecutive row ids.
std::vector<Bloque> bloquesDeTabla(db::Database& base, const QString& tabla, const QString& campo, Extremos& extremos)
{
    // Each of these is read from the end of an index or of the table.
    const QString t = entre(tabla);
    const QString c = entre(campo);
    extremos.incluir(base.scalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(c, t)));
    extremos.incluir(base.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(c, t)));
    const db::Value primera = base.scalar(QStringLiteral("SELECT MIN(rowid) FROM ") + t);
    const qint64 desde = primera.isNull() ? 0 : primera.toInt64();
    const qint64 hasta = primera.isNull() ? -1 : base.scalar(QStringLiteral("SELECT MAX(rowid) FROM ") + t).toInt64();
    const qint64 fichas = base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt64();
    std::vector<Bloque> bloques;
    if (fichas <= 0)
        return bloques;
    // Ids left by deleted cards make some blocks hold fewer cards: the count of each block
    // is an estimate, for the progress shown, that the last block puts right.
    const double ids = double(hasta) - double(desde) + 1;
    const qint64 ancho = std::max<qint64>(1, qint64(ids * kBloque / double(fichas)));
    qint64 contadas = 0;
    for (qint64 inicio = desde; inicio <= hasta;) {
        const qint64 fin = hasta - inicio < ancho ? hasta : inicio + ancho - 1;
        const qint64 hastaAqui
            = fin == hasta ? fichas : qint64((double(fin) - double(desde) + 1) / ids * double(fichas));
        Bloque b;
        b.cuales = QStringLiteral("rowid BETWEEN ? AND ?");
        b.parametros = {db::Value(inicio), db::Value(fin)};
        b.fichas = int(std::max<qint64>(0, hastaAqui - contadas));
        contadas += b.fichas;
        bloques.push_back(std::move(b));
        if (fin == hasta)
            break;
        inicio = fin + 1;
    }
    return bloques;
}

// The cards that pass the filter, in blocks named by their ids.
std::vector<Bloque> bloquesDeFiltro(db::Database& base, const QString& tabla, const QString& campo,
                                    const db::Selection& filtro, Extremos& extremos)
{
    std::vector<qint64> ids;
    db::Recordset fichas
        = base.openRecordset(QStringLiteral("SELECT %1 FROM %2").arg(entre(campo), entre(tabla)), {}, filtro.where);
    if (fichas.recordCount() > 0) {
        ids.reserve(size_t(fichas.recordCount()));
        for (fichas.moveFirst(); !fichas.eof(); fichas.moveNext()) {
            ids.push_back(fichas.bookmark().key);
            extremos.incluir(fichas.value(0));
        }
    }
    fichas.close();
    std::sort(ids.begin(), ids.end());
    std::vector<Bloque> bloques;
    for (size_t i = 0; i < ids.size(); i += kBloque) {
        Bloque b;
        const size_t n = std::min(ids.size() - i, size_t(kBloque));
        QString marcas;
        for (size_t j = 0; j < n; ++j) {
            marcas += j == 0 ? QStringLiteral("?") : QStringLiteral(",?");
            b.parametros.push_back(db::Value(ids[i + j]));
        }
        b.cuales = QStringLiteral("rowid IN (") + marcas + QLatin1Char(')');
        b.fichas = int(n);
        bloques.push_back(std::move(b));
    }
    return bloques;
}

} // namespace

double Recalculo::aplicado(double valor) const
{
    switch (forma) {
    case Forma::Suma: return valor + cifra;
    case Forma::Porcentaje: return valor + valor * cifra / 100;
    case Forma::Producto: break;
    }
    return valor * cifra;
}

int recalcularCampo(db::Database& base, const QString& tabla, const QString& campo, const db::Selection* filtro,
                    const Recalculo& recalculo, const std::function<void(int, int)>& progreso)
{
    // Only names the table holds reach the statements.
    const db::TableDef def = base.tableDef(tabla);
    const db::FieldDef* f = def.field(campo);
    if (!f)
        db::raise(db::ItemNotFound, campo);
    Extremos extremos;
    const std::vector<Bloque> bloques = filtro && !filtro->where.isEmpty()
        ? bloquesDeFiltro(base, def.name, f->name, *filtro, extremos)
        : bloquesDeTabla(base, def.name, f->name, extremos);
    comprobarExtremos(extremos, recalculo, f->name);
    int total = 0;
    for (const Bloque& b : bloques)
        total += b.fichas;
    Cambio cambio(base, def.name, f->name, recalculo);
    int hechas = 0;
    for (const Bloque& b : bloques) {
        cambio.aplicar(b);
        hechas += b.fichas;
        if (progreso)
            progreso(hechas, total);
    }
    return total;
}

} // namespace colektra
