#include "arcanilla/printer_adapter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace arcanilla {

QFont readingFont()
{
    // Stand-ins with the same hand-lettered look, in order of preference.
    static const QStringList candidates{QString::fromLatin1(kReadingFont), QStringLiteral("Z003"),
                                        QStringLiteral("URW Chancery L"), QStringLiteral("TeX Gyre Chorus")};
    QFont font(QStringLiteral("Serif"));
    font.setItalic(true);
    for (const QString& family : candidates) {
        if (QFontDatabase::hasFamily(family)) {
            font = QFont(family);
            break;
        }
    }
    font.setPointSize(kReadingFontPoints);
    return font;
}

bool paintPlan(const PrintPlan& plan, const BoxPictures& pictures, QPagedPaintDevice& device, QString* error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        *error = QStringLiteral("No se pudo empezar a imprimir.");
        return false;
    }
    const double perTwip = device.logicalDpiX() / 1440.0;
    const double perTwipY = device.logicalDpiY() / 1440.0;
    const double bottom = device.height();
    // The empty lines before the reading font is first set use the printer's own font: a
    // plain 12-point face, whose line height the spreads' counts of empty lines are made for.
    QFont current(QStringLiteral("Arial"));
    current.setStyleHint(QFont::SansSerif);
    current.setPointSize(12);
    const QFont reading = readingFont();
    double y = 0;
    bool first = true;
    for (const PrintPage& page : plan.pages) {
        if (!first && !device.newPage()) {
            *error = QStringLiteral("No se pudo empezar una página nueva.");
            return false;
        }
        first = false;
        y = 0;
        for (const PlacedPicture& p : page.pictures) {
            const QRectF target(p.twips.x() * perTwip, p.twips.y() * perTwipY, p.twips.width() * perTwip,
                                p.twips.height() * perTwipY);
            painter.drawImage(target, pictures[static_cast<std::size_t>(p.box)]);
        }
        for (const PrintLine& line : page.lines) {
            const QFont& font = line.kind == PrintLine::Kind::Blank ? current : reading;
            const QFontMetricsF metrics(font, &device);
            if (y + metrics.height() > bottom) {
                device.newPage();
                y = 0;
            }
            if (!line.text.isEmpty()) {
                painter.setFont(font);
                painter.drawText(QPointF(0, y + metrics.ascent()), line.text);
            }
            y += metrics.lineSpacing();
        }
    }
    return painter.end();
}

bool sendToPrinter(const PrintPlan& plan, const BoxPictures& pictures, QString* error)
{
    // Once platform/print is in the tree this body becomes calls into it: take the default
    // printer, set the unit to twips, and for each page (NewPage between pages) PaintPicture
    // every placed picture at its twips rectangle, then Print each line ("" for a blank one)
    // in the current font, or in readingFont() for the reading's lines; EndDoc at the end.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        *error = QStringLiteral("No hay ninguna impresora predeterminada instalada.");
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Arcanilla"));
    if (!paintPlan(plan, pictures, printer, error))
        return false;
    if (printer.printerState() == QPrinter::Error) {
        *error = QStringLiteral("La impresora %1 no pudo imprimir la consulta.").arg(info.printerName());
        return false;
    }
    return true;
}

} // namespace arcanilla
