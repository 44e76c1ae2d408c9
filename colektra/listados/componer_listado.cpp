/*
 * Lays out a DefinicionListado in pages in two passes. Maquetador's avanzar measures elements in
 * steps: one per card from FuenteFilas, then a totals row when a table listing has a column with a
 * total, then the summary lines. It records where each page starts (InicioPagina) and emits
 * nothing. pagina(i) then rebuilds the elements from that page's start to the next page's start
 * with emitir_ set, and only then collects texts, strokes and pictures into a PaginaListado. Each
 * element is a Colocable whose dibujar closure draws it at a given y, and a card block carries
 * trailing parts in siguen that may run onto the next page. DibujarListado measures 500 cards at a
 * time and then draws every page onto a surface; ComponerListado measures everything and returns
 * all pages in memory.
 */
#include "colektra/listados/componer_listado.h"

#include "colektra/listados/definicion_listado.h"
#include "colektra/listados/fuente_filas.h"
#include "colektra/listados/plantilla_listado.h"
#include "colektra/listados/suma_listado.h"
#include "platform/db/error.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>

namespace colektra {

namespace {

// Colours for the heading rules, for the fill of column titles and card bars, for odd-row shading,
// and for the foot rule and picture frames.
const QColor kAzul(0x1f, 0x3a, 0x68);
const QColor kCabeceraTabla(0xdc, 0xe4, 0xf0);
const QColor kFilaAlterna(0xf3, 0xf5, 0xf9);
const QColor kGris(0x90, 0x90, 0x90);

constexpr double kMargen = 60; // space between a cell's edge and its text
constexpr double kFoto = 2000; // side of a picture box in a card block
// Room above the first summary line, dropped when that line opens a page.
constexpr double kAntesResumen = 160;
// When a font's cache reaches this many widths, it is emptied whole.
constexpr int kAnchosSabidos = 8192; // widths kept for each font

// Every listing text is Arial; only the size, bold and italic vary.
print::FontSpec fuente(double puntos, bool negrita = false, bool cursiva = false)
{
    print::FontSpec f;
    f.name = QStringLiteral("Arial");
    f.size = puntos;
    f.bold = negrita;
    f.italic = cursiva;
    return f;
}

// A number as a listing prints it: digits with their separators and sign.
bool esImporte(const QString& texto)
{
    // An optional leading -, + or (, then a digit, then digits, dots, commas, apostrophes or
    // blanks, and an optional ). For example, "(1.234,50)" and "1 000" match, while "12 kg" does
    // not.
    static const QRegularExpression numero(QStringLiteral("^[-+(]?\\d[\\d.,' ]*\\)?$"));
    return numero.match(texto).hasMatch();
}

// Something placed on a page: its height, the room kept above it unless it opens its page,
// and how it is drawn with its top at y (`abre`: at the top of its page).
struct Colocable {
    // The height of the thing itself, without `antes` and without the parts that follow it.
    double alto = 0;
    // Skipped when the thing is first on its page, so a page does not begin with empty room.
    double antes = 0;
    std::function<void(double y, bool abre)> dibujar;
    // Set by fila(). pagina() passes it back so that a whole row skips measuring.
    bool entera = false; // a row whose every text fits its column as it stands
    // The parts that follow it, a card block's long texts line by line: kept with it on
    // one page when the whole fits there, run on to the next page when it does not.
    std::vector<Colocable> siguen = {};
};

// The height the thing needs to stay on one page together with all its following parts. avanzar
// starts a new page before the thing when this does not fit below y, so a card block is split only
// when it also overflows a fresh page.
double altoEntero(const Colocable& c)
{
    double alto = c.alto;
    for (const Colocable& s : c.siguen)
        alto += s.antes + s.alto;
    return alto;
}

struct InicioPagina {
    int elemento; // the first thing placed on it
    int parte;    // its part of it: 0 the thing itself, then those that follow it
    bool titulos; // the page repeats the column titles
};

} // namespace

class ComposicionListado::Maquetador {
public:
    Maquetador(const DefinicionListado& d, FuenteFilas& filas, const QMap<QString, QString>& f, print::Surface& m)
        : def_(d), filas_(filas), formulas_(f), medida_(m)
    {
        // The orientation is set first because the scale width and height read next depend on it.
        medida_.setOrientation(d.horizontal ? print::Orientation::Landscape : print::Orientation::Portrait);
        orientacion_ = medida_.orientation();
        ancho_ = medida_.scaleWidth();
        alto_ = medida_.scaleHeight();
        tabla_ = d.disposicion == DefinicionListado::Disposicion::Tabla;
        for (const ColumnaListado& c : d.columnas) {
            valores_.emplace_back(c.valor);
            hayTotales_ = hayTotales_ || !c.total.isEmpty();
        }
        for (const DatoFicha& dato : d.datos)
            datos_.emplace_back(dato.valor);
        cabecera_ = Plantilla(d.cabecera);
        anchosColumnas_ = anchos();
        sumas_.resize(size_t(d.columnas.size()));
        // Elements are fichas_ cards, then one totals row when a table listing has a column with a
        // total, then one per summary line. For example, 100 cards with totals and 2 summary lines
        // make elements 0 to 102.
        fichas_ = filas_.total();
        totales_ = tabla_ && hayTotales_ ? 1 : 0;
        elementos_ = fichas_ + totales_ + int(d.resumen.size());
        // The room a row has on a page below the column titles.
        lineasCelda_ = std::numeric_limits<int>::max();
        iniciarPagina(tabla_);
        lineasCelda_ = std::max(1, int((fondo_ - y_ - 2 * kMargen) / altoLinea(fuente(8))));
    }

