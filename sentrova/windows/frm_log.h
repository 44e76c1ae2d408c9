#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace sentrova {

// The log viewer: a line per alarm of sentrova.log, the picture of the line clicked, and
// the deletion of the log with its pictures.
class frmlog : public QWidget {
    Q_OBJECT
public:
    // folder: the program folder; restartNumbering: the next picture is sv0000.jpg again;
    // status: where a failure is told.
    frmlog(QString folder, std::function<void()> restartNumbering, std::function<void(const QString&)> status,
           QWidget* owner);

    QGroupBox* Frame1;
    QLabel* Image1;
    QPushButton* Command1; // close
    QPushButton* Command2; // delete the log
    QListWidget* List1;
    QStringList LogPictureNames; // the picture of each line of List1

    // Fills the list from the log anew; a missing log leaves it as it is.
    void View();
    void List1_Click(int row);
    void Command2_Click();

private:
    QString folder_;
    std::function<void()> restartNumbering_;
    std::function<void(const QString&)> status_;
};

} // namespace sentrova
