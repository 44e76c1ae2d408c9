#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace colektra {

// The program's web page and e-mail shown by the about box and the help menu: in a domain
// reserved for examples, which no one can own.
inline constexpr char kPaginaWeb[] = "https://colektra.example";
inline constexpr char kCorreo[] = "colektra@colektra.example";

// The about box.
class AcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit AcercaDe(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QLabel* Image1;
    QLabel* InfoVersion;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label1;
    QGroupBox* Frame2;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label10;
    QLabel* Label11;
    QPushButton* Aceptar;
    QPushButton* Ayuda;

    void Form_Load();
    void Aceptar_Click();
    void Ayuda_Click();
    void Label10_Click();
    void Label11_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace colektra