    // Measures up to `fichas` more cards (totals and summary lines are not counted against it) and
    // returns whether the whole listing is now measured.
    bool avanzar(int fichas)
    {
        if (completa())
            return true;
        emitir_ = false;
        // pagina() may have moved y_ since the last call, so measuring resumes from where it
        // stopped.
        y_ = yMedido_;
        // The first call opens the first page.
        if (inicios_.empty()) {
            iniciarPagina(tabla_);
            inicios_.push_back({0, 0, tabla_});
            primero_ = true;
        }
        for (int medidas = 0; elemento_ < elementos_ && medidas < fichas; ++elemento_) {
            FilaListado fila;
            const bool esFicha = elemento_ < fichas_;
            if (esFicha) {
                fila = filas_.fila(elemento_);
                ++medidas;
            }
            const Colocable c = preparar(elemento_, fila);
            if (esFicha && tabla_)
                enteras_.push_back(c.entera);
            // A thing that is first on its page is placed even when it is taller than the page, so
            // it gets a page of its own rather than breaking again.
            if (!primero_ && y_ + c.antes + altoEntero(c) > fondo_) {
                // Pages opened by the totals row or the summary lines do not repeat the column
                // titles.
                const bool titulos = tabla_ && esFicha;
                iniciarPagina(titulos);
                inicios_.push_back({elemento_, 0, titulos});
                primero_ = true;
            }
            y_ += (primero_ ? 0 : c.antes) + c.alto;
            primero_ = false;
            // what does not fit on a page of its own runs on to the next
            for (size_t parte = 0; parte < c.siguen.size(); ++parte) {
                const Colocable& s = c.siguen[parte];
                // Each following part breaks on its own, and its page start is recorded as parte +
                // 1.
                if (!primero_ && y_ + s.antes + s.alto > fondo_) {
                    iniciarPagina(false);
                    inicios_.push_back({elemento_, int(parte) + 1, false});
                    primero_ = true;
                }
                y_ += (primero_ ? 0 : s.antes) + s.alto;
                primero_ = false;
            }
            // Sums grow only here, while measuring, so they are complete by the time the totals
            // row is measured after every card. pagina() does not add to them again.
            if (esFicha && tabla_)
                for (qsizetype i = 0; i < def_.columnas.size(); ++i)
                    if (!def_.columnas[i].total.isEmpty())
                        sumas_[size_t(i)].sumar(fila.valor(def_.columnas[i].total));
        }
        yMedido_ = y_;
        return completa();
    }

    // An empty inicios_ means nothing has been measured yet. Even a listing with no elements is
    // complete only after avanzar has opened its one page.
    bool completa() const { return !inicios_.empty() && elemento_ >= elementos_; }
    int fichasMedidas() const { return std::min(elemento_, fichas_); }
    int totalFichas() const { return fichas_; }
    // While measuring goes on, the last page opened may still grow and is not counted, so 3
    // recorded starts give 2 pages.
    int paginas() const { return completa() ? int(inicios_.size()) : std::max(0, int(inicios_.size()) - 1); }
    print::Orientation orientacion() const { return orientacion_; }
    QSizeF area() const { return QSizeF(ancho_, alto_); }
    // After this call, pagina() measures every row again instead of trusting enteras_.
    void medirTodoDeNuevo() { remedir_ = true; }

