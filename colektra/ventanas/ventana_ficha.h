#pragma once
#include "colektra/core/ficha/modo_ficha.h"

#include <QChar>

class QString;

namespace db {
class Recordset;
}

namespace colektra {

// What the table view and the start-up use of a collection's card window (coins "M",
// banknotes "B", stamps "S"). The card windows implement it; the start-up loads them hidden
// and registers each under its letter.
class VentanaFicha {
public:
    virtual ~VentanaFicha() = default;

    // Empties the fields, lists, options and photos for a new card.
    virtual void LimpiarFicha() = 0;
    // Letter + "AM" unlocks the fields for editing; letter + "N" locks them for browsing.
    virtual void HabilitarFicha(const QString& disposicion) = 0;
    // Letter + "AM" the editing buttons, letter + "N" the browsing ones; "0" lines them up.
    virtual void ColocarBotones(const QString& disposicion) = 0;
    // Copies the current record of `fichas` into the card.
    virtual void MostrarFicha(db::Recordset& fichas) = 0;
    virtual void ponerModo(ModoFicha modo) = 0;
    virtual void habilitarProxRef(bool si) = 0;
    // Shows the window modally over `fichas`, the cards the table view opened for this visit,
    // until it hides itself; `fichas` then stands on the card last shown or saved.
    virtual void mostrarModal(db::Recordset& fichas) = 0;
};

// The card window registered for a collection letter, or null.
VentanaFicha* ventanaFicha(QChar letra);
// Registers (or with null, forgets) the card window of a letter.
void registrarVentanaFicha(QChar letra, VentanaFicha* ventana);

} // namespace colektra
