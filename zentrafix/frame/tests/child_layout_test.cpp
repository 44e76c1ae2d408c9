/*
 * Checks that every window the registry defines opens, at the main frame's starting size, with
 * each field, grid caption and visible grid value shown whole. Test records are seeded with long
 * names, phone lists and large amounts. Each window is shown, and the generated listings are first
 * filled by commands. Then every tab page of every tab widget is selected in turn and scanned by
 * hiddenParts. Helpers walk widget geometry up to the window, measure grid text against its column
 * width and decide which scroll bars are allowed.
 */
#include "zentrafix/testing/office_fixture.h"

#include "platform/forms/window_registry.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

using namespace zentrafix_test;

namespace {

// Whether `w` shows whole inside every widget it sits in, up to the window `top`.
bool shownWhole(const QWidget* w, const QWidget* top)
{
    // Starts with w's own rect in w's coordinates. Each step adds the widget's position to move
    // into its parent's coordinates, and it must fit inside that parent's rect.
    QRect r = w->rect();
    for (const QWidget* at = w; at != top; at = at->parentWidget()) {
        r.translate(at->pos());
        const QWidget* parent = at->parentWidget();
        // Reaching a widget with no parent before top means w is not inside top at all.
        if (!parent)
            return false;
        // A 100×20 field at (10, 300) in a 200×250 group gives (10, 300, 100, 20), which is not
        // inside (0, 0, 200, 250), so the field counts as cut.
        if (!parent->rect().contains(r))
            return false;
    }
    return true;
}

bool isField(const QWidget* w)
{
    // A label counts only when it has text; an empty label has nothing that could show cut.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QAbstractItemView*>(w)
        || (qobject_cast<const QLabel*>(w) && !static_cast<const QLabel*>(w)->text().isEmpty());
}

QString nameOf(const QWidget* w)
{
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    // Report text of the form: class name, object name, and the quoted text of a label or button.
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// A bar scrolls only when it is visible and its range is not empty.
bool scrolls(const QScrollBar* bar) { return bar->isVisible() && bar->maximum() > bar->minimum(); }

// The captions and the values in sight of a grid that show cut ("…").
QStringList cutInGrid(const QTableView* grid)
{
    QStringList cut;
    const QHeaderView* h = grid->horizontalHeader();
    const QAbstractItemModel* model = grid->model();
    // The text room per cell is the section width minus the grid line and a margin on each side.
    // With a section of 80, a focus-frame margin of 2 (so margin 3) and a grid, that is 80 − 1 − 6
    // = 73 px.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int gridLine = grid->showGrid() ? 1 : 0;
    // rowAt gives −1 above the first row, so the start is clamped to 0.
    const int firstRow = std::max(0, grid->rowAt(0));
    // When the rows end above the viewport's bottom, rowAt there is −1, so every row through the
    // last is checked. With no rows, lastRow is −1 and the inner loop does not run.
    const int lastRow = grid->rowAt(grid->viewport()->height() - 1) < 0 ? model->rowCount() - 1
                                                                        : grid->rowAt(grid->viewport()->height() - 1);
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        // A caption is cut when the header's size hint for it is wider than the section.
        if (h->sectionSizeHint(c) > h->sectionSize(c))
            cut << nameOf(grid) + QStringLiteral(" caption ") + caption;
        const int room = h->sectionSize(c) - gridLine - 2 * margin;
        for (int r = firstRow; r <= lastRow; ++r) {
            const QString text = model->data(model->index(r, c)).toString();
            // elidedText returns a different string exactly when the text does not fit in room
            // pixels.
            if (grid->fontMetrics().elidedText(text, Qt::ElideRight, room) != text)
                cut << nameOf(grid) + QStringLiteral(" column ") + caption + QStringLiteral(" value ") + text;
        }
    }
    return cut;
}

// What of `window` does not show whole: fields cut or out of sight, grid captions and values
// cut, grid columns past the grid's right edge with no scroll bar to reach them, scroll bars
// in sight.
QStringList hiddenParts(QWidget* window)
{
    // findChildren walks every descendant, and only those the window would show are checked.
    QStringList hidden;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        // A scroll bar to reach part of a card; the rows and columns of a grid and the lines
        // of a text may scroll.
        if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            // The bar's grandparent is taken as the scroll area it serves.
            const QWidget* area = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
            const bool itsContent = qobject_cast<const QTextEdit*>(area) || qobject_cast<const QPlainTextEdit*>(area)
                || qobject_cast<const QAbstractItemView*>(area);
            // Bars of text edits and item views may scroll their content. Any other bar with a
            // range, such as one scrolling a whole card, is reported.
            if (bar->maximum() > bar->minimum() && !itsContent)
                hidden << QStringLiteral("scroll bar of ") + (area ? nameOf(area) : QString());
            continue;
        }
        if (isField(w) && !shownWhole(w, window))
            hidden << nameOf(w);
        if (auto* grid = qobject_cast<QTableView*>(w)) {
            const QHeaderView* h = grid->horizontalHeader();
            // When the grid has no working sideways scroll, any shown column ending past the
            // viewport's right edge cannot be reached.
            if (!scrolls(grid->horizontalScrollBar()))
                for (int c = 0; c < h->count(); ++c)
                    if (!h->isSectionHidden(c)
                        && h->sectionViewportPosition(c) + h->sectionSize(c) > grid->viewport()->width())
                        hidden << nameOf(grid) + QStringLiteral(" column ")
                                + grid->model()->headerData(c, Qt::Horizontal).toString();
            hidden << cutInGrid(grid);
        }
    }
    return hidden;
}

} // namespace

