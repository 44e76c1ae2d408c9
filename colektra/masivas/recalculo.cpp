#include "colektra/masivas/recalculo.h"

#include "colektra/core/base_datos.h"
#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace colektra {

int recalcularCampo(db::Database& base, const QString& tabla, const QString& campo, const db::Selection* filtro,
                    const std::function<double(double)>& nuevo, const std::function<void(int, int)>& progreso)
{
    db::Recordset fichas;
    const QString consulta = QStringLiteral("SELECT * FROM ") + tabla;
    if (filtro)
        AbrirConsulta(base, consulta, *filtro, fichas);
    else
        AbrirConsulta(base, consulta, fichas);
    // The cards are taken first and then changed one by one, so that a change that moves a
    // card in the order or out of the filter neither repeats it nor skips another.
    std::vector<db::Bookmark> marcas;
    const int cuenta = NumeroFichas(fichas);
    marcas.reserve(size_t(std::max(0, cuenta)));
    if (cuenta > 0)
        fichas.moveFirst();
    for (; !fichas.eof(); fichas.moveNext())
        marcas.push_back(fichas.bookmark());
    const int total = int(marcas.size());
    int hechas = 0;
    for (const db::Bookmark& marca : marcas) {
        fichas.setBookmark(marca);
        const db::Value antiguo = fichas.value(campo);
        if (!antiguo.isNull()) {
            const double valor = nuevo(antiguo.toDouble());
            if (!std::isfinite(valor))
                db::raise(db::Overflow, campo);
            fichas.edit();
            fichas.setValue(campo, db::Value(valor));
            fichas.update();
        }
        ++hechas;
        if (progreso)
            progreso(hechas, total);
    }
    fichas.close();
    return hechas;
}

} // namespace colektra
