#pragma once
#include "colektra/listados/documento_listado.h"

#include <QList>
#include <QMap>
#include <functional>
#include <memory>

namespace colektra {

struct DefinicionListado;
class FilaListado;
class FuenteFilas;

// Lays a listing out in pages for the printable area of `medida` (turned as the definition
// asks), measuring texts in its fonts: the heading, the page number and the foot on every
// page; the column titles over the rows of each page, or one block a card with its pictures;
// the totals and the closing lines after the last card. A text too long for its cell runs
// on in further lines of the row; an amount is never cut, it breaks after a group separator
// when its column is too narrow for it. A card's block is kept on one page when it fits on
// one; its long texts run on to the next page when it does not.
//
// Only where the pages break is kept, and which rows of a table fitted whole (a bit a card):
// avanzar measures the cards on, and pagina lays out one page again from its first card,
// measuring again only the rows that did not fit whole, so a listing of any length holds
// the rows of one page.
class ComposicionListado {
public:
    ComposicionListado(const DefinicionListado& definicion, FuenteFilas& filas, const QMap<QString, QString>& formulas,
                       print::Surface& medida);
    ~ComposicionListado();
    ComposicionListado(const ComposicionListado&) = delete;
    ComposicionListado& operator=(const ComposicionListado&) = delete;

    // Measures up to `fichas` more cards, finding where the pages break; true once every
    // page is known. Throws db::Error when a row cannot be read.
    bool avanzar(int fichas);
    bool completa() const;
    int fichasMedidas() const;
    int totalFichas() const;
    // The pages known: those that have ended so far, all of them once complete.
    int paginas() const;
    // Page `indice` (below paginas()); it reads "Página i de n", with "…" for n until the
    // listing is complete. Throws db::Error when a row cannot be read.
    PaginaListado pagina(int indice);
    print::Orientation orientacion() const;
    QSizeF area() const;
    // Lays each page out measuring every text again, as if nothing had been learnt while
    // measuring: slower, and the same pages.
    void medirTodoDeNuevo();

private:
    class Maquetador;
    std::unique_ptr<Maquetador> m_;
};

// Measures what is left, then draws every page on a paged surface with `copias` copies and
// ends the document; `progreso` hears the share done (0 to 1) after each step. False, with
// the reason in *error, when a row could not be read or the surface could not complete the
// document: the document is then thrown away (a PDF file is left as it was).
bool DibujarListado(ComposicionListado& composicion, print::Surface& destino, int copias, QString* error,
                    const std::function<void(double)>& progreso = {});

// Every page of a listing of rows at hand, at once.
DocumentoListado ComponerListado(const DefinicionListado& definicion, const QList<FilaListado>& filas,
                                 const QMap<QString, QString>& formulas, print::Surface& medida);

} // namespace colektra
