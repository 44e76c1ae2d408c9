#include "colektra/listados/componer_listado.h"

#include "colektra/listados/definicion_listado.h"
#include "colektra/listados/plantilla_listado.h"
#include "colektra/listados/suma_listado.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace colektra {

namespace {

const QColor kAzul(0x1f, 0x3a, 0x68);
const QColor kCabeceraTabla(0xdc, 0xe4, 0xf0);
const QColor kFilaAlterna(0xf3, 0xf5, 0xf9);
const QColor kGris(0x90, 0x90, 0x90);

constexpr double kMargen = 60;      // space between a cell's edge and its text
constexpr double kFoto = 2000;      // side of a picture box in a card block

print::FontSpec fuente(double puntos, bool negrita = false, bool cursiva = false)
{
    print::FontSpec f;
    f.name = QStringLiteral("Arial");
    f.size = puntos;
    f.bold = negrita;
    f.italic = cursiva;
    return f;
}

class Maquetador {
public:
    Maquetador(const DefinicionListado& d, const QMap<QString, QString>& f, print::Surface& m)
        : def_(d), formulas_(f), medida_(m)
    {
        medida_.setOrientation(d.horizontal ? print::Orientation::Landscape : print::Orientation::Portrait);
        doc_.orientacion = medida_.orientation();
        ancho_ = medida_.scaleWidth();
        alto_ = medida_.scaleHeight();
        doc_.area = QSizeF(ancho_, alto_);
    }

    DocumentoListado componer(const QList<FilaListado>& filas)
    {
        nuevaPagina();
        if (def_.disposicion == DefinicionListado::Disposicion::Tabla)
            tabla(filas);
        else
            for (const FilaListado& fila : filas)
                ficha(fila);
        resumen();
        numerarPaginas();
        return std::move(doc_);
    }

private:
    void usar(const print::FontSpec& f)
    {
        if (fuenteMedida_ == f)
            return;
        medida_.setFont(f);
        fuenteMedida_ = f;
    }
    // Widths are kept by font and text: cells and words repeat from card to card.
    double ancho(const QString& texto, const print::FontSpec& f)
    {
        const auto fuente = std::find(fuentes_.cbegin(), fuentes_.cend(), f);
        const int indice = int(fuente - fuentes_.cbegin());
        if (fuente == fuentes_.cend())
            fuentes_.push_back(f);
        const QPair<int, QString> clave(indice, texto);
        const auto sabido = anchos_.constFind(clave);
        if (sabido != anchos_.cend())
            return *sabido;
        usar(f);
        const double w = medida_.textWidth(texto);
        if (anchos_.size() > 200000)
            anchos_.clear();
        anchos_.insert(clave, w);
        return w;
    }
    double altoLinea(const print::FontSpec& f)
    {
        usar(f);
        return medida_.textHeight(QStringLiteral("Ág"));
    }

    // The text cut with "…" to fit `sitio`.
    QString recortar(const QString& texto, double sitio, const print::FontSpec& f)
    {
        if (ancho(texto, f) <= sitio)
            return texto;
        qsizetype bajo = 0;
        qsizetype alto = texto.size();
        while (bajo < alto) {
            const qsizetype medio = (bajo + alto + 1) / 2;
            if (ancho(texto.left(medio) + QChar(0x2026), f) <= sitio)
                bajo = medio;
            else
                alto = medio - 1;
        }
        return bajo == 0 ? QString() : texto.left(bajo).trimmed() + QChar(0x2026);
    }

    // The text in lines no wider than `sitio`, broken between words (each word measured once).
    QStringList partir(const QString& texto, double sitio, const print::FontSpec& f)
    {
        static const QRegularExpression finDeLinea(QStringLiteral("\r\n|\r|\n"));
        const double espacio = ancho(QStringLiteral(" "), f);
        QStringList lineas;
        for (const QString& parrafo : texto.split(finDeLinea)) {
            QString linea;
            double usado = 0;
            for (const QString& palabra : parrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const double w = ancho(palabra, f);
                if (linea.isEmpty()) {
                    linea = palabra;
                    usado = w;
                } else if (usado + espacio + w <= sitio) {
                    linea += QLatin1Char(' ') + palabra;
                    usado += espacio + w;
                } else {
                    lineas << recortar(linea, sitio, f);
                    linea = palabra;
                    usado = w;
                }
            }
            if (!linea.isEmpty())
                lineas << recortar(linea, sitio, f);
        }
        return lineas;
    }

    PaginaListado& pagina() { return doc_.paginas.back(); }

