// A 100-page listing rendered to a PDF file.
#include "platform/print/pdf_surface.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each iteration times a whole document: building the surface, 100 pages of a bold 12-point
// heading and 60 body rows, and writing the file on endDoc.
void ListingToPdf(benchmark::State& state)
{
    // One temporary folder serves every iteration, and each document replaces the same file in it.
    QTemporaryDir dir;
    const QString rule(200, u'=');
    for (auto _ : state) {
        print::PdfSurface pdf(dir.filePath(QStringLiteral("listado.pdf")));
        pdf.setFontName(QStringLiteral("Courier New"));
        pdf.setFontSize(8);
        // Kept so the body size can come back after the 12-point heading.
        const double body = pdf.fontSize();
        int row = 0;
        for (int page = 1; page <= 100; ++page) {
            if (page > 1)
                pdf.newPage();
            pdf.setFontBold(true);
            pdf.setFontSize(12);
            pdf.print(QStringLiteral("   LISTADO DE CLIENTES"));
            pdf.print(QStringLiteral("   SERVICIO TECNICO"));
            // Page 7 prints as 07: width 2, base 10, zero fill.
            pdf.print(QStringLiteral("   %1Fecha: 01/03/2001 Página: %2")
                          .arg(QString(45, u' '))
                          .arg(page, 2, 10, QChar(u'0')));
            pdf.setFontSize(body);
            pdf.print(QStringLiteral(
                "   CODIGO NOMBRE                                              TELEFONO      POBLACION"));
            pdf.print(rule);
            pdf.setFontBold(false);
            // row runs on across pages, so page 2 starts at 000060; the name is left-aligned in 51
            // columns and the phone in 13.
            for (int i = 0; i < 60; ++i, ++row)
                pdf.print(QStringLiteral("   %1 %2 %3 %4")
                              .arg(row, 6, 10, QChar(u'0'))
                              .arg(QStringLiteral("CLIENTE DE PRUEBA NUMERO %1").arg(row), -51)
                              .arg(QStringLiteral("91 555 12 34"), -13)
                              .arg(QStringLiteral("MADRID")));
        }
        if (!pdf.endDoc())
            state.SkipWithError("the PDF could not be written");
        // The check expects page() to read 1 once the document has ended.
        if (pdf.page() != 1)
            state.SkipWithError("unexpected page count");
    }
}
BENCHMARK(ListingToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen is chosen only when no platform is set, so fonts and painting work without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