    // Rebuilds page `indice` from its recorded start with emitting on. A page not yet measured
    // raises InvalidArgument carrying its 1-based number.
    PaginaListado pagina(int indice)
    {
        if (indice < 0 || indice >= paginas())
            db::raise(db::InvalidArgument, QString::number(indice + 1));
        // Saved here and restored at the end, so laying out a page leaves measuring where it was.
        const double yMedido = y_;
        emitir_ = true;
        pagina_ = PaginaListado();
        const InicioPagina& inicio = inicios_[size_t(indice)];
        iniciarPagina(inicio.titulos);
        // up to where the next page starts: before a thing, or within it
        const InicioPagina fin
            = size_t(indice) + 1 < inicios_.size() ? inicios_[size_t(indice) + 1] : InicioPagina{elementos_, 0, false};
        bool abre = true;
        // The page ends before fin.elemento, or within it when fin.parte > 0, in which case only
        // that element's parts before fin.parte are drawn here.
        for (int e = inicio.elemento; e < fin.elemento || (e == fin.elemento && fin.parte > 0); ++e) {
            // a row found whole when it was measured is not measured again
            const bool entera = !remedir_ && size_t(e) < enteras_.size() && enteras_[size_t(e)];
            const Colocable c = preparar(e, e < fichas_ ? filas_.fila(e) : FilaListado(), entera);
            const size_t desde = e == inicio.elemento ? size_t(inicio.parte) : 0;
            const size_t hasta = e == fin.elemento ? size_t(fin.parte) : c.siguen.size() + 1;
            for (size_t parte = desde; parte < hasta; ++parte) {
                // Part 0 is the thing itself; part k is siguen[k − 1].
                const Colocable& p = parte == 0 ? c : c.siguen[parte - 1];
                // The first part drawn opens the page: its `antes` is skipped, and a long text
                // line repeats its label.
                if (!abre)
                    y_ += p.antes;
                p.dibujar(y_, abre);
                y_ += p.alto;
                abre = false;
            }
        }
        const print::FontSpec f = fuente(8);
        const QString n = QStringLiteral("Página %1 de %2")
                              .arg(indice + 1)
                              .arg(completa() ? QString::number(paginas()) : QStringLiteral("…"));
        // The page number is placed right-aligned at the top.
        pagina_.textos.push_back({QPointF(ancho_ - ancho(n, f), 60), n, f});
        emitir_ = false;
        y_ = yMedido;
        return std::move(pagina_);
    }

private:
    // The surface may be drawn on between measures: its font is checked each time.
    void usar(const print::FontSpec& f)
    {
        if (!(medida_.font() == f))
            medida_.setFont(f);
    }
    int indiceFuente(const print::FontSpec& f)
    {
        // A linear search over the fonts seen so far. A new font gets an empty width cache and a
        // line height measured once on "Ág".
        const auto sabida = std::find(fuentes_.cbegin(), fuentes_.cend(), f);
        if (sabida != fuentes_.cend())
            return int(sabida - fuentes_.cbegin());
        fuentes_.push_back(f);
        anchos_.emplace_back();
        usar(f);
        altos_.push_back(medida_.textHeight(QStringLiteral("Ág")));
        return int(fuentes_.size()) - 1;
    }
    // Widths are kept by font and text: cells and words repeat from card to card. A table
    // small enough to stay in the processor's cache finds them faster than a big one, and the
    // texts that do not repeat would only fill it.
    double ancho(const QString& texto, const print::FontSpec& f)
    {
        QHash<QString, double>& anchos = anchos_[size_t(indiceFuente(f))];
        const auto sabido = anchos.constFind(texto);
        if (sabido != anchos.cend())
            return *sabido;
        usar(f);
        const double w = medida_.textWidth(texto);
        // When the cache is full it is emptied, and then the new width is kept.
        if (anchos.size() >= kAnchosSabidos)
            anchos.clear();
        anchos.insert(texto, w);
        return w;
    }
    double altoLinea(const print::FontSpec& f) { return altos_[size_t(indiceFuente(f))]; }

    // The longest start of `texto` no wider than `sitio` (one character at least).
    qsizetype cabe(const QString& texto, double sitio, const print::FontSpec& f, const QString& cola = {})
    {
        // Binary search on the length. medio rounds up, so each step raises bajo or lowers alto
        // and the loop ends. With "Moneda" where "Mone" fits, 3 fits, 5 does not and 4 fits,
        // giving 4. The result is 0 when even one character together with `cola` is too wide.
        qsizetype bajo = 0;
        qsizetype alto = texto.size();
        while (bajo < alto) {
            const qsizetype medio = (bajo + alto + 1) / 2;
            if (ancho(texto.left(medio) + cola, f) <= sitio)
                bajo = medio;
            else
                alto = medio - 1;
        }
        return bajo;
    }

