#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace zentrafix {

// The about box: the product name, the program's picture, the supplier's contact lines, the
// version, a warning, "Aceptar" and "&Información..." (the system-information program).
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

public slots:
    void cmdOK_Click();
    void cmdSysInfo_Click();
};

} // namespace zentrafix
