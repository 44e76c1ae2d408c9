#include "colektra/listados/componer_listado.h"
#include "colektra/listados/definicion_listado.h"
#include "colektra/listados/fuente_filas.h"
#include "colektra/listados/listado_preparado.h"
#include "colektra/listados/vista_previa.h"
#include "platform/db/error.h"
#include "platform/print/recording_surface.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace colektra;

namespace {

// Rows made on demand, counting which were asked for; one of them may fail to be read.
class FilasContadas : public FuenteFilas {
public:
    explicit FilasContadas(int n, int fallida = -1) : n_(n), fallida_(fallida) {}
    int total() override { return n_; }
    FilaListado fila(int i) override
    {
        if (i == fallida_)
            db::raise(db::DiskOrNetworkError, QStringLiteral("colektra.prn"));
        pedidas.push_back(i);
        FilaListado f;
        f.poner("Referencia", db::Value(QString("R%1").arg(i)));
        f.poner("ValorCompra", db::Value(0.25));
        f.poner("Historia", db::Value(QString("palabra ").repeated(i % 40)));
        return f;
    }
    std::vector<int> pedidas;

private:
    int n_;
    int fallida_;
};

DefinicionListado definicion(const char* json)
{
    QString error;
    const auto d = leerDefinicionListado(json, &error);
    EXPECT_TRUE(d) << error.toStdString();
    return d.value_or(DefinicionListado());
}

const char* const kTabla = R"({"tabla": "Monedas", "titulo": "T", "pie": ["pie"], "resumen": ["{@NFichas} fichas"],
    "columnas": [{"titulo": "Ref", "valor": "{Referencia}"}, {"titulo": "Compra", "valor": "{ValorCompra}", "total": "ValorCompra"}]})";
const char* const kFichas = R"({"tabla": "Monedas", "titulo": "T", "disposicion": "fichas", "cabecera": "{Referencia}",
    "resumen": ["{@NFichas} fichas"],
    "datos": [{"etiqueta": "Ref", "valor": "{Referencia}"}, {"etiqueta": "Historia", "valor": "{Historia}", "largo": true}]})";

QStringList textos(const PaginaListado& p)
{
    QStringList t;
    for (const TextoPagina& x : p.textos)
        t << x.texto;
    return t;
}

// A page is laid out from the rows it shows: the first page is known after reading little
// more than its own rows, a page far on reads only its own, and each page is the one the
// whole listing laid out at once has there, the totals counting every row.
TEST(ComposicionListado, PagesAreLaidOutFromTheirOwnRowsAlone)
{
    const QMap<QString, QString> formulas = {{"NFichas", "3000"}};
    for (const char* json : {kTabla, kFichas}) {
        SCOPED_TRACE(json == kTabla ? "tabla" : "fichas");
        const DefinicionListado d = definicion(json);
        print::RecordingSurface medida;
        FilasContadas filas(3000);
        ComposicionListado composicion(d, filas, formulas, medida);
        while (composicion.paginas() < 1)
            ASSERT_FALSE(composicion.avanzar(1));
        const int primeras = int(filas.pedidas.size());
        EXPECT_LT(primeras, 200);
        EXPECT_TRUE(textos(composicion.pagina(0)).contains("Página 1 de …"));

        while (!composicion.avanzar(700)) {
        }
        const int n = composicion.paginas();
        ASSERT_GT(n, 20);
        filas.pedidas.clear();
        const PaginaListado media = composicion.pagina(n / 2);
        ASSERT_FALSE(filas.pedidas.empty());
        EXPECT_LT(filas.pedidas.size(), size_t(primeras) + 2);
        EXPECT_GT(filas.pedidas.front(), 1000);

        QList<FilaListado> todas;
        FilasContadas memoria(3000);
        for (int i = 0; i < 3000; ++i)
            todas << memoria.fila(i);
        print::RecordingSurface otra;
        const DocumentoListado entero = ComponerListado(d, todas, formulas, otra);
        ASSERT_EQ(int(entero.paginas.size()), n);
        EXPECT_EQ(textos(media), textos(entero.paginas[size_t(n / 2)]));
        const QStringList ultima = textos(composicion.pagina(n - 1));
        EXPECT_EQ(ultima, textos(entero.paginas.back()));
        EXPECT_TRUE(ultima.contains(QString("Página %1 de %1").arg(n)));
        EXPECT_TRUE(ultima.contains("3000 fichas"));
        if (json == kTabla)
            EXPECT_TRUE(ultima.contains("750,00"));
    }
}

