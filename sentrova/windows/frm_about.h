#pragma once
#include <QDialog>
#include <map>

class QLabel;
class QPushButton;

namespace sentrova {

// The about box: what the program does, where its makers are found, and their notice.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);

    std::map<int, QLabel*> lblAbout; // 1 the description, 4 the addresses, 0 the notice
    QPushButton* cmdOK;

    // The web address that the address label opens.
    static QString webAddress();
    void lblAbout_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace sentrova
