#pragma once
#include "colektra/listados/fuente_filas.h"
#include "platform/db/database.h"

#include <QChar>
#include <memory>

namespace colektra {

class EscritorImpresion;
class FichasVista;

// The rows of a listing run: the collection's cards copied into its print table and read
// back from there as the listing asks for them. The cards are copied a block at a time,
// just ahead of the row asked for, so the first page is there after its own cards; the
// rows live only inside a transaction of the run, which nobody else sees and which is
// rolled back when the run ends, leaving the table empty however it ends.
class FilasImpresion : public FuenteFilas {
public:
    // Empties the collection's print table in `impresion` (kept open by the rows) and counts
    // the cards of the collection's view under `filtro`. The rows hold the columns named in
    // `leer`, every column when it is empty: only those are written and read back, though
    // every value of a card is checked against its column. Throws db::Error.
    FilasImpresion(db::Database impresion, QChar letra, bool conFotos, db::Database& base, const db::Selection& filtro,
                   const QStringList& leer = {});
    ~FilasImpresion() override;

    int total() override { return total_; }
    FilaListado fila(int indice) override;
    // The cards copied so far.
    int copiadas() const { return copiadas_; }
    // Copies the cards up to `fichas` (all of them at most). Throws db::Error.
    void copiarHasta(int fichas);

    // Rolls the rows back and hands the database back to be closed.
    db::Database terminar();

private:
    void leerDesde(int indice);

    db::Database impresion_;
    std::unique_ptr<db::Transaction> transaccion_;
    QString tabla_;
    QString columnasLeidas_;
    std::unique_ptr<FichasVista> vista_;
    std::unique_ptr<EscritorImpresion> escritor_;
    int total_ = 0;
    int copiadas_ = 0;
    qint64 primera_ = 0; // the row id of the first card copied
    std::shared_ptr<const ColumnasFila> columnas_;
    int desde_ = 0;
    std::vector<FilaListado> leidas_;
};

} // namespace colektra