    void texto(double x, double y, double sitio, const QString& t, const print::FontSpec& f,
               Alineacion a = Alineacion::Izquierda)
    {
        const QString cabe = recortar(t, sitio, f);
        if (cabe.isEmpty())
            return;
        const double w = ancho(cabe, f);
        const double dx = a == Alineacion::Derecha ? sitio - w : a == Alineacion::Centro ? (sitio - w) / 2 : 0;
        pagina().textos.push_back({QPointF(x + dx, y), cabe, f});
    }
    void linea(double x1, double y1, double x2, double y2, const QColor& c, int grosor = 1)
    {
        pagina().trazos.push_back({QRectF(QPointF(x1, y1), QPointF(x2, y2)), c, grosor, TrazoPagina::Tipo::Linea});
    }
    void caja(const QRectF& r, const QColor& c, bool rellena)
    {
        pagina().trazos.push_back({r, c, 1, rellena ? TrazoPagina::Tipo::CajaRellena : TrazoPagina::Tipo::Caja});
    }

    // A template that names columns and finds each of them empty in the row.
    bool vacio(const QString& plantilla, const FilaListado& fila)
    {
        const QStringList campos = camposDePlantilla(plantilla);
        return !campos.isEmpty() && std::all_of(campos.cbegin(), campos.cend(), [&](const QString& c) {
            return textoImpreso(fila.valor(c)).trimmed().isEmpty();
        });
    }

    QString relleno(const QString& plantilla, const FilaListado* fila = nullptr)
    {
        return rellenarPlantilla(plantilla, fila, formulas_);
    }

    void nuevaPagina()
    {
        doc_.paginas.emplace_back();
        const print::FontSpec titulo = fuente(14, true);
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
        fondo_ = alto_ - def_.pie.size() * alto - 160;
        linea(0, fondo_ + 60, ancho_, fondo_ + 60, kGris);
        double yp = fondo_ + 120;
        for (const QString& p : def_.pie) {
            texto(0, yp, ancho_, relleno(p), pie);
            yp += alto;
        }
    }

    void numerarPaginas()
    {
        const print::FontSpec f = fuente(8);
        const size_t total = doc_.paginas.size();
        for (size_t i = 0; i < total; ++i) {
            const QString n = QStringLiteral("Página %1 de %2").arg(i + 1).arg(total);
            const double w = ancho(n, f);
            doc_.paginas[i].textos.push_back({QPointF(ancho_ - w, 60), n, f});
        }
    }

    // Room left on the page; a new page when `alto` does not fit.
    void sitioPara(double alto, bool conTitulos)
    {
        if (y_ + alto <= fondo_)
            return;
        nuevaPagina();
        if (conTitulos)
            titulosColumnas();
    }

    std::vector<double> anchos()
    {
        double suma = 0;
        for (const ColumnaListado& c : def_.columnas)
            suma += c.ancho;
        std::vector<double> w;
        for (const ColumnaListado& c : def_.columnas)
            w.push_back(ancho_ * c.ancho / suma);
        return w;
    }

    void fila(const QStringList& textos, const print::FontSpec& f, const QColor* fondo)
    {
        const double alto = altoLinea(f) + 2 * kMargen;
        const std::vector<double> w = anchos();
        if (fondo)
            caja(QRectF(0, y_, ancho_, alto), *fondo, true);
        double x = 0;
        for (qsizetype i = 0; i < def_.columnas.size(); ++i) {
            texto(x + kMargen, y_ + kMargen, w[i] - 2 * kMargen, textos.value(i), f, def_.columnas[i].alinear);
            x += w[i];
        }
        y_ += alto;
    }

    void titulosColumnas()
    {
        QStringList t;
        for (const ColumnaListado& c : def_.columnas)
            t << relleno(c.titulo);
        fila(t, fuente(8, true), &kCabeceraTabla);
        linea(0, y_, ancho_, y_, kAzul);
    }

    void tabla(const QList<FilaListado>& filas)
    {
        const print::FontSpec normal = fuente(8);
        const double alto = altoLinea(normal) + 2 * kMargen;
        titulosColumnas();
        std::vector<SumaListado> sumas(def_.columnas.size());
        int n = 0;
        for (const FilaListado& f : filas) {
            sitioPara(alto, true);
            QStringList t;
            for (qsizetype i = 0; i < def_.columnas.size(); ++i) {
                t << relleno(def_.columnas[i].valor, &f);
                if (!def_.columnas[i].total.isEmpty())
                    sumas[i].sumar(f.valor(def_.columnas[i].total));
            }
            fila(t, normal, n++ % 2 ? &kFilaAlterna : nullptr);
        }
        const bool hayTotales = std::any_of(def_.columnas.cbegin(), def_.columnas.cend(),
                                            [](const ColumnaListado& c) { return !c.total.isEmpty(); });
        if (!hayTotales)
            return;
        sitioPara(alto + 40, false);
        linea(0, y_, ancho_, y_, kAzul, 2);
        y_ += 40;
        QStringList t;
        for (qsizetype i = 0; i < def_.columnas.size(); ++i)
            t << (def_.columnas[i].total.isEmpty() ? QString() : sumas[i].texto());
        if (def_.columnas.first().total.isEmpty())
            t[0] = QStringLiteral("Totales");
        fila(t, fuente(8, true), nullptr);
    }

