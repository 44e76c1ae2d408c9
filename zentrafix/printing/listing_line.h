#pragma once
#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace runtime {
class Currency;
}

namespace zentrafix {

// One row line of a listing: a left margin of blanks, then each column in turn.
//
//   ListingLine(3).text(row.CLIENTE, 51).text(row.TELEFONOS, 21, 20).amount(row.COSTO1, u"#,###,###.##", 12)
//
// A text column is the value, cut to its maximum length when one is given, padded on the
// right to the width; a longer value (not cut) prints whole and pushes what follows. An
// amount is formatted with the number pattern and padded on the left. A date prints as
// "dd/mm/yyyy". An empty (Null) value prints as the blanks of its width.
class ListingLine {
public:
    explicit ListingLine(int margin = 0);

    ListingLine& text(const std::optional<QString>& value, int width, int maxLength = -1);
    ListingLine& amount(const std::optional<double>& value, QStringView pattern, int width);
    ListingLine& amount(const std::optional<runtime::Currency>& value, QStringView pattern, int width);
    ListingLine& date(const std::optional<QDate>& value, int width = 10);
    ListingLine& blanks(int count);
    ListingLine& literal(const QString& text);

    const QString& toString() const { return line_; }
    operator QString() const { return line_; }

private:
    QString line_;
};

} // namespace zentrafix
