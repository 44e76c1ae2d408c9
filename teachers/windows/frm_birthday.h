#pragma once
#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class QTableWidget;

namespace teachers {

struct BirthdayList;
class Picture;
class Shape;

// Today's birthdays of the shown schedule in an oval window without a frame; it can be
// dragged by its surface, closed with Esc or Close, and sends one greeting to every listed
// pupil with an address.
class FrmBirthday : public QDialog {
    Q_OBJECT
public:
    explicit FrmBirthday(QWidget* parent = nullptr);
    ~FrmBirthday() override;

    QTableWidget* MSFlexGrid1 = nullptr; // name, class, age, class key, e-mail
    QPushButton* CmdEmail = nullptr;
    QPushButton* CmdHide = nullptr;
    QLabel* LblDate = nullptr;
    Picture* Image1 = nullptr;
    Shape* Shape1 = nullptr;

    // Fills the list with today's birthdays; the e-mail button is enabled when a listed
    // pupil has an address.
    void fill(const BirthdayList& list);

    void CmdEmail_Click();
    void CmdHide_Click();

    // The titles and the widths the old format string gave the grid's columns.
    static QStringList columnTitles();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace teachers