    // The text cut with "…" to fit `sitio`.
    QString recortar(const QString& texto, double sitio, const print::FontSpec& f)
    {
        if (ancho(texto, f) <= sitio)
            return texto;
        // The ellipsis is measured together with the start so that both fit. Blanks around the
        // kept start are trimmed, and when nothing fits the result is empty, which texto() does
        // not draw.
        const qsizetype n = cabe(texto, sitio, f, QString(QChar(0x2026)));
        return n == 0 ? QString() : texto.left(n).trimmed() + QChar(0x2026);
    }

    // A word wider than `sitio` in pieces that fit.
    QStringList trocear(QString palabra, double sitio, const print::FontSpec& f)
    {
        QStringList trozos;
        // Stops at one character even when that character is too wide, so the loop ends.
        while (ancho(palabra, f) > sitio && palabra.size() > 1) {
            const qsizetype n = std::max<qsizetype>(1, cabe(palabra, sitio, f));
            trozos << palabra.left(n);
            palabra.remove(0, n);
        }
        trozos << palabra;
        return trozos;
    }

    // The text in lines no wider than `sitio`, broken between words (each word measured
    // once); a word wider than the line is broken where it must.
    QStringList partir(const QString& texto, double sitio, const print::FontSpec& f)
    {
        static const QRegularExpression finDeLinea(QStringLiteral("\r\n|\r|\n"));
        const double espacio = ancho(QStringLiteral(" "), f);
        QStringList lineas;
        for (const QString& parrafo : texto.split(finDeLinea)) {
            QString linea;
            double usado = 0;
            // Runs of blanks count as one and a paragraph with no words adds no line, so blank
            // lines disappear. A line's width is kept as the sum of its words and spaces instead
            // of being measured again.
            for (const QString& entera : parrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                for (const QString& palabra : trocear(entera, sitio, f)) {
                    const double w = ancho(palabra, f);
                    if (linea.isEmpty()) {
                        linea = palabra;
                        usado = w;
                    } else if (usado + espacio + w <= sitio) {
                        linea += QLatin1Char(' ') + palabra;
                        usado += espacio + w;
                    } else {
                        lineas << linea;
                        linea = palabra;
                        usado = w;
                    }
                }
            }
            if (!linea.isEmpty())
                lineas << linea;
        }
        return lineas;
    }

    // An amount in lines no wider than `sitio`, each ending after a group separator where
    // it can: never cut.
    QStringList partirImporte(QString importe, double sitio, const print::FontSpec& f)
    {
        QStringList lineas;
        // Cuts after the last non-digit whose start fits. "1.234.567,89" with room for "1.234.5"
        // is cut after "1.234." and goes on with "567,89". When no such cut exists, it takes the
        // longest start that fits, one character at least.
        while (ancho(importe, f) > sitio && importe.size() > 1) {
            qsizetype corte = 0;
            for (qsizetype i = 1; i < importe.size(); ++i)
                if (!importe.at(i - 1).isDigit() && ancho(importe.left(i), f) <= sitio)
                    corte = i;
            if (corte == 0)
                corte = std::max<qsizetype>(1, cabe(importe, sitio, f));
            lineas << importe.left(corte);
            importe.remove(0, corte);
        }
        lineas << importe;
        return lineas;
    }

    // A cell's text in the lines it takes in its column; one line at least, and no more
    // than a page holds.
    QStringList lineasCelda(const QString& texto, double sitio, const print::FontSpec& f)
    {
        if (ancho(texto, f) <= sitio)
            return {texto};
        // Amounts break after separators and other texts between words. Only a blank text gives no
        // lines, and that is kept as one empty line.
        QStringList lineas = esImporte(texto) ? partirImporte(texto, sitio, f) : partir(texto, sitio, f);
        if (lineas.isEmpty())
            lineas << QString();
        // Beyond the room below the column titles, the lines are cut to lineasCelda_ and the last
        // one ends in "…".
        if (lineas.size() > lineasCelda_) {
            lineas = lineas.mid(0, lineasCelda_);
            lineas.last() = recortar(lineas.last() + QChar(0x2026), sitio, f);
        }
        return lineas;
    }

