#pragma once
#include <QStringList>

namespace db {
class Recordset;
}

namespace colektra {

class EstadoFicha;
struct Coleccion;

// The cards a card window browses in one visit: the record set the table view opened on
// the collection under its filter. It moves on the set, reads the current card into an
// EstadoFicha, stores one back and deletes; a failure of the database is thrown as its
// db::Error, and the set stays usable.
class ConjuntoFichas {
public:
    enum class Paso { Anterior, Siguiente, Primera, Ultima };

    ConjuntoFichas() = default;
    explicit ConjuntoFichas(db::Recordset* fichas) : fichas_(fichas) {}

    bool abierto() const;
    db::Recordset* registros() const { return fichas_; }
    // How many cards the set holds; 0 when none is open or it cannot be counted.
    int numero() const;

    // Moves one step. Past the beginning it stays on the first card and answers 7, past the
    // end on the last and answers 8 (the messages that say so); otherwise 0.
    int mover(Paso paso);
    // Reads the current card; nothing when no set is open.
    void leer(EstadoFicha& ficha) const;
    // Stores the card by its mode: the current card changed (Modificacion), or a new one
    // added and made current (Alta); nothing while browsing. On failure the edit buffer is
    // left and the error thrown, with the failure of leaving it after its description.
    void guardar(const EstadoFicha& ficha);
    // Deletes the current card and moves to the next. Answers the photo names the card held
    // when `conFotos`.
    QStringList eliminar(const Coleccion& coleccion, bool conFotos);
    // After a deletion that passed the end: back to the last card. Only for a set that
    // still holds cards.
    void volverAlUltimo();

private:
    db::Recordset& registrosAbiertos() const;

    db::Recordset* fichas_ = nullptr;
};

} // namespace colektra
