#include "zentrafix/billing/document_keys.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

namespace zentrafix {

qint64 reserveDocumentKey(db::Database& datos)
{
    db::Transaction t(datos);
    db::Recordset config = datos.openRecordset(QStringLiteral("CONFIGURACION"));
    if (config.recordCount() == 0)
        db::raise(db::NoCurrentRecord);
    config.moveFirst();
    const db::Value stored = config.value(QStringLiteral("NUMEROREAL"));
    const qint64 key = stored.isNull() ? 1 : stored.toInt64() + 1;
    config.edit();
    config.setValue(QStringLiteral("NUMEROREAL"), key);
    config.update();
    t.commit();
    return key;
}

} // namespace zentrafix