    // A text in `sitio` from x, cut with "…" when it does not fit unless it is a line
    // already made to fit.
    void texto(double x, double y, double sitio, const QString& t, const print::FontSpec& f,
               Alineacion a = Alineacion::Izquierda, bool cabe = false)
    {
        // Nothing is recorded while measuring, so measuring does no cutting.
        if (!emitir_)
            return;
        const QString puesto = cabe ? t : recortar(t, sitio, f);
        if (puesto.isEmpty())
            return;
        double dx = 0;
        if (a != Alineacion::Izquierda) {
            const double w = ancho(puesto, f);
            // Right alignment takes the whole spare room; centring takes half of it.
            dx = a == Alineacion::Derecha ? sitio - w : (sitio - w) / 2;
        }
        pagina_.textos.push_back({QPointF(x + dx, y), puesto, f});
    }
    void linea(double x1, double y1, double x2, double y2, const QColor& c, int grosor = 1)
    {
        if (emitir_)
            pagina_.trazos.push_back({QRectF(QPointF(x1, y1), QPointF(x2, y2)), c, grosor, TrazoPagina::Tipo::Linea});
    }
    void caja(const QRectF& r, const QColor& c, bool rellena)
    {
        if (emitir_)
            pagina_.trazos.push_back({r, c, 1, rellena ? TrazoPagina::Tipo::CajaRellena : TrazoPagina::Tipo::Caja});
    }

    QString relleno(const QString& plantilla, const FilaListado* fila = nullptr)
    {
        return rellenarPlantilla(plantilla, fila, formulas_);
    }

    // The heading and the foot of a new page, and the column titles when asked.
    void iniciarPagina(bool titulos)
    {
        const print::FontSpec titulo = fuente(14, true);
        // The title spans three quarters of the width. The subtitle adds its line only when it is
        // not blank.
        texto(0, 0, ancho_ * 0.75, relleno(def_.titulo), titulo);
        double y = altoLinea(titulo) + 40;
        const QString sub = relleno(def_.subtitulo);
        const print::FontSpec pequena = fuente(8, false, true);
        if (!sub.trimmed().isEmpty()) {
            texto(0, y, ancho_, sub, pequena);
            y += altoLinea(pequena);
        }
        y += 60;
        linea(0, y, ancho_, y, kAzul, 2);
        y_ = y + 120;

        const print::FontSpec pie = fuente(7);
        const double alto = altoLinea(pie);
        // fondo_ is the lowest y the body may reach: the page height less the foot lines less 160,
        // e.g. 16000 − 2 × 160 − 160 = 15520. The grey rule sits 60 below it, and the foot lines
        // start 120 below it.
        fondo_ = alto_ - def_.pie.size() * alto - 160;
        linea(0, fondo_ + 60, ancho_, fondo_ + 60, kGris);
        double yp = fondo_ + 120;
        for (const QString& p : def_.pie) {
            texto(0, yp, ancho_, relleno(p), pie);
            yp += alto;
        }
        // Drawn at once at y_, which they move down.
        if (titulos)
            titulosColumnas();
    }

    std::vector<double> anchos() const
    {
        // Columns share the page width in proportion to their `ancho`: 1, 2 and 1 on 12000 give
        // 3000, 6000 and 3000.
        double suma = 0;
        for (const ColumnaListado& c : def_.columnas)
            suma += c.ancho;
        std::vector<double> w;
        for (const ColumnaListado& c : def_.columnas)
            w.push_back(ancho_ * c.ancho / suma);
        return w;
    }

    // A row of cells, each text in the lines of its column.
    // `entera` tells that every text is known to fit its column as it stands.
    Colocable fila(const QStringList& textos, const print::FontSpec& f, const QColor* fondo, double antes = 0,
                   bool entera = false)
    {
        std::vector<QStringList> lineas;
        // The row is as tall as its cell with the most lines, and at least one line tall.
        qsizetype mas = 1;
        bool enteras = true;
        for (qsizetype i = 0; i < def_.columnas.size(); ++i) {
            const QString texto = textos.value(i);
            const double sitio = anchosColumnas_[size_t(i)] - 2 * kMargen;
            // With `entera` no width is measured. Otherwise a cell that fits takes one line
            // without being split.
            if (entera || ancho(texto, f) <= sitio) {
                lineas.push_back({texto});
                continue;
            }
            enteras = false;
            lineas.push_back(lineasCelda(texto, sitio, f));
            mas = std::max(mas, lineas.back().size());
        }
        const double lh = altoLinea(f);
        // For example, 3 lines of 200 give a height of 3 × 200 + 120 = 720.
        const double alto = mas * lh + 2 * kMargen;
        std::optional<QColor> color;
        if (fondo)
            color = *fondo;
        // Colocable::antes stays 0 here. The room asked for becomes a blue rule at y counted
        // inside the height, so it is kept even at the top of a page. The lines are captured by
        // value, so pagina() can draw them later.
        Colocable c{alto + antes, 0, [this, lineas = std::move(lineas), f, lh, alto, antes, color](double y, bool) {
                        if (antes > 0)
                            linea(0, y, ancho_, y, kAzul, 2);
                        y += antes;
                        if (color)
                            caja(QRectF(0, y, ancho_, alto), *color, true);
                        double x = 0;
                        for (size_t i = 0; i < lineas.size(); ++i) {
                            const double w = anchosColumnas_[i];
                            double yl = y + kMargen;
                            for (const QString& t : lineas[i]) {
                                texto(x + kMargen, yl, w - 2 * kMargen, t, f, def_.columnas[qsizetype(i)].alinear,
                                      true);
                                yl += lh;
                            }
                            x += w;
                        }
                    }};
        // The row is whole only when no cell needed splitting.
        c.entera = enteras;
        return c;
    }

