#pragma once
#include "colektra/core/ficha/coleccion_ficha.h"
#include "colektra/core/ficha/modo_ficha.h"
#include "platform/db/value.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace db {
class Recordset;
}

namespace colektra {

struct RegistroConfiguracion;

// The card a card window holds: the text of each box as the box takes it, the yes/no
// option, the photo names, what the card is being used for, and the value each field was
// read with, so that a box left as it showed stores the value as it was. The window's boxes
// show it and write their edits into it; validation reads it; a record is read into it and
// stored from it.
class EstadoFicha {
public:
    explicit EstadoFicha(const Coleccion& coleccion);

    const Coleccion& coleccion() const { return *col_; }

    ModoFicha modo = ModoFicha::Consulta;
    // The "Si" option of the yes/no pair.
    bool si = false;
    // The photo files the user chose to delete; they go once the card is stored.
    QStringList fotosABorrar;

    // The text of a box (Codigos, Descripcion and Foto by index); "" for one the collection
    // lacks and for the yes/no pair.
    QString texto(Control control, int indice = 0) const;
    // Takes a text as its box does: a code cut to 5 characters, every comma of an amount box
    // made a point. False when the collection has no such box.
    bool ponerTexto(Control control, int indice, const QString& texto);

    // Reads the current record of `fichas`: each field's text by its kind. A field that
    // cannot be read keeps its text. Forgets the photos chosen for deletion.
    void leer(const db::Recordset& fichas);
    // Whether the last read gave the field.
    bool leido(const CampoFicha& campo) const;
    // What the boxes hold now is what the read showed: a box left so stores the value read.
    void fijarMostrado();
    // Sets every field in the edit buffer of the current record of `fichas`. Throws
    // db::Error at the first value the database refuses.
    void escribir(db::Recordset& fichas) const;
    // An empty card: no text, no option, no photo, nothing read.
    void limpiar();

    // Takes a side's photo off the card; with `borrarFichero` its file is to go once the
    // card is stored (and no card names it then).
    void quitarFoto(int indice, bool borrarFichero);

    // The purchase (ValorCompra) or market (ValorMercado) value in the second currency of
    // the configuration, as its label shows it: "(1.663,86 Pts)", "(0 Pts)"; "" when the
    // amount is too large to convert.
    QString segundaMoneda(Control valor, const RegistroConfiguracion& configuracion) const;

private:
    int posicion(Control control, int indice) const;

    struct Leido {
        QString texto; // what the box showed
        db::Value valor;
    };
    const Coleccion* col_;
    std::vector<QString> textos_; // by field of the collection
    QHash<QString, Leido> leidos_;
};

// The label of an amount in a second currency: "(" + amount × factor as "#,##.00" + " " +
// currency + ")", "(0 currency)" for an amount worth 0, "" when the product is too large.
QString textoSegundaMoneda(const QString& importe, double factor, const QString& moneda);

} // namespace colektra
