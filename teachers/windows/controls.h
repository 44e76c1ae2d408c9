#pragma once
// Small stand-ins for the old window controls the teacher's windows are made of: labels
// and shapes placed in twips, lines, and timers with the Tag they carried.
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace teachers {

// A colour reference 0x00BBGGRR.
QColor vbColor(unsigned colorRef);

// Moves and sizes a widget in twips inside its parent.
void setTwipsGeometry(QWidget* widget, int left, int top, int width, int height);
int leftTwips(const QWidget* widget);
int topTwips(const QWidget* widget);
int widthTwips(const QWidget* widget);
int heightTwips(const QWidget* widget);

// Fonts as the old windows named them, mapped to what the system has.
QFont sansSerifFont(double points, bool bold);
QFont serifFont(double points, bool bold);

// A label with the old properties: fore and back colour, transparent or opaque back, a
// single border; it reports mouse moves and clicks.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    void setForeColor(const QColor& color);
    QColor foreColor() const { return fore_; }
    void setBackColor(const QColor& color);
    QColor backColor() const { return back_; }
    void setBackOpaque(bool opaque); // the old back style: 1 opaque, 0 transparent
    bool backOpaque() const { return opaque_; }
    void setSingleBorder(bool border);
    // A new label in parent that looks as this one: colours, back style, border, alignment,
    // font, eliding and pointer (a control loaded from its array's template).
    Label* copyLook(QWidget* parent) const;

    // A one-line text wider than the label ends in "…" in place of being cut on both sides;
    // its tool tip then starts with the whole text.
    void setElideEnd(bool elide);
    bool textCut() const;
    QString shownText() const;    // the text as drawn
    QString shownToolTip() const; // the tool tip as shown

signals:
    void mouseMoved();
    void clicked();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void restyle();
    bool elide_ = false;
    QColor fore_ = Qt::black;
    QColor back_ = Qt::white;
    bool opaque_ = true;
    bool border_ = false;
    bool pressed_ = false;
};

// A rounded rectangle with a border (the shape control).
class Shape : public QWidget {
public:
    explicit Shape(QWidget* parent = nullptr);
    void setBorderColor(const QColor& color);
    QColor borderColor() const { return border_; }
    void setBorderWidth(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_ = Qt::black;
    int width_ = 2;
};

// A straight line between two points in twips of its parent (the line control).
class Line : public QWidget {
public:
    explicit Line(QWidget* parent = nullptr);
    void setPoints(int x1, int y1, int x2, int y2);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void setY(int y) { setPoints(x1_, y, x2_, y); }
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    void setLineWidth(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor color_ = Qt::black;
    int width_ = 1;
};

// A picture stretched over its whole area (the image control with Stretch).
class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);
    void setPicture(const QPixmap& pixmap);
    const QPixmap& picture() const { return pixmap_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap pixmap_;
};

// A timer with the Tag the old timers carried.
class Timer : public QTimer {
public:
    explicit Timer(QObject* parent = nullptr) : QTimer(parent) {}
    QString Tag;
    // The old Enabled property: on starts the interval afresh, off stops it.
    void setEnabled(bool on);
    bool isEnabled() const { return isActive(); }
};

} // namespace teachers
