#pragma once
#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace colektra {

// The options window: photo folder, scanner and backup programs, reminder intervals,
// currency names and conversion factors of the configuration record. "&Aceptar" checks,
// stores the record in colektra.cfg and closes; "&Cancelar" closes and changes nothing.
class Configuracion : public QDialog {
    Q_OBJECT
public:
    explicit Configuracion(QWidget* parent = nullptr);

    QLineEdit* CarpetaFotos;
    QLineEdit* ProgramaEscaneo;
    QLineEdit* ProgramaBackup;
    QLineEdit* CDiasCopiaSeguridad;
    QLineEdit* CDiasSinCompactar;
    QLineEdit* C1MonedaCompra;
    QLineEdit* C1MonedaMercado;
    QLineEdit* C2MonedaCompra;
    QLineEdit* C2MonedaMercado;
    QLineEdit* CFactorVC;
    QLineEdit* CFactorVM;
    QLabel* InfoFactorVC;
    QLabel* InfoFactorVM;
    // 0 the scanner program, 1 the backup program, 2 the photo folder.
    std::array<QPushButton*, 3> Buscar;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QPushButton* Ayuda;

    // The file or folder picker of Buscar(index): the path chosen (a folder ends in "/"),
    // or the empty text when the user cancels. Tests put their own.
    std::function<QString(QWidget*, int)> elegirRuta;

    void Form_Load();
    void Aceptar_Click();
    void Cancelar_Click();
    void Buscar_Click(int index);
    void CFactorVC_Change();
    void CFactorVM_Change();
    void Ayuda_Click();

private:
    void factorCambiado(QLineEdit* factor, QLabel* info, QLineEdit* primera, QLineEdit* segunda);
    // Rewrites a day count as its number; false, after telling the user, when it is out of
    // 0 to 365.
    bool comprobarDias(QLineEdit* dias, const QString& mensaje);
};

} // namespace colektra