    void ficha(const FilaListado& f)
    {
        const print::FontSpec barra = fuente(9, true);
        const print::FontSpec etiqueta = fuente(8, true);
        const print::FontSpec valor = fuente(8);
        const double linea8 = altoLinea(valor);
        const double altoBarra = altoLinea(barra) + 2 * kMargen;
        const double izquierda = def_.fotos.isEmpty() ? 0 : def_.fotos.size() * (kFoto + 120);
        const double columnaEtiqueta = std::min(2200.0, (ancho_ - izquierda) / 3);

        QList<const DatoFicha*> cortos;
        QList<QPair<QString, QStringList>> largos;
        for (const DatoFicha& d : def_.datos) {
            if (d.largo) {
                const QString t = relleno(d.valor, &f);
                if (!t.trimmed().isEmpty())
                    largos << qMakePair(d.etiqueta, partir(t, ancho_ - columnaEtiqueta, valor).mid(0, 8));
            } else if (!vacio(d.valor, f)) {
                cortos << &d;
            }
        }
        const double altoFotos = def_.fotos.isEmpty() ? 0 : kFoto;
        double altoLargos = 0;
        for (const auto& l : largos)
            altoLargos += std::max<qsizetype>(1, l.second.size()) * linea8 + 40;
        const double alto = altoBarra + 80 + std::max(altoFotos, cortos.size() * (linea8 + 20)) + 80 + altoLargos + 120;
        sitioPara(alto, false);

        caja(QRectF(0, y_, ancho_, altoBarra), kCabeceraTabla, true);
        texto(kMargen, y_ + kMargen, ancho_ - 2 * kMargen, relleno(def_.cabecera, &f), barra);
        double y = y_ + altoBarra + 80;
        double x = 0;
        for (const QString& campo : def_.fotos) {
            const QRectF marco(x, y, kFoto, kFoto);
            caja(marco, kGris, false);
            const QByteArray datos = f.valor(campo).toBytes();
            const QSize propio = tamanoFoto(datos);
            if (!propio.isEmpty()) {
                const QSizeF s = QSizeF(propio).scaled(marco.size() - QSizeF(80, 80), Qt::KeepAspectRatio);
                pagina().fotos.push_back({QRectF(marco.center() - QPointF(s.width() / 2, s.height() / 2), s), datos});
            } else {
                const print::FontSpec nada = fuente(7, false, true);
                texto(x, marco.center().y() - altoLinea(nada) / 2, kFoto, QStringLiteral("Sin foto"), nada,
                      Alineacion::Centro);
            }
            x += kFoto + 120;
        }
        double yd = y;
        for (const DatoFicha* d : cortos) {
            texto(izquierda, yd, columnaEtiqueta - kMargen, d->etiqueta, etiqueta);
            texto(izquierda + columnaEtiqueta, yd, ancho_ - izquierda - columnaEtiqueta, relleno(d->valor, &f), valor);
            yd += linea8 + 20;
        }
        y = std::max(y + altoFotos, yd) + 80;
        for (const auto& l : largos) {
            texto(0, y, columnaEtiqueta - kMargen, l.first, etiqueta);
            for (const QString& t : l.second) {
                texto(columnaEtiqueta, y, ancho_ - columnaEtiqueta, t, valor);
                y += linea8;
            }
            y += 40;
        }
        y_ = y + 40;
        linea(0, y_, ancho_, y_, kGris);
        y_ += 80;
    }

    void resumen()
    {
        const print::FontSpec f = fuente(8, false, true);
        const double alto = altoLinea(f);
        y_ += 160;
        for (const QString& r : def_.resumen) {
            sitioPara(alto, false);
            texto(0, y_, ancho_, relleno(r), f);
            y_ += alto;
        }
    }

    const DefinicionListado& def_;
    const QMap<QString, QString>& formulas_;
    print::Surface& medida_;
    std::optional<print::FontSpec> fuenteMedida_;
    std::vector<print::FontSpec> fuentes_;
    QHash<QPair<int, QString>, double> anchos_;
    DocumentoListado doc_;
    double ancho_ = 0;
    double alto_ = 0;
    double y_ = 0;
    double fondo_ = 0;
};

} // namespace

DocumentoListado ComponerListado(const DefinicionListado& definicion, const QList<FilaListado>& filas,
                                 const QMap<QString, QString>& formulas, print::Surface& medida)
{
    return Maquetador(definicion, formulas, medida).componer(filas);
}

} // namespace colektra
