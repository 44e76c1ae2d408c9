/*
 * Tests how listing definitions are read from JSON and what the listings built from them print. A
 * definition that cannot serve is refused, and the error text carries the reason. One that serves
 * fills its templates from a row and a map of formulas. ComponerListado then lays it out in
 * numbered pages, and DibujarListado draws those pages on a recording surface. Other tests check
 * the run's formulas, the copy count read from text and the photo question. Each test builds its
 * own rows and surface.
 */
#include "colektra/core/registro_configuracion.h"
#include "colektra/listados/componer_listado.h"
#include "colektra/listados/definicion_listado.h"
#include "colektra/listados/ejecucion_listado.h"
#include "colektra/listados/plantilla_listado.h"
#include "platform/print/recording_surface.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace colektra;

namespace {

TEST(DefinicionListado, ADefinitionThatCannotServeIsRefusedWithItsReason)
{
    // Each text is paired with a piece of the reason it must give, matched as a substring, so the
    // wording around it (such as a parse position) may vary.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{ roto", "(posición"},
        {"[1, 2]", "no es un objeto JSON"},
        {R"({"columnas": [{"valor": "{Referencia}"}]})", "no dice de qué tabla lee sus datos"},
        {R"({"tabla": "Monedas"})", "no tiene columnas ni datos que imprimir"},
        {R"({"tabla": "Monedas", "disposicion": "fichas", "columnas": [{"valor": "{Referencia}"}]})",
         "no tiene columnas ni datos que imprimir"},
        {R"({"tabla": "Monedas", "disposicion": "libre"})", "disposición desconocida «libre»"},
        {R"({"tabla": "Monedas", "columnas": [{"titulo": "X", "ancho": 0}]})", "la columna «X» no tiene anchura"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_FALSE(leerDefinicionListado(c.text, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
    QString error;
    const auto d = leerDefinicionListado(
        R"({"tabla": "Sellos", "titulo": "{@TipoListado}", "columnas": [{"valor": "{Valor:#0.0} {COD_Moneda}",
            "total": "ValorCompra", "alinear": "derecha"}], "pie": ["{Referencia}"]})",
        &error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->columnas[0].alinear, Alineacion::Derecha);
    // The test expects each field read once, in order of first use: Valor and COD_Moneda from the
    // value, ValorCompra from the total, Referencia from the foot. The formula @TipoListado is not
    // a field.
    EXPECT_EQ(d->camposUsados(), QStringList({"Valor", "COD_Moneda", "ValorCompra", "Referencia"}));
}

TEST(DefinicionListado, TemplatesTakeColumnsPatternsAndFormulas)
{
    FilaListado fila;
    fila.poner("Valor", db::Value(1234.5));
    fila.poner("FechaEmision", db::Value(QDate(1950, 1, 2)));
    fila.poner("Emitido", db::Value(true));
    fila.poner("Observaciones", db::Value("dos\r\nlíneas"));
    fila.poner("Nada", db::Value());
    // "roto" has no '=' and is dropped, so two formulas remain. The value written by textoFormula
    // holds an apostrophe and is read back whole.
    const QMap<QString, QString> formulas = leerFormulas({textoFormula("Notas", "it's mine"), "NFichas= '7'", "roto"});
    EXPECT_EQ(formulas.value("Notas"), "it's mine");
    EXPECT_EQ(formulas.size(), 2);
    // Field names match without regard to case. A pattern after the colon formats a number or
    // date, and a line break in a value prints as a space. An empty or unknown field gives
    // nothing. A [[...]] group goes only when its fields are all empty: the first group holds just
    // Nada and vanishes, while the second keeps " · 1235 " with Nada blank.
    const struct {
        const char* plantilla;
        const char* texto;
    } cases[] = {
        {"{valor}", "1.234,50"},
        {"{Valor:#0}", "1235"},
        {"{FechaEmision}", "02-ene-1950"},
        {"{FechaEmision:yyyy}", "1950"},
        {"{Emitido}", "Sí"},
        {"{Observaciones}", "dos líneas"},
        {"[{Nada}] [{NoExiste}]", "[] []"},
        {"A[[ · {Nada}]][[ · {Valor:#0} {Nada}]]", "A · 1235 "},
        {"{@NFichas} fichas, {@Notas}{@Otra}", "7 fichas, it's mine"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rellenarPlantilla(QString::fromUtf8(c.plantilla), &fila, formulas), QString::fromUtf8(c.texto))
            << c.plantilla;
}

TEST(DefinicionListado, TheRunPassesItsFormulasAndCopiesAsAsked)
{
    RegistroConfiguracion c;
    c.C1MonedaCompra = QString(" EUR");
    c.C1MonedaMercado = QString("USD");
    // For 'B' and 12 cards, " EUR" is trimmed and bracketed to "(EUR)", and the notes lose their
    // spaces.
    const QStringList f = formulasDelListado('B', 12, "  notas ", c);
    EXPECT_EQ(f.value(0), "TipoListado= 'Billetes'");
    EXPECT_TRUE(f.value(1).startsWith(
        "InfoSoft= 'Colektra v1.2 (Windows). Gestor de colecciones de monedas, billetes y sellos."));
    EXPECT_TRUE(f.value(2).startsWith("InfoSoftInternet= 'Dirección web: "));
    EXPECT_TRUE(f.value(2).contains(QString(15, ' ') + "Dirección E-mail: "));
    EXPECT_EQ(f.mid(3),
              QStringList({"NFichas= '12'", "MonedaCompra= '(EUR)'", "MonedaMercado= '(USD)'", "Notas= 'notas'"}));
    // With 'S' and blank notes, Notas is still the seventh formula (index 6), empty.
    EXPECT_EQ(formulasDelListado('S', 0, "   ", c).value(6), "Notas= ''");

    // The space asked for is 1,3 Mb a card: 1234 × 1,3 = 1604,20.
    EXPECT_TRUE(
        preguntaFotos(1234).contains("un total de 1.234 fichas y será necesario aproximadamente 1604,20Mb libres"));
    // A .mf name counts as a photo listing; a .M name does not.
    EXPECT_TRUE(listadoConFotos("/x/Monedas.mf"));
    EXPECT_FALSE(listadoConFotos("/x/Monedas.M"));
    // Accepted counts run from 1 to 9999. A leading space and a trailing word are ignored, and
    // halves go to the even number (" 2.5" gives 2, "3.5" gives 4). Zero, anything below one or
    // above 9999 once rounded ("9999.6"), and non-numbers give no count.
    const struct {
        const char* text;
        std::optional<int> copies;
    } copies[] = {{"1", 1},
                  {"9999", 9999},
                  {" 2.5", 2},
                  {"3.5", 4},
                  {"7 copias", 7},
                  {"0", std::nullopt},
                  {"0.6", std::nullopt},
                  {"10000", std::nullopt},
                  {"9999.6", std::nullopt},
                  {"abc", std::nullopt}};
    for (const auto& c : copies)
        EXPECT_EQ(copiasPedidas(c.text), c.copies) << c.text;
}

// Pages break before the foot; each page repeats the heading and the column titles and
// says which of how many it is; the totals close the last page.
TEST(DefinicionListado, LongListingsBreakIntoNumberedPages)
{
    QString error;
    const auto tabla = leerDefinicionListado(
        R"({"tabla": "Monedas", "titulo": "T", "pie": ["pie"], "resumen": ["fin"],
            "columnas": [{"titulo": "Ref", "valor": "{Referencia}"}, {"titulo": "Compra", "valor": "{ValorCompra}", "total": "ValorCompra"}]})",
        &error);
    const auto fichas = leerDefinicionListado(
        R"({"tabla": "Monedas", "titulo": "T", "disposicion": "fichas", "cabecera": "{Referencia}", "fotos": ["ImagenAnverso"],
            "datos": [{"etiqueta": "Ref", "valor": "{Referencia}"}, {"etiqueta": "Historia", "valor": "{Historia}", "largo": true}]})",
        &error);
    ASSERT_TRUE(tabla && fichas);
    QList<FilaListado> filas;
    // Each of the 150 rows buys at 0,1, so the total is 150 × 0,1 = 15,00. Historia grows to 89
    // words, so cards differ in height.
    for (int i = 0; i < 150; ++i) {
        FilaListado f;
        f.poner("Referencia", db::Value(QString("R%1").arg(i)));
        f.poner("ValorCompra", db::Value(0.1));
        f.poner("Historia", db::Value(QString("palabra ").repeated(i % 90)));
        filas << f;
    }
    print::RecordingSurface medida;
    for (const DefinicionListado* d : {&*tabla, &*fichas}) {
        const DocumentoListado doc = ComponerListado(*d, filas, {}, medida);
        const int n = int(doc.paginas.size());
        ASSERT_GT(n, 2);
        QStringList refs;
        for (int p = 0; p < n; ++p) {
            QStringList texts;
            for (const TextoPagina& t : doc.paginas[size_t(p)].textos) {
                texts << t.texto;
                // No text starts in the bottom 200 units of the page area.
                EXPECT_LE(t.origen.y() + 200, doc.area.height()) << t.texto.toStdString();
                static const QRegularExpression ref("^R\\d+$");
                // A reference is kept once however many pages show it, so 150 entries mean every
                // row reached a page.
                if (ref.match(t.texto).hasMatch() && !refs.contains(t.texto))
                    refs << t.texto;
            }
            EXPECT_TRUE(texts.contains("T"));
            EXPECT_TRUE(texts.contains(QString("Página %1 de %2").arg(p + 1).arg(n)));
            if (d == &*tabla) {
                EXPECT_TRUE(texts.contains("Ref"));
                // The total is printed on the last page and on no other.
                EXPECT_EQ(texts.contains("15,00"), p == n - 1);
                EXPECT_TRUE(texts.contains("pie"));
            }
        }
        EXPECT_EQ(refs.size(), 150);
        EXPECT_EQ(refs.first(), "R0");
        EXPECT_EQ(refs.last(), "R149");
    }
}

