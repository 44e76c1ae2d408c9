#include "zentrafix/billing/document_keys.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

namespace zentrafix {

qint64 reserveDocumentKey(db::Database& datos)
{
    // Raised before it is read, so that the transaction holds the write lock from its first
    // statement: a copy reserving at the same moment waits for it instead of failing.
    const QString firstRow = QStringLiteral("rowid = (SELECT min(rowid) FROM CONFIGURACION)");
    db::Transaction t(datos);
    if (datos.execute(
            QStringLiteral("UPDATE CONFIGURACION SET NUMEROREAL = ifnull(NUMEROREAL, 0) + 1 WHERE %1").arg(firstRow))
        == 0)
        db::raise(db::NoCurrentRecord);
    const qint64 key
        = datos.scalar(QStringLiteral("SELECT NUMEROREAL FROM CONFIGURACION WHERE %1").arg(firstRow)).toInt64();
    t.commit();
    return key;
}

} // namespace zentrafix
