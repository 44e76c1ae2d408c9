#pragma once
#include <QString>
#include <array>

namespace zentrafix {

// The price pairs of the article card: numero(0)/numero(1), numero(2)/numero(3) and
// numero(4)/numero(5), each net then VAT-inclusive, as the boxes' texts.
//
// With VAT-inclusive prices typed, each net price becomes the inclusive one divided by
// 1 + rate/100; otherwise each inclusive price becomes the net one times that factor. The
// result is written unrounded in the regional number format. A price left empty empties the
// other of its pair; a box that cannot be read, or a rate that cannot, leaves the box it
// would fill unchanged.
void completePrices(std::array<QString, 6>& numero, bool vatIncludedTyped, const QString& vatRate);

} // namespace zentrafix
