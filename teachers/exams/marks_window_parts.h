#pragma once
// What the two marks windows are built of alike: the grid of working columns, the labels
// on the handheld picture, the placement they take from and give back to the class window.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPixmap;
class QTableWidget;
class QWidget;

namespace teachers {
class Label;
class Picture;
} // namespace teachers

namespace teachers::exams {

class GradeScreen;
struct ClassPupil;

// The frame that holds a marks window's controls, centred below its bars by centreFrame.
QFrame* centralFrame(QMainWindow* window, const QString& name, int widthTwips, int heightTwips);
void centreFrame(QMainWindow* window, QFrame* frame);
// Escape closes the window.
void closeOnEscape(QWidget* window);
// The handheld picture the grade texts stand on, and its screen with the caption above it.
Picture* handheldPanel(QWidget* parent, const QPixmap& picture, int left, int top, int width, int height);
GradeScreen* captionedScreen(QWidget* parent, const QString& caption, int left, int top);

// The pupils' grid of the exam windows: grade, name, then IDPupil and points out of view.
QTableWidget* pupilGradeGrid(QWidget* parent, int nameBlanks);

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

// A value label for a name that may not fit: the name then ends in "…" and the tool tip
// shows it whole, as on the lesson bricks.
Label* placedNameLabel(QWidget* parent, const QString& name, int left, int top, int width);

// The length and bar checks of a free text before it is stored, each with its message. The
// bar check runs only when the length passes, unless `both` (a closing question runs both).
bool freeTextChecksPass(QLineEdit* box, int maxLength, const QString& lengthSubject, const QString& pipeSubject,
                        bool both);
// The same for a note ("miscellaneous field") of at most 100 characters.
bool noteChecksPass(QLineEdit* box, bool both);

// The question asked when a window closes with a text still edited: Yes saves when the
// checks pass, No drops the edit. False when the window must stay open (Cancel, or a check
// that failed).
bool askToSaveEdit(QWidget* window, const QString& what, const QString& question, const QString& title, int style,
                   const std::function<bool()>& checks, const std::function<void()>& save);

// One row per pupil: an empty grade, the name, the IDPupil and empty points.
void listPupils(QTableWidget* grid, const std::vector<ClassPupil>& pupils);

// Reads and clears the flag ("Annule") a closing question left; true when it cancels the
// closing, which the event is then told.
bool closingCancelled(QString& flag, QCloseEvent* event);

// Maximised when `from` is, else at its place.
void takePlacement(QWidget* to, const QWidget* from);

} // namespace teachers::exams
