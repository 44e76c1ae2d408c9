#pragma once
#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace pivola {

// "Acerca de...": the version, the maker and the addresses where Pivola is supported.
class Form3 : public QDialog {
    Q_OBJECT
public:
    static const QString kWebAddress;
    static const QString kMailAddress;

    explicit Form3(QWidget* parent = nullptr);

    void Command1_Click(); // Aceptar
    void Command3_Click(); // Ayuda
    void Label1_Click();   // the web page
    void Label3_Click();   // the e-mail address

    QGroupBox* Frame1;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label4;
    QLabel* Label10;
    QFrame* Line1;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QFrame* Line2;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command3;

public slots:
    void reject() override; // the close box acts as Aceptar

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pivola