    void titulosColumnas()
    {
        QStringList t;
        for (const ColumnaListado& c : def_.columnas)
            t << relleno(c.titulo);
        const Colocable c = fila(t, fuente(8, true), &kCabeceraTabla);
        c.dibujar(y_, false);
        y_ += c.alto;
        linea(0, y_, ancho_, y_, kAzul);
    }

    Colocable preparar(int elemento, const FilaListado& f, bool entera = false)
    {
        // Elements map to cards first, then the totals row, then summary lines by their own index.
        if (elemento < fichas_)
            return tabla_ ? filaTabla(elemento, f, entera) : ficha(f);
        if (elemento < fichas_ + totales_)
            return totales();
        return lineaResumen(elemento - fichas_ - totales_);
    }

    Colocable filaTabla(int indice, const FilaListado& f, bool entera)
    {
        QStringList t;
        for (const Plantilla& p : valores_)
            t << p.rellenar(&f, formulas_);
        // Odd rows are shaded.
        return fila(t, fuente(8), indice % 2 ? &kFilaAlterna : nullptr, 0, entera);
    }

    Colocable totales()
    {
        QStringList t;
        for (qsizetype i = 0; i < def_.columnas.size(); ++i)
            t << (def_.columnas[i].total.isEmpty() ? QString() : sumas_[size_t(i)].texto());
        // "Totales" goes in the first column only when that column has no total of its own.
        if (def_.columnas.first().total.isEmpty())
            t[0] = QStringLiteral("Totales");
        // 40 of room, drawn as a blue rule above the totals.
        return fila(t, fuente(8, true), nullptr, 40);
    }

    Colocable lineaResumen(int indice)
    {
        const print::FontSpec f = fuente(8, false, true);
        const QString r = relleno(def_.resumen[indice]);
        // Only the first summary line has room above it.
        return {altoLinea(f), indice == 0 ? kAntesResumen : 0,
                [this, r, f](double y, bool) { texto(0, y, ancho_, r, f); }};
    }

