#pragma once
#include <QString>
#include <QStringView>

namespace colektra {

// True when a card of the collection ("M", "B", "S") has that reference, whatever the
// collection's filter hides; trailing blanks are not compared. Throws db::Error when the table cannot be read.
bool ExisteReferencia(const QString& referencia, const QString& letra);

// The reference proposed for a new card: the number the last entered card's reference
// begins with, plus 1 ("12A" gives "13", "1.5" gives "2.5"); "1" for an empty collection,
// a reference without a leading number, or a failed read.
QString SiguienteReferencia(const QString& letra);

// The number a reference begins with (sign, digits, one point); 0 when it has none.
double numeroInicial(QStringView referencia);

} // namespace colektra
