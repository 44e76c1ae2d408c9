#include "teachers/exams/marks_window_parts.h"

#include "platform/forms/twips.h"
#include "teachers/core/controls.h"
#include "teachers/core/text_checks.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace teachers::exams {

QTableWidget* makeGradeGrid(QWidget* parent, const QStringList& titles, int hiddenFrom)
{
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setFont(sansSerifFont(8.25, false));
    for (int c = hiddenFrom; c < titles.size(); ++c)
        grid->setColumnHidden(c, true);
    grid->resizeColumnsToContents();
    return grid;
}

void setColumnWidthsTwips(QTableWidget* grid, std::initializer_list<int> widths)
{
    int column = 0;
    for (int w : widths)
        grid->setColumnWidth(column++, forms::twipsToPixels(w));
}

void showBoxEditing(QLineEdit* box, bool editing)
{
    QPalette colours = box->palette();
    const QPalette& window = box->window()->palette();
    colours.setColor(QPalette::Disabled, QPalette::Base, window.color(editing ? QPalette::Base : QPalette::ToolTipBase));
    colours.setColor(QPalette::Disabled, QPalette::Text, window.color(editing ? QPalette::Text : QPalette::ToolTipText));
    box->setPalette(colours);
    box->setEnabled(editing);
    if (editing) {
        box->setCursorPosition(int(box->text().size()));
        box->setFocus();
    }
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(sansSerifFont(8.25, bold));
    setTwipsGeometry(label, left, top, width, 255);
    return label;
}

bool freeTextChecksPass(QLineEdit* box, int maxLength, const QString& lengthSubject, const QString& pipeSubject,
                        bool both)
{
    const bool length = CheckMaxLength(box, maxLength, QString(), lengthSubject);
    if (!length && !both)
        return false;
    const bool pipe = CheckPipeChar(box, pipeSubject);
    return length && pipe;
}

bool noteChecksPass(QLineEdit* box, bool both)
{
    return freeTextChecksPass(box, 100, QStringLiteral(" text in the miscellaneous field"),
                              QStringLiteral("a text in the miscellaneous field !"), both);
}

void takePlacement(QWidget* to, const QWidget* from)
{
    if (from->isMaximized())
        to->setWindowState(to->windowState() | Qt::WindowMaximized);
    else
        to->setGeometry(from->geometry());
}

} // namespace teachers::exams