    Colocable ficha(const FilaListado& f)
    {
        const print::FontSpec barra = fuente(9, true);
        const print::FontSpec etiqueta = fuente(8, true);
        const print::FontSpec valor = fuente(8);
        const double linea8 = altoLinea(valor);
        const double altoBarra = altoLinea(barra) + 2 * kMargen;
        // Pictures sit at the left, each kFoto wide with 120 between them. The label column is a
        // third of the remaining width, 2200 at most, and short values take the rest.
        const double izquierda = def_.fotos.isEmpty() ? 0 : def_.fotos.size() * (kFoto + 120);
        const double columnaEtiqueta = std::min(2200.0, (ancho_ - izquierda) / 3);
        const double sitioCorto = ancho_ - izquierda - columnaEtiqueta;

        QList<QPair<QString, QStringList>> cortos;
        QList<QPair<QString, QStringList>> largos;
        double altoCortos = 0;
        for (size_t i = 0; i < datos_.size(); ++i) {
            const DatoFicha& d = def_.datos[qsizetype(i)];
            const Plantilla& p = datos_[i];
            if (d.largo) {
                // A long datum with blank text is left out. Otherwise it is split across the width
                // beside the label column, one siguen part per line.
                const QString t = p.rellenar(&f, formulas_, true);
                if (t.trimmed().isEmpty())
                    continue;
                QStringList lineas = partir(t, ancho_ - columnaEtiqueta, valor);
                if (!lineas.isEmpty())
                    largos << qMakePair(d.etiqueta, lineas);
            } else {
                const QStringList& campos = p.campos();
                // A short datum is left out when every field its template uses prints blank. One
                // that uses no field is kept.
                const bool vacio = !campos.isEmpty()
                    && std::all_of(campos.cbegin(), campos.cend(),
                                   [&](const QString& c) { return textoImpreso(f.valor(c)).trimmed().isEmpty(); });
                if (vacio)
                    continue;
                const QStringList lineas = lineasCelda(p.rellenar(&f, formulas_), sitioCorto, valor);
                cortos << qMakePair(d.etiqueta, lineas);
                // Each short datum adds its lines and 20 below them.
                altoCortos += lineas.size() * linea8 + 20;
            }
        }
        const double altoFotos = def_.fotos.isEmpty() ? 0 : kFoto;
        // The head's height is the bar, 80, the taller of the pictures and the short data, and 80
        // more. kCierre is added to the head only when no long data follow; otherwise it is added
        // to the last long line.
        const double altoCabeza = altoBarra + 80 + std::max(altoFotos, altoCortos) + 80;
        constexpr double kCierre = 160; // below the last line: the rule closing the block
        QList<QByteArray> fotos;
        // Picture bytes are read only when emitting, not while measuring.
        if (emitir_)
            for (const QString& campo : def_.fotos)
                fotos << f.valor(campo).toBytes();
        const QString cabecera = cabecera_.rellenar(&f, formulas_);

        // The bar, the pictures and the short data stay together; the long data follow
        // line by line, so that a block taller than a page runs on to the next one.
        Colocable bloque{altoCabeza + (largos.isEmpty() ? kCierre : 0), 0, [=, this](double y0, bool) {
                             caja(QRectF(0, y0, ancho_, altoBarra), kCabeceraTabla, true);
                             texto(kMargen, y0 + kMargen, ancho_ - 2 * kMargen, cabecera, barra);
                             const double y = y0 + altoBarra + 80;
                             double x = 0;
                             for (const QByteArray& datos : fotos) {
                                 const QRectF marco(x, y, kFoto, kFoto);
                                 caja(marco, kGris, false);
                                 // A picture with a readable size is scaled into its frame less 40
                                 // on each side, keeping its aspect, and centred. Otherwise the
                                 // frame shows "Sin foto".
                                 const QSize propio = tamanoFoto(datos);
                                 if (!propio.isEmpty()) {
                                     const QSizeF s
                                         = QSizeF(propio).scaled(marco.size() - QSizeF(80, 80), Qt::KeepAspectRatio);
                                     pagina_.fotos.push_back(
                                         {QRectF(marco.center() - QPointF(s.width() / 2, s.height() / 2), s), datos});
                                 } else {
                                     const print::FontSpec nada = fuente(7, false, true);
                                     texto(x, marco.center().y() - altoLinea(nada) / 2, kFoto,
                                           QStringLiteral("Sin foto"), nada, Alineacion::Centro);
                                 }
                                 x += kFoto + 120;
                             }
                             double yd = y;
                             for (const auto& d : cortos) {
                                 texto(izquierda, yd, columnaEtiqueta - kMargen, d.first, etiqueta);
                                 for (const QString& t : d.second) {
                                     texto(izquierda + columnaEtiqueta, yd, sitioCorto, t, valor);
                                     yd += linea8;
                                 }
                                 yd += 20;
                             }
                             if (largos.isEmpty())
                                 linea(0, y0 + altoCabeza + 40, ancho_, y0 + altoCabeza + 40, kGris);
                         }};
        for (qsizetype i = 0; i < largos.size(); ++i) {
            const QString rotulo = largos[i].first;
            const QStringList& lineas = largos[i].second;
            for (qsizetype n = 0; n < lineas.size(); ++n) {
                // The last line of the last long datum closes the block with the grey rule and the
                // kCierre room.
                const bool cierra = i + 1 == largos.size() && n + 1 == lineas.size();
                const QString t = lineas[n];
                // the label heads its text, and again where the text goes on on a new page
                bloque.siguen.push_back(
                    {linea8 + (cierra ? kCierre : 0), n == 0 && i > 0 ? 40.0 : 0.0, [=, this](double y, bool abre) {
                         if (n == 0 || abre)
                             texto(0, y, columnaEtiqueta - kMargen, rotulo, etiqueta);
                         texto(columnaEtiqueta, y, ancho_ - columnaEtiqueta, t, valor);
                         if (cierra)
                             linea(0, y + linea8 + 80, ancho_, y + linea8 + 80, kGris);
                     }});
            }
        }
        return bloque;
    }

