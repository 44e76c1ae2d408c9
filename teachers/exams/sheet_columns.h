#pragma once
// The columns of a grade sheet, measured on the surface it is printed on.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace print {
class Surface;
struct FontSpec;
} // namespace print

namespace teachers::exams {

struct SheetColumns {
    QString header;
    QString body;
    std::vector<qint32> headerStops; // from the left margin
    std::vector<qint32> bodyStops;
    std::vector<qint32> bodyRows; // the lines each row of the body takes
};

// Lays a sheet's tabbed lines out in columns, in its fonts on the destination: the labels
// and the column titles start one indent in, the header's values after the widest label,
// and each body value under its column's title. `titles` are the pieces of the title line
// after its tab, each a title with the blanks before it. A value too wide for its column
// (or, in the last one, for the printable width) goes on over the next lines in that column.
SheetColumns sheetColumns(const QString& header, const QString& body, const QStringList& labels,
                          const QStringList& titles, print::Surface& destination, const print::FontSpec& headerFont,
                          const print::FontSpec& bodyFont, double printable);

// The text cut into pieces narrower than `width`: at the last blank that leaves a piece that
// fits (the blank dropped), else at the last character that fits (one at least).
QStringList wrapToWidth(const QString& text, double width, const std::function<double(const QString&)>& measure);

} // namespace teachers::exams
