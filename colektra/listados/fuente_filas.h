#pragma once
#include "colektra/listados/plantilla_listado.h"

#include <QList>

namespace colektra {

// The rows a listing prints, asked for by position as the pages are laid out and drawn, so
// that only the rows of the pages at hand are held.
class FuenteFilas {
public:
    virtual ~FuenteFilas() = default;
    virtual int total() = 0;
    // The row at `indice`, from 0 to total() - 1. Throws db::Error when it cannot be read.
    virtual FilaListado fila(int indice) = 0;
};

class FilasEnMemoria : public FuenteFilas {
public:
    explicit FilasEnMemoria(QList<FilaListado> filas) : filas_(std::move(filas)) {}
    int total() override { return int(filas_.size()); }
    FilaListado fila(int indice) override { return filas_.at(indice); }

private:
    QList<FilaListado> filas_;
};

} // namespace colektra
