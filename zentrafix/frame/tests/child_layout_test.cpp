#include "zentrafix/testing/office_fixture.h"

#include "platform/forms/window_registry.h"

#include <QAbstractButton>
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
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

using namespace zentrafix_test;

namespace {

// Whether `w` shows whole inside every widget it sits in, up to the window `top`.
bool shownWhole(const QWidget* w, const QWidget* top)
{
    QRect r = w->rect();
    for (const QWidget* at = w; at != top; at = at->parentWidget()) {
        r.translate(at->pos());
        const QWidget* parent = at->parentWidget();
        if (!parent)
            return false;
        if (!parent->rect().contains(r))
            return false;
    }
    return true;
}

bool isField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || (qobject_cast<const QLabel*>(w) && !static_cast<const QLabel*>(w)->text().isEmpty());
}

QString nameOf(const QWidget* w)
{
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// What of `window` does not show whole: fields cut or out of sight, grid columns past the
// grid's right edge, scroll bars in sight.
QStringList hiddenParts(QWidget* window)
{
    QStringList hidden;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        // A scroll bar to reach part of a card, or columns of a grid; the rows of a grid and
        // the lines of a text may scroll.
        if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            const QWidget* area = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
            const bool itsContent = qobject_cast<const QTextEdit*>(area) || qobject_cast<const QPlainTextEdit*>(area)
                || (qobject_cast<const QAbstractItemView*>(area) && bar->orientation() == Qt::Vertical);
            if (bar->maximum() > bar->minimum() && !itsContent)
                hidden << QStringLiteral("scroll bar of ") + (area ? nameOf(area) : QString());
            continue;
        }
        if (isField(w) && !shownWhole(w, window))
            hidden << nameOf(w);
        if (auto* grid = qobject_cast<QTableView*>(w)) {
            const QHeaderView* h = grid->horizontalHeader();
            for (int c = 0; c < h->count(); ++c)
                if (!h->isSectionHidden(c)
                    && h->sectionViewportPosition(c) + h->sectionSize(c) > grid->viewport()->width())
                    hidden << nameOf(grid) + QStringLiteral(" column ")
                            + grid->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    return hidden;
}

} // namespace

// At the size the frame opens with, every field of every child window shows whole, on every
// tab, with no scroll bar to reach it.
TEST_F(OfficeTest, EveryFieldOfEveryChildWindowShowsAtTheFramesOpeningSize)
{
    const QStringList names = program().windows().definedNames();
    for (const QString& name : names) {
        QWidget* w = main->showChild(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QCoreApplication::processEvents();
        QList<QTabWidget*> tabs = w->findChildren<QTabWidget*>();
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
            for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
                if (bar->isVisible() && bar->maximum() > bar->minimum())
                    hidden << QStringLiteral("a scroll bar of the frame's window area");
            if (!area->viewport()->rect().contains(w->parentWidget()->geometry()))
                hidden << QStringLiteral("the window is larger than the frame's window area");
            EXPECT_TRUE(hidden.isEmpty()) << name.toStdString() << (t ? " tab " + t->tabText(i).toStdString() : "")
                                          << ": " << hidden.join(QStringLiteral(", ")).toStdString();
        }
    }
}