// A row that cannot be read stops the document and says why; a PDF is then not written.
TEST(ComposicionListado, ARowThatCannotBeReadThrowsTheDocumentAway)
{
    const DefinicionListado d = definicion(kTabla);
    print::RecordingSurface medida;
    FilasContadas filas(3000, 2500);
    ComposicionListado composicion(d, filas, {}, medida);
    QString error;
    std::vector<double> avance;
    EXPECT_FALSE(DibujarListado(composicion, medida, 1, &error, [&](double p) { avance.push_back(p); }));
    EXPECT_TRUE(error.contains("colektra.prn")) << error.toStdString();
    EXPECT_TRUE(medida.recording().endedDocuments().empty());
    ASSERT_FALSE(avance.empty());
    EXPECT_TRUE(std::is_sorted(avance.begin(), avance.end()));

    // As a PDF: no file, not even a piece of one, and one there before stays as it was.
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("listado.pdf");
    for (const bool habia : {false, true}) {
        SCOPED_TRACE(habia ? "over a file" : "new file");
        if (habia) {
            QFile antes(ruta);
            ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
            antes.write("el de antes");
        }
        print::RecordingSurface otra;
        FilasContadas rotas(3000, 2500);
        ComposicionListado pdf(d, rotas, {}, otra);
        error.clear();
        EXPECT_FALSE(exportarListadoPdf(pdf, "T", ruta, &error));
        EXPECT_TRUE(error.contains("colektra.prn")) << error.toStdString();
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden),
                  habia ? QStringList{"listado.pdf"} : QStringList{});
        QFile despues(ruta);
        if (habia && despues.open(QIODevice::ReadOnly))
            EXPECT_EQ(despues.readAll(), "el de antes");
    }
}

// The preview shows its first page before the listing is measured through, and says how
// many pages it has once it is.
TEST(ComposicionListado, ThePreviewShowsItsFirstPageAtOnceAndCountsThePagesAfter)
{
    ListadoPreparado listado;
    listado.titulo = "T";
    listado.definicion = definicion(kTabla);
    auto filas = std::make_shared<FilasContadas>(3000);
    listado.filas = filas;
    VistaPreviaListado vista(listado, 1);
    EXPECT_FALSE(vista.completa());
    EXPECT_GE(vista.paginas(), 1);
    EXPECT_LT(filas->pedidas.size(), 200u);
    EXPECT_TRUE(vista.Pagina->text().endsWith("…")) << vista.Pagina->text().toStdString();
    QElapsedTimer reloj;
    reloj.start();
    while (!vista.completa() && reloj.elapsed() < 20000)
        QCoreApplication::processEvents();
    ASSERT_TRUE(vista.completa());
    EXPECT_EQ(vista.Pagina->text(), QString("Página 1 de %1").arg(vista.paginas()));
    vista.mostrarPagina(vista.paginas() - 1);
    EXPECT_EQ(vista.paginaActual(), vista.paginas() - 1);
}

