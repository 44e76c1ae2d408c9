/*
 * Helpers shared by the program's child windows. Boxes get select-all on focus through one event
 * filter that is created on first use and parented to the application. Data controls and grids are
 * bound to recordsets opened from Program's database. printRows reads the CONFIGURACION row for
 * listing settings and the business name before printing. RowView turns a field of the current row
 * into an optional typed value, empty when the field is null.
 */
#include "zentrafix/core/child_window.h"
#include "zentrafix/core/grid_columns.h"

#include "zentrafix/core/program.h"
#include "zentrafix/printing/database_rows.h"
#include "zentrafix/printing/listing_run.h"
#include "zentrafix/printing/listing_settings.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/runtime/currency.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

namespace zentrafix {

namespace {

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only focus-in is acted on. Returning false lets every event, focus-in included, reach
        // the widget as usual.
        if (e->type() != QEvent::FocusIn)
            return false;
        // The selection is queued on a zero timer so it runs after the widget has handled the
        // focus event itself. Using the box as context drops the call if the box is destroyed
        // first.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(watched))
            QTimer::singleShot(0, lines, [lines] { lines->selectAll(); });
        return false;
    }
};

} // namespace

void maximiseChild(QWidget* window)
{
    // Does nothing unless the window's parent is an MDI subwindow.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (!sub->isMaximized())
            sub->showMaximized();
    }
}

namespace {

SelectAllFilter* selectAllFilter()
{
    // Created once, on the first call, which needs the application object to exist; as its child,
    // the filter lives until the application goes.
    static auto* filter = new SelectAllFilter(QCoreApplication::instance());
    return filter;
}

} // namespace

void selectAllOnFocus(QLineEdit* box) { box->installEventFilter(selectAllFilter()); }

void selectAllOnFocus(QPlainTextEdit* box) { box->installEventFilter(selectAllFilter()); }

forms::DataControl* tableControl(const QString& table, QObject* parent, const QString& name)
{
    auto* control = new forms::DataControl(parent);
    control->setObjectName(name);
    // The lambda copies the table name and opens a recordset each time the control asks for one,
    // not when the control is built.
    control->setSource([table] { return Program::instance().datos().openRecordset(table); });
    return control;
}

forms::DataControl* tableControl(const QString& table, const db::Condition& where, const db::SortList& order,
                                 QObject* parent, const QString& name)
{
    auto* control = new forms::DataControl(parent);
    control->setObjectName(name);
    control->setSource(
        [table, where, order] { return Program::instance().datos().openRecordset(table, where, order); });
    return control;
}

void showRows(forms::DataControl& control, const QString& table, const db::Condition& where, const db::SortList& order)
{
    // Unlike tableControl, this opens the recordset at once and hands it to the control.
    control.setRecordset(Program::instance().datos().openRecordset(table, where, order));
}

QTableView* boundGrid(forms::DataControl* control, const QList<forms::RecordsetModel::Column>& columns, QWidget* parent,
                      const QString& name)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    auto* model = new forms::RecordsetModel(grid);
    model->setColumns(columns);
    model->setDataControl(control);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height follows the grid's font: a font 16 pixels high gives 20-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->horizontalHeader()->setStretchLastSection(true);
    fitColumnsToWidth(grid);
    model->followCurrentRow(grid);
    return grid;
}

db::Recordset configuracionRow(QWidget* parent)
{
    try {
        db::Recordset rs = Program::instance().datos().openRecordset(QStringLiteral("CONFIGURACION"));
        // Positions on the first record only when there is one.
        if (rs.recordCount() > 0)
            rs.moveFirst();
        return rs;
    } catch (const db::Error& e) {
        showFailure(e, parent);
        // The failure is reported here and an empty recordset returned, so callers must check
        // isOpen before reading.
        return {};
    }
}

bool printRows(const QString& prefix, const ListingLayout& layout, const QStringList& rows, QWidget* parent)
{
    ListingPrintSettings settings;
    QString business;
    const db::Recordset config = configuracionRow(parent);
    // Without a readable configuration row, the listing prints with default settings and an empty
    // business name.
    if (config.isOpen() && config.recordCount() > 0) {
        settings = listingSettingsFromRecord(config, prefix);
        business = businessFromRecord(config).NOMBRE_COMERCIAL.value_or(QString());
    }
    return printListing(settings, layout, business, rows, parent);
}

db::Value RowView::operator[](const QString& field) const
{
    const int i = rs_.fieldIndex(field);
    // A name the recordset lacks, or an index past the stored row, yields a default value instead
    // of failing.
    if (i < 0 || size_t(i) >= row_.size())
        return {};
    return row_[size_t(i)];
}

std::optional<QString> RowView::text(const QString& field) const
{
    const db::Value v = (*this)[field];
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

std::optional<double> RowView::number(const QString& field) const
{
    const db::Value v = (*this)[field];
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

std::optional<runtime::Currency> RowView::money(const QString& field) const
{
    const db::Value v = (*this)[field];
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 scaled = v.toCurrencyScaled(&ok);
    // A value that does not convert to a scaled currency counts as absent, the same as a null.
    if (!ok)
        return std::nullopt;
    return runtime::Currency::fromRaw(scaled);
}

std::optional<QDate> RowView::date(const QString& field) const
{
    const db::Value v = (*this)[field];
    if (v.isNull())
        return std::nullopt;
    return v.toDate();
}

} // namespace zentrafix
