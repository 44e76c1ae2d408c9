#pragma once
#include <QString>

namespace db {
class Value;
}

namespace colektra {

// The total of a listing column. Exact to the ten-thousandth for every amount a card can
// hold as a number (a double with cents, or whole amounts up to 10^33); larger ones are
// added as closely as a long double allows. Null and texts that are no number add nothing.
class SumaListado {
public:
    void sumar(const db::Value& valor);
    // "#,##0.00" with the regional separators, whatever its size.
    QString texto() const;

private:
    __int128 diezmilesimas_ = 0;
    long double grande_ = 0; // the part beyond the exact range
};

} // namespace colektra