// Measuring keeps which rows fitted whole, and a page is then laid out without measuring
// those again: every page holds the same texts in the same places as when every text of
// it is measured again. The shipped coin listing, some rows wrapping a long place or a long
// amount, some a long reference, over several pages.
TEST(ComposicionListado, RowsFoundWholeAreLaidOutAsWhenEveryTextIsMeasuredAgain)
{
    QString error;
    const auto d = cargarDefinicionListado(":/colektra/informes/Monedas.M", &error);
    ASSERT_TRUE(d) << error.toStdString();
    QList<FilaListado> filas;
    for (int i = 0; i < 300; ++i) {
        FilaListado f;
        f.poner("Referencia",
                db::Value(i % 13 == 5 ? QString("REFERENCIA-LARGUÍSIMA-%1").arg(i) : QString("M%1").arg(i)));
        f.poner("COD_Pais", db::Value(QString("País %1").arg(i % 9)));
        f.poner("Valor", db::Value(double(i % 50)));
        f.poner("Emision", db::Value(QString::number(1900 + i % 100)));
        f.poner("COD_EstadoCon", db::Value("EBC (Excelentemente bien conservada)"));
        f.poner("Localizacion",
                db::Value(i % 7 == 3 ? QString("Album: %1. Página %2, funda de la izquierda").arg(i % 40).arg(i % 60)
                                     : QString("Album: %1").arg(i % 40)));
        f.poner("ValorCompra", db::Value(i % 11 == 4 ? 123456789012.5 * i : i / 4.0));
        f.poner("ValorMercado", db::Value(i / 3.0));
        filas << f;
    }
    const QMap<QString, QString> formulas = {{"MonedaCompra", "(EUR)"}, {"MonedaMercado", "(USD)"}, {"NFichas", "300"}};
    const auto paginas = [&](bool medirDeNuevo) {
        FilasEnMemoria fuente(filas);
        print::RecordingSurface medida;
        ComposicionListado composicion(*d, fuente, formulas, medida);
        if (medirDeNuevo)
            composicion.medirTodoDeNuevo();
        while (!composicion.avanzar(64)) {
        }
        std::vector<QStringList> hojas;
        for (int i = 0; i < composicion.paginas(); ++i) {
            QStringList hoja;
            for (const TextoPagina& t : composicion.pagina(i).textos)
                hoja << QString("%1 %2 %3").arg(t.origen.x()).arg(t.origen.y()).arg(t.texto);
            hojas.push_back(hoja);
        }
        return hojas;
    };
    const std::vector<QStringList> nuevas = paginas(false);
    const std::vector<QStringList> medidas = paginas(true);
    ASSERT_GT(nuevas.size(), 3u);
    ASSERT_EQ(nuevas.size(), medidas.size());
    for (size_t i = 0; i < nuevas.size(); ++i)
        EXPECT_EQ(nuevas[i], medidas[i]) << "page " << i + 1;
    // the fixture does wrap: a long place runs on in further lines of its row
    bool partida = false;
    for (const QStringList& hoja : nuevas)
        for (const QString& t : hoja)
            partida = partida || (t.endsWith("izquierda") && !t.contains("Album"));
    EXPECT_TRUE(partida);
}

