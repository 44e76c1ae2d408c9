/*
 * Gathers the building blocks the marks windows share: a central frame sized in twips and later
 * centred, an Escape shortcut that closes, the picture panel, the captioned grade screen and the
 * grade grid with its hidden columns. It also holds the cell readers and writers, the save-on-edit
 * prompt and the free text checks. The rest covers the listing of a class's pupils, the close flag
 * and the copying of a window's placement. Each widget helper places its widget in twips.
 */
#include "teachers/exams/marks_window_parts.h"

#include "platform/forms/twips.h"
#include "teachers/core/text_checks.h"
#include "teachers/windows/controls.h"

#include "teachers/exams/exam_records.h"
#include "teachers/exams/grade_screen.h"

#include "platform/forms/messages.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QShortcut>
#include <QTableWidget>

namespace teachers::exams {

QFrame* centralFrame(QMainWindow* window, const QString& name, int widthTwips, int heightTwips)
{
    // The frame sits in a plain client widget rather than being the central widget, so centreFrame
    // can move it within that area.
    auto* client = new QWidget(window);
    window->setCentralWidget(client);
    auto* frame = new QFrame(client);
    frame->setObjectName(name);
    setTwipsGeometry(frame, 0, 0, widthTwips, heightTwips);
    return frame;
}

void centreFrame(QMainWindow* window, QFrame* frame)
{
    const QWidget* area = window->centralWidget();
    // qMax keeps a frame larger than the area at the top or left edge instead of a negative
    // position.
    frame->move(qMax(0, (area->width() - frame->width()) / 2), qMax(0, (area->height() - frame->height()) / 2));
}

void closeOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    // WindowShortcut lets Escape close the window whichever child has focus.
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

Picture* handheldPanel(QWidget* parent, const QPixmap& picture, int left, int top, int width, int height)
{
    auto* panel = new Picture(parent);
    panel->setObjectName(QStringLiteral("PctTelec"));
    panel->setPicture(picture);
    setTwipsGeometry(panel, left, top, width, height);
    return panel;
}

GradeScreen* captionedScreen(QWidget* parent, const QString& caption, int left, int top)
{
    // The caption spans the screen's 1880-twip width, and the screen starts 300 twips below the
    // caption's top.
    placedLabel(parent, QStringLiteral("LblSponsor"), caption, left, top, 1880, true)->setAlignment(Qt::AlignCenter);
    auto* screen = new GradeScreen(parent);
    setTwipsGeometry(screen, left, top + 300, 1880, 960);
    return screen;
}

QTableWidget* pupilGradeGrid(QWidget* parent, int nameBlanks)
{
    // Only the grade and name columns show, since IDEleve and NotationUS from column 2 on are
    // hidden; the blanks widen the name column, which is sized to its title.
    return makeGradeGrid(parent,
                         {QStringLiteral("Grade"),
                          QStringLiteral("Pupil's name") + QString(nameBlanks, QLatin1Char(' ')),
                          QStringLiteral("IDEleve"), QStringLiteral("NotationUS")},
                         2);
}

bool askToSaveEdit(QWidget* window, const QString& what, const QString& question, const QString& title, int style,
                   const std::function<bool()>& checks, const std::function<void()>& save)
{
    const int answer = forms::MsgBox(QStringLiteral("You have chosen to edit") + QLatin1Char(' ') + what
                                         + QLatin1Char('\n') + question,
                                     style, title, window);
    // No leaves without saving and returns true; any other answer but Yes, or a failed check,
    // returns false with nothing saved.
    if (answer == forms::vbNo)
        return true;
    if (answer != forms::vbYes || !checks())
        return false;
    save();
    return true;
}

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
    // Runs after titling and hiding, so each visible column fits at least its title.
    grid->resizeColumnsToContents();
    return grid;
}

void setColumnWidthsTwips(QTableWidget* grid, std::initializer_list<int> widths)
{
    int column = 0;
    // Widths apply from column 0 in order; columns past the list keep their width.
    for (int w : widths)
        grid->setColumnWidth(column++, forms::twipsToPixels(w));
}

void showBoxEditing(QLineEdit* box, bool editing)
{
    QPalette colours = box->palette();
    const QPalette& window = box->window()->palette();
    // Only the disabled colours change: out of editing the box shows the window's tool tip
    // colours, while editing it takes the window's base and text colours.
    colours.setColor(QPalette::Disabled, QPalette::Base,
                     window.color(editing ? QPalette::Base : QPalette::ToolTipBase));
    colours.setColor(QPalette::Disabled, QPalette::Text,
                     window.color(editing ? QPalette::Text : QPalette::ToolTipText));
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
    // A cell never written has no item and reads as empty.
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

namespace {

void place(QLabel* label, const QString& name, int left, int top, int width, bool bold)
{
    label->setObjectName(name);
    label->setFont(sansSerifFont(8.25, bold));
    // Every placed label is 255 twips high.
    setTwipsGeometry(label, left, top, width, 255);
}

} // namespace

QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, bool bold)
{
    auto* label = new QLabel(text, parent);
    place(label, name, left, top, width, bold);
    return label;
}

Label* placedNameLabel(QWidget* parent, const QString& name, int left, int top, int width)
{
    auto* label = new Label(parent);
    label->setForeColor(parent->palette().color(QPalette::WindowText));
    label->setBackOpaque(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setElideEnd(true);
    place(label, name, left, top, width, false);
    return label;
}

bool freeTextChecksPass(QLineEdit* box, int maxLength, const QString& lengthSubject, const QString& pipeSubject,
                        bool both)
{
    // With both set, the pipe check runs even after a length failure, so the user sees both
    // messages; the result is true only when both pass.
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

void listPupils(QTableWidget* grid, const std::vector<ClassPupil>& pupils)
{
    // Rows are reused: the grade and points cells are cleared, and the name and id are written.
    grid->setRowCount(int(pupils.size()));
    for (int r = 0; r < int(pupils.size()); ++r) {
        setCellText(grid, r, 0, QString());
        setCellText(grid, r, 1, pupils[std::size_t(r)].name);
        setCellText(grid, r, 2, QString::number(pupils[std::size_t(r)].id));
        setCellText(grid, r, 3, QString());
    }
}

bool closingCancelled(QString& flag, QCloseEvent* event)
{
    // The flag is cleared whatever its value, so only the close that follows "Annule" is refused.
    const bool cancelled = flag == QLatin1String("Annule");
    flag.clear();
    event->setAccepted(!cancelled);
    return cancelled;
}

void takePlacement(QWidget* to, const QWidget* from)
{
    // A maximised source passes on only its maximised state; otherwise its geometry is copied.
    if (from->isMaximized())
        to->setWindowState(to->windowState() | Qt::WindowMaximized);
    else
        to->setGeometry(from->geometry());
}

} // namespace teachers::exams
