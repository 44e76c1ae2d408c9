#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace colektra {

// Opens the listings of a collection ("M", "B" or "S") modally over `padre`.
void mostrarListados(QWidget* padre, QChar tipo);

// "Impresión de listados": the listing files of one collection, the copies, preview or
// printer, and notes printed on the listing. It stays open for further listings.
class Listados : public QDialog {
    Q_OBJECT
public:
    explicit Listados(QWidget* parent = nullptr);
    ~Listados() override;

    // The collection letter, set by the opener before showing.
    QString Tipo;

    QGroupBox* Frame1;
    QLabel* Label4;
    QLabel* Impresora;
    QLabel* Label2;
    QLineEdit* NCopias;
    QLabel* Label1;
    QCheckBox* VerListado;
    QCheckBox* Exportar;
    QLabel* Label3;
    QLabel* Label5;
    QListWidget* ListaInformes;
    QLabel* Label;
    QProgressBar* BarraProgreso;
    QFrame* Line1;
    QGroupBox* Frame2;
    QLineEdit* Notas;
    QPushButton* AgregarSQL;
    QPushButton* ListadosPersonalizados;
    QPushButton* Ayuda;
    QPushButton* Cancelar;
    QPushButton* Imprimir;

    void Form_Activate();
    void NCopias_LostFocus();
    void Exportar_Click();
    void AgregarSQL_Click();
    void Ayuda_Click();
    void ListadosPersonalizados_Click();
    void Cancelar_Click();
    // The listing run.
    void Imprimir_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace colektra