// A photo is read when its page is drawn, at the size of its box, and keeps its proportions.
TEST(DefinicionListado, PhotosAreDrawnAtTheSizeOfTheirBox)
{
    QString error;
    const auto fichas = leerDefinicionListado(
        R"({"tabla": "Sellos", "disposicion": "fichas", "fotos": ["Imgfoto"], "datos": [{"valor": "{Referencia}"}]})",
        &error);
    ASSERT_TRUE(fichas);
    // The picture is 3000 × 1500, ratio 2. The drawn box and the scaled image must keep that ratio
    // within a small tolerance, and the image is reduced to at most 400 pixels wide.
    QImage big(3000, 1500, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    FilaListado con, sin;
    con.poner("Referencia", db::Value("S1"));
    con.poner("Imgfoto", db::Value(png));
    sin.poner("Referencia", db::Value("S2"));
    // Bytes that are no picture print "Sin foto" instead, so the first page records one picture,
    // not two.
    sin.poner("Imgfoto", db::Value(QByteArray("no es una foto")));
    print::RecordingSurface surface;
    const DocumentoListado doc = ComponerListado(*fichas, {con, sin}, {}, surface);
    ASSERT_TRUE(DibujarListado(doc, surface, 2, &error));
    const auto printed = surface.recording().endedDocuments();
    ASSERT_EQ(printed.size(), 1u);
    // The copy count given to DibujarListado is recorded on the document.
    EXPECT_EQ(printed[0].copies, 2);
    ASSERT_EQ(printed[0].pages[0].pictures.size(), 1u);
    const print::RecordedPicture& p = printed[0].pages[0].pictures[0];
    EXPECT_NEAR(p.width / p.height, 2.0, 0.01);
    EXPECT_LE(p.image.width(), 400);
    EXPECT_NEAR(double(p.image.width()) / p.image.height(), 2.0, 0.02);
    EXPECT_TRUE(printed[0].textLines().contains("Sin foto"));
}

} // namespace