// Texts too long for their column run on in further lines of the row, and amounts break
// after a group separator: nothing is cut and nothing leaves its column. The shipped coin
// listing with a storage place and amounts as long as a card holds.
TEST(ComposicionListado, LongCellsWrapAndAmountsAreNeverCut)
{
    QString error;
    const auto d = cargarDefinicionListado(":/colektra/informes/Monedas.M", &error);
    ASSERT_TRUE(d) << error.toStdString();
    FilaListado a;
    a.poner("Referencia", db::Value("REFERENCIA-LARGUÍSIMA-0001"));
    a.poner("COD_EstadoCon", db::Value("EBC (Excelentemente bien conservada)"));
    a.poner("Localizacion", db::Value("Album: 1. Página 3"));
    a.poner("Valor", db::Value(5.0));
    a.poner("ValorCompra", db::Value(123456789012345.0));
    a.poner("ValorMercado", db::Value(1788828364364.25));
    FilaListado b;
    b.poner("Referencia", db::Value("A2"));
    b.poner("ValorCompra", db::Value(2.0));
    b.poner("ValorMercado", db::Value(3.0));
    print::RecordingSurface medida;
    const DocumentoListado doc
        = ComponerListado(*d, {a, b}, {{"MonedaCompra", "(EUR)"}, {"MonedaMercado", "(USD)"}}, medida);
    ASSERT_EQ(doc.paginas.size(), 1u);

    // The columns' edges as the definition shares the page out.
    double suma = 0;
    for (const ColumnaListado& c : d->columnas)
        suma += c.ancho;
    std::vector<std::pair<double, double>> bordes;
    double x = 0;
    for (const ColumnaListado& c : d->columnas) {
        const double w = doc.area.width() * c.ancho / suma;
        bordes.emplace_back(x, x + w);
        x += w;
    }
    std::map<int, std::vector<std::pair<double, QString>>> porColumna; // column: (y, text)
    for (const TextoPagina& t : doc.paginas[0].textos) {
        EXPECT_FALSE(t.texto.contains(QChar(0x2026))) << t.texto.toStdString();
        if (t.fuente.size != 8 || t.fuente.italic || t.origen.y() <= 60)
            continue; // the heading, the page number, the foot, the closing lines
        medida.setFont(t.fuente);
        const double derecha = t.origen.x() + medida.textWidth(t.texto);
        int c = 0;
        while (c + 1 < int(bordes.size()) && t.origen.x() >= bordes[size_t(c)].second)
            ++c;
        EXPECT_LE(derecha, bordes[size_t(c)].second + 1) << t.texto.toStdString();
        porColumna[c].emplace_back(t.origen.y(), t.texto);
    }
    const auto columna = [&](const QString& titulo, const QString& union_) {
        int c = 0;
        while (c < d->columnas.size() && d->columnas[c].titulo != titulo)
            ++c;
        auto textos = porColumna[c];
        std::stable_sort(textos.begin(), textos.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
        QStringList partes;
        for (const auto& t : textos)
            partes << t.second;
        return partes.join(union_);
    };
    const struct {
        const char* columna;
        const char* union_;
        const char* entero;
    } casos[] = {
        {"Localización", " ", "Album: 1. Página 3"},
        {"Referencia", "", "REFERENCIA-LARGUÍSIMA-0001"},
        {"Estado", " ", "EBC (Excelentemente bien conservada)"},
        {"Compra {@MonedaCompra}", "", "123.456.789.012.345,00"},
        {"Compra {@MonedaCompra}", "", "123.456.789.012.347,00"}, // the total
        {"Mercado {@MonedaMercado}", "", "1.788.828.364.364,25"},
        {"Mercado {@MonedaMercado}", "", "1.788.828.364.367,25"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entero);
        const QString impreso = columna(QString::fromUtf8(c.columna), c.union_);
        EXPECT_TRUE(impreso.contains(QString::fromUtf8(c.entero))) << impreso.toStdString();
    }
}

// A card taller than a page runs on to the next pages: its long texts are printed whole
// and in order, below its pictures and above the foot, the label again where a text goes
// on; a card that fits on a page is kept on one. Measured a card at a time, the pages are
// those laid out at once.
TEST(ComposicionListado, ACardTallerThanAPageRunsOnToTheNextPages)
{
    QString error;
    const auto d = cargarDefinicionListado(":/colektra/informes/Monedas con fotos.MF", &error);
    ASSERT_TRUE(d) << error.toStdString();
    const auto nota = [](const QString& quien, int frases) {
        QStringList t;
        for (int i = 1; i <= frases; ++i)
            t << QString("%1 frase %2 de %3.").arg(quien).arg(i).arg(frases);
        return t.join(' ');
    };
    const struct {
        const char* referencia;
        int historia;
        int observaciones;
    } fichas[] = {{"C1", 0, 3}, {"C2", 300, 500}, {"C3", 0, 180}, {"C4", 2, 0}};
    QList<FilaListado> filas;
    for (const auto& f : fichas) {
        FilaListado fila;
        fila.poner("Referencia", db::Value(QString(f.referencia)));
        fila.poner("COD_Pais", db::Value(QString("España")));
        if (f.historia)
            fila.poner("Historia", db::Value(nota(QString(f.referencia) + " historia", f.historia)));
        if (f.observaciones)
            fila.poner("Observaciones", db::Value(nota(QString(f.referencia) + " nota", f.observaciones)));
        filas << fila;
    }
    const QMap<QString, QString> formulas = {{"NFichas", "4"}};
    print::RecordingSurface medida;
    const DocumentoListado doc = ComponerListado(*d, filas, formulas, medida);
    ASSERT_GE(doc.paginas.size(), 4u);

    // a card at a time, as the preview measures: the same pages
    FilasEnMemoria fuente(filas);
    print::RecordingSurface otra;
    ComposicionListado poco(*d, fuente, formulas, otra);
    while (!poco.avanzar(1)) {
    }
    ASSERT_EQ(size_t(poco.paginas()), doc.paginas.size());
    for (int i = poco.paginas() - 1; i >= 0; --i)
        EXPECT_EQ(textos(poco.pagina(i)), textos(doc.paginas[size_t(i)])) << "page " << i + 1;

    const QRegularExpression numero("^Página \\d+ de \\d+$");
    QString leido;                                 // the values of the long texts, page after page
    QString ficha;                                 // the card whose block is being read
    std::map<QString, std::set<size_t>> paginasDe; // the pages a card's texts are on
    for (size_t n = 0; n < doc.paginas.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const PaginaListado& p = doc.paginas[n];
        double pie = doc.area.height();
        for (const TextoPagina& t : p.textos)
            if (t.fuente.size == 7 && !t.fuente.italic)
                pie = std::min(pie, t.origen.y());
        std::vector<QRectF> fotos;
        for (const TrazoPagina& t : p.trazos)
            if (t.tipo == TrazoPagina::Tipo::Caja)
                fotos.push_back(t.caja);
        bool primero = true;
        for (const TextoPagina& t : p.textos) {
            if (t.fuente.size == 9 && t.fuente.bold) { // a card's bar
                ficha = t.texto.section(' ', 0, 0);
                primero = false;
            }
            if (t.fuente.size != 8 || t.fuente.italic || numero.match(t.texto).hasMatch())
                continue;
            medida.setFont(t.fuente);
            const QRectF caja(t.origen, QSizeF(medida.textWidth(t.texto), medida.textHeight(t.texto)));
            EXPECT_LE(caja.bottom(), pie - 60) << t.texto.toStdString();
            for (const QRectF& f : fotos)
                EXPECT_FALSE(caja.intersects(f)) << t.texto.toStdString();
            // a page that goes on with a card opens with the label of its text
            if (primero)
                EXPECT_TRUE(t.texto == "Historia" || t.texto == "Observaciones") << t.texto.toStdString();
            primero = false;
            paginasDe[ficha].insert(n);
            if (!t.fuente.bold)
                leido += t.texto + ' ';
        }
    }
    for (const auto& f : fichas) {
        SCOPED_TRACE(f.referencia);
        if (f.historia)
            EXPECT_TRUE(leido.contains(nota(QString(f.referencia) + " historia", f.historia)));
        if (f.observaciones)
            EXPECT_TRUE(leido.contains(nota(QString(f.referencia) + " nota", f.observaciones)));
    }
    EXPECT_GE(paginasDe["C2"].size(), 3u);
    EXPECT_EQ(paginasDe["C3"].size(), 1u);
}

// A long text of a photo listing keeps its lines: each remark of a card written one a line
// prints on a line of its own, whatever ends its line, and a line too long for the page
// still wraps; the short data beside the pictures stay on one line.
TEST(ComposicionListado, LongTextsOfACardKeepTheirLines)
{
    QString error;
    const auto d = cargarDefinicionListado(":/colektra/informes/Monedas con fotos.MF", &error);
    ASSERT_TRUE(d) << error.toStdString();
    const QString ends[] = {"\r\n", "\n", "\r"};
    QStringList notas;
    QString observaciones;
    for (int i = 1; i <= 120; ++i) {
        notas << QString("Nota %1: revisada.").arg(i);
        observaciones += notas.last() + (i < 120 ? ends[i % 3] : QString());
    }
    const QString larga = QString("palabra ").repeated(60).trimmed();
    FilaListado fila;
    fila.poner("Referencia", db::Value(QString("C1")));
    fila.poner("Localizacion", db::Value(QString("Album 1\r\nHoja 2")));
    fila.poner("Historia", db::Value(QString("Primera linea.\r\n") + larga));
    fila.poner("Observaciones", db::Value(observaciones));
    print::RecordingSurface papel;
    const DocumentoListado doc = ComponerListado(*d, {fila}, {{"NFichas", "1"}}, papel);
    ASSERT_TRUE(DibujarListado(doc, papel, 1, &error)) << error.toStdString();
    const auto impresos = papel.recording().endedDocuments();
    ASSERT_EQ(impresos.size(), 1u);
    const QStringList lineas = impresos[0].textLines();

    EXPECT_EQ(lineas.filter(QRegularExpression("^Nota \\d+")), notas);
    const qsizetype primera = lineas.indexOf("Primera linea.");
    ASSERT_GE(primera, 0);
    QStringList trozos;
    for (qsizetype i = primera + 1; i < lineas.size() && lineas[i].startsWith("palabra"); ++i)
        trozos << lineas[i];
    EXPECT_GE(trozos.size(), 2);
    EXPECT_EQ(trozos.join(' '), larga);
    EXPECT_TRUE(lineas.contains("Album 1 Hoja 2"));
}

} // namespace
