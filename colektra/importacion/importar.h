#pragma once
#include <QDialog>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace colektra {

// The window that imports the coin and banknote cards of the MS-DOS edition from the
// folder the user names.
class Importar : public QDialog {
    Q_OBJECT
public:
    explicit Importar(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    std::array<QLabel*, 9> Label; // Label1 to Label8 at 1 to 8; 0 unused
    QLineEdit* AccesoColektra3;
    QPushButton* Buscar;
    // 0 coins, 1 banknotes.
    std::array<QProgressBar*, 2> Progreso;
    QPushButton* Ayuda;
    QPushButton* Cerrar;
    QPushButton* Aplicar;

    // The file picker of Buscar: a file chosen in the old program's folder, or the empty
    // text when the user cancels. Tests put their own.
    std::function<QString(QWidget*)> elegirFichero;

    void Form_Load();
    void Buscar_Click();
    void Aplicar_Click();
    void Ayuda_Click();
    void Cerrar_Click();
};

} // namespace colektra
