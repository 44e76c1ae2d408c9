#pragma once
// What the two marks windows are built of alike: the grid of working columns, the labels
// on the handheld picture, the placement they take from and give back to the class window.
#include <QString>
#include <QStringList>
#include <initializer_list>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace teachers::exams {

// A read-only grid with one title row; columns from `hiddenFrom` on are working columns
// that stay out of view.
QTableWidget* makeGradeGrid(QWidget* parent, const QStringList& titles, int hiddenFrom);
QString cellText(const QTableWidget* grid, int row, int column);
void setCellText(QTableWidget* grid, int row, int column, const QString& text);

// Column widths in twips, from the first column on.
void setColumnWidthsTwips(QTableWidget* grid, std::initializer_list<int> widths);

// A free text shown (disabled, in the tooltip colours) or being edited (enabled, in the
// window colours, the caret at its end and the focus in it).
void showBoxEditing(QLineEdit* box, bool editing);

// A label at a place in twips, named as the window's control.
QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                    bool bold = false);

// The length and bar checks of a free text before it is stored, each with its message. The
// bar check runs only when the length passes, unless `both` (a closing question runs both).
bool freeTextChecksPass(QLineEdit* box, int maxLength, const QString& lengthSubject, const QString& pipeSubject,
                        bool both);
// The same for a note ("miscellaneous field") of at most 100 characters.
bool noteChecksPass(QLineEdit* box, bool both);

// Maximised when `from` is, else at its place.
void takePlacement(QWidget* to, const QWidget* from);

} // namespace teachers::exams