    const DefinicionListado& def_;
    FuenteFilas& filas_;
    const QMap<QString, QString>& formulas_;
    print::Surface& medida_;
    // Templates for the column values and the card data, in the order of def_.columnas and
    // def_.datos.
    std::vector<Plantilla> valores_;
    std::vector<Plantilla> datos_;
    Plantilla cabecera_;
    // fuentes_, altos_ and anchos_ share the index that indiceFuente gives.
    std::vector<print::FontSpec> fuentes_;
    std::vector<double> altos_;
    std::vector<QHash<QString, double>> anchos_; // by font
    std::vector<double> anchosColumnas_;
    print::Orientation orientacion_ = print::Orientation::Portrait;
    bool tabla_ = true;
    bool hayTotales_ = false;
    double ancho_ = 0;
    double alto_ = 0;
    // The lowest y of the body on the current page, set by iniciarPagina.
    double fondo_ = 0;
    // The most lines a table cell may take.
    int lineasCelda_ = 1;
    int fichas_ = 0;
    int totales_ = 0;
    int elementos_ = 0;

    // Where the measuring has got to.
    std::vector<InicioPagina> inicios_;
    std::vector<bool> enteras_; // by card: its row fitted whole (table listings)
    bool remedir_ = false;
    std::vector<SumaListado> sumas_;
    // The next element to measure, and the y on its page where measuring stopped.
    int elemento_ = 0;
    double yMedido_ = 0;
    // The next thing placed opens its page.
    bool primero_ = true;

    // The page being laid out.
    bool emitir_ = false;
    // The current y on the page being measured or laid out.
    double y_ = 0;
    // What pagina() collects while emitir_ is set.
    PaginaListado pagina_;
};

// Each call is forwarded to a Maquetador that holds references to the definition, rows, formulas
// and measuring surface, so all of these must outlive the composition.
ComposicionListado::ComposicionListado(const DefinicionListado& definicion, FuenteFilas& filas,
                                       const QMap<QString, QString>& formulas, print::Surface& medida)
    : m_(std::make_unique<Maquetador>(definicion, filas, formulas, medida))
{}

ComposicionListado::~ComposicionListado() = default;

bool ComposicionListado::avanzar(int fichas) { return m_->avanzar(fichas); }
bool ComposicionListado::completa() const { return m_->completa(); }
int ComposicionListado::fichasMedidas() const { return m_->fichasMedidas(); }
int ComposicionListado::totalFichas() const { return m_->totalFichas(); }
int ComposicionListado::paginas() const { return m_->paginas(); }
PaginaListado ComposicionListado::pagina(int indice) { return m_->pagina(indice); }
print::Orientation ComposicionListado::orientacion() const { return m_->orientacion(); }
QSizeF ComposicionListado::area() const { return m_->area(); }
void ComposicionListado::medirTodoDeNuevo() { m_->medirTodoDeNuevo(); }

bool DibujarListado(ComposicionListado& composicion, print::Surface& destino, int copias, QString* error,
                    const std::function<void(double)>& progreso)
{
    const auto avisar = [&](double parte) {
        if (progreso)
            progreso(parte);
    };
    try {
        // Measures 500 cards between progress reports. The first half of the progress follows
        // cards measured (250 of 1000 gives 0.125) and the second half follows pages drawn (page 3
        // of 4 gives 0.875). total is at least 1, so a listing with no cards does not divide by
        // zero.
        constexpr int kPaso = 500;
        const int total = std::max(1, composicion.totalFichas());
        while (!composicion.avanzar(kPaso))
            avisar(0.5 * composicion.fichasMedidas() / total);
        // Orientation and copies are set after measuring, before the first page is drawn.
        destino.setOrientation(composicion.orientacion());
        destino.setCopies(copias);
        const int paginas = composicion.paginas();
        for (int i = 0; i < paginas; ++i) {
            if (i > 0)
                destino.newPage();
            DibujarPagina(composicion.pagina(i), destino);
            // a document that could not start draws nothing more: endDoc says why
            if (!destino.lastError().isEmpty())
                break;
            avisar(0.5 + 0.5 * (i + 1) / paginas);
        }
    } catch (const db::Error& e) {
        destino.killDoc();
        *error = e.message();
        return false;
    }
    // After the pages, endDoc decides the result; on failure its error is returned.
    if (destino.endDoc())
        return true;
    *error = destino.lastError();
    return false;
}

DocumentoListado ComponerListado(const DefinicionListado& definicion, const QList<FilaListado>& filas,
                                 const QMap<QString, QString>& formulas, print::Surface& medida)
{
    // Measures everything in one call and keeps every page in memory.
    FilasEnMemoria fuente(filas);
    ComposicionListado composicion(definicion, fuente, formulas, medida);
    composicion.avanzar(std::numeric_limits<int>::max());
    DocumentoListado documento;
    documento.orientacion = composicion.orientacion();
    documento.area = composicion.area();
    for (int i = 0; i < composicion.paginas(); ++i)
        documento.paginas.push_back(composicion.pagina(i));
    return documento;
}

} // namespace colektra