// At the size the frame opens with, every field of every child window shows whole, on every
// tab, with no scroll bar to reach it; the grids show their captions and the values in sight
// whole, as wide as the fields let them be, and scroll sideways when these need more room.
TEST_F(OfficeTest, EveryFieldOfEveryChildWindowShowsAtTheFramesOpeningSize)
{
    // The seeded records use worst-case lengths: the name is 50 characters, the phone list holds
    // three numbers, and the amounts reach 1234567.89. Every field must fit these.
    const QDate today = QDate::currentDate();
    const QString name50 = QStringLiteral("TALLERES Y REPARACIONES ELECTRODOMESTICOS GOMEZ SL");
    const QString device50 = QStringLiteral("LAVAVAJILLAS INTEGRABLE DE SESENTA CENTIMETROS A++");
    const QString phones = QStringLiteral("91 555 01 02 - 600 12 34 56 - 91 555 98 76");
    client(name50,
           {{"DIRECCION", "AVENIDA DE LA CONSTITUCION ESPAÑOLA 123 ESCALERA B"},
            {"POBLACION", "SAN LORENZO DE EL ESCORIAL"},
            {"TELEFONOS", phones},
            {"DNI", "12345678-Z"}});
    addRow("PROVEEDORES", {{"NOMBRE_COMERCIAL", name50}, {"TELEFONOS", phones}});
    article("ABCDEFGHIJ-1234567", device50,
            {{"PVP1", 1234567.89},
             {"COSTO1", 1234567.89},
             {"IVA", 16.0},
             {"EXISTENCIAS", 12345.75},
             {"EXISTENCIAS2", 12345.75},
             {"EXISTENCIAS3", 12345.75},
             {"EXISTENCIAS4", 12345.75},
             {"EXISTENCIAS5", 12345.75},
             {"MINIMO", 12345.75},
             {"PROVEEDOR1", name50}});
    ticket(name50, 1234567, 1, today, false,
           {{"APARATO", device50}, {"NUMEROSERIE", "SN-1234567890-ABCDE"}, {"TELEFONOS", phones}, {"REPARADO", true}});
    const std::vector<std::pair<QString, db::Value>> document = {{"FACTURA", true},
                                                                 {"NUMERO", 1234567},
                                                                 {"FRAREAL", 2},
                                                                 {"FECHA", today.toString("dd/MM/yyyy")},
                                                                 {"FECHAREAL", today.toString("yyyyMMdd").toInt()},
                                                                 {"CLIENTE", name50},
                                                                 {"CIF", "B12345678"},
                                                                 {"NETO", 1234567.89},
                                                                 {"NETO2", 1234567.89},
                                                                 {"NETO3", 1234567.89},
                                                                 {"IRE", 1234567.89},
                                                                 {"IIVA", 1234567.89},
                                                                 {"IIVA2", 1234567.89},
                                                                 {"IIVA3", 1234567.89},
                                                                 {"TOTAL", 1234567.89}};
    addRow("CABECERA", document);
    // PAGADAS gets the document's first eight fields, FACTURA through CIF, plus its TOTAL.
    std::vector<std::pair<QString, db::Value>> outstanding(document.begin(), document.begin() + 8);
    outstanding.emplace_back("TOTAL", 1234567.89);
    addRow("PAGADAS", outstanding);
    // These windows show their content only after a command, so they are checked once filled.
    const QStringList generated = {"EXISTENCIAS", "LCLIENTE", "HISTORICOCLIENTES", "LIBRO", "EXTRACTOA", "AP"};

    // Every name the registry defines is opened, so a newly registered window is covered without
    // changing the test.
    const QStringList names = program().windows().definedNames();
    for (const QString& name : names) {
        QWidget* w = main->showChild(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QCoreApplication::processEvents();
        if (generated.contains(name)) {
            if (name == QLatin1String("AP")) {
                // AP first picks the client by the first eight characters of its name, then
                // searches.
                pickNext(name50.left(8));
                command(zentrafix::Command::Busca);
            }
            command(zentrafix::Command::Nuevo);
            QCoreApplication::processEvents();
        }
        QList<QTabWidget*> tabs = w->findChildren<QTabWidget*>();
        // The leading null entry checks the window as it opens, which also covers windows with no
        // tabs. Then every page of every tab widget is selected in turn.
        std::vector<std::pair<QTabWidget*, int>> pages{{nullptr, 0}};
        for (QTabWidget* t : tabs)
            for (int i = 0; i < t->count(); ++i)
                pages.emplace_back(t, i);
        for (const auto& [t, i] : pages) {
            if (t)
                t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QStringList hidden = hiddenParts(w);
            const QMdiArea* area = main->mdiArea();
            // A scroll bar on the frame's window area means the child does not fit the area.
            for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
                if (bar->isVisible() && bar->maximum() > bar->minimum())
                    hidden << QStringLiteral("a scroll bar of the frame's window area");
            // The child's sub-window, its parent widget, must lie inside the area's viewport.
            if (!area->viewport()->rect().contains(w->parentWidget()->geometry()))
                hidden << QStringLiteral("the window is larger than the frame's window area");
            EXPECT_TRUE(hidden.isEmpty()) << name.toStdString() << (t ? " tab " + t->tabText(i).toStdString() : "")
                                          << ": " << hidden.join(QStringLiteral(", ")).toStdString();
        }
    }
}
