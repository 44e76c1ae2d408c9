#pragma once
#include <QString>
#include <functional>

namespace db {
class Database;
struct Selection;
} // namespace db

namespace colektra {

// The page cache of a bulk change (db::BulkChangeCache): enough for the changed pages of a
// collection of 100,000 items with their texts, about 1 KB each, to wait in memory for the
// commit; a bigger collection writes some of them out early, as before, only more slowly.
constexpr int kCacheMasivaKiB = 256 * 1024;

// How a bulk change makes a card's new value from its old one, in double precision with no
// rounding of its own: the old value plus `cifra`, plus `cifra` per cent of it (the product
// first, then the division by 100, then the sum), or times `cifra`.
struct Recalculo {
    enum class Forma { Suma, Porcentaje, Producto };
    Forma forma = Forma::Producto;
    double cifra = 1;

    double aplicado(double valor) const;
};

// Gives the numeric field `campo` of the cards of `tabla` that pass `filtro` (every card
// when it is null) the value `recalculo` makes of the old one; a Null value stays Null.
// The cards change a block at a time, a statement per block; `progreso` hears the cards
// done and their number after each block. Returns the number of cards. Runs inside the
// caller's transaction; throws db::Error (a result that is not a finite number is
// Overflow, raised before any card changes).
int recalcularCampo(db::Database& base, const QString& tabla, const QString& campo, const db::Selection* filtro,
                    const Recalculo& recalculo, const std::function<void(int, int)>& progreso = {});

} // namespace colektra
