#pragma once
#include "platform/db/recordset.h"
#include "platform/forms/recordset_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QWidget;

namespace forms {
class DataControl;
}
namespace runtime {
class Currency;
}

namespace zentrafix {

struct ListingLayout;

// What the child windows of the office side share.

// Maximises a child window in the main window (or itself when it stands alone).
void maximiseChild(QWidget* window);

// A box that gets the focus selects all its text.
void selectAllOnFocus(QLineEdit* box);
void selectAllOnFocus(QPlainTextEdit* box);

// A data control whose source is a whole table of DATOS.MDB, opened at once.
forms::DataControl* tableControl(const QString& table, QObject* parent, const QString& name);

// A data control whose source is the table's rows that meet the condition, in that order:
// a window that shows few rows of a large table never opens the whole table.
forms::DataControl* tableControl(const QString& table, const db::Condition& where, const db::SortList& order,
                                 QObject* parent, const QString& name);

// Shows in the control the table's rows that meet the condition, in that order, read afresh
// through the table's indexes. Later filters on the control narrow these rows. Throws db::Error.
void showRows(forms::DataControl& control, const QString& table, const db::Condition& where,
              const db::SortList& order = {});

// A read-only grid over a data control's set, with its columns.
QTableView* boundGrid(forms::DataControl* control, const QList<forms::RecordsetModel::Column>& columns, QWidget* parent,
                      const QString& name);

// The one row of CONFIGURACION, on its first row. When it cannot be read the user is told
// why and the set comes back closed; the caller goes on with its defaults.
db::Recordset configuracionRow(QWidget* parent = nullptr);

// Prints rows as the listing of that settings prefix, with the business name of
// CONFIGURACION. False when nothing printed.
bool printRows(const QString& prefix, const ListingLayout& layout, const QStringList& rows, QWidget* parent);

// A row of a record set by position, read by field name, without moving the set.
class RowView {
public:
    RowView(const db::Recordset& rs, int position) : rs_(rs), row_(rs.rowAt(position)) {}
    db::Value operator[](const QString& field) const;
    std::optional<QString> text(const QString& field) const;            // nullopt when Null
    std::optional<double> number(const QString& field) const;           // nullopt when Null
    std::optional<runtime::Currency> money(const QString& field) const; // nullopt when Null
    std::optional<QDate> date(const QString& field) const;              // nullopt when Null
private:
    const db::Recordset& rs_;
    db::ValueList row_;
};

// Every row of the set, first to last, as lines made by `line`.
template <class F>
QStringList rowLines(const db::Recordset& rs, F line)
{
    QStringList out;
    if (!rs.isOpen())
        return out;
    const int n = rs.recordCount();
    for (int r = 0; r < n; ++r)
        out << QString(line(RowView(rs, r)));
    return out;
}

} // namespace zentrafix
