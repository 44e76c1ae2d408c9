#pragma once
#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace colektra {

// One photo of a card shown large with its description: fitted to the image area or at its
// own size, and copied to the clipboard on request.
class AmplFoto : public QDialog {
    Q_OBJECT
public:
    explicit AmplFoto(QWidget* parent = nullptr);

    QLabel* Imagen;
    QLabel* TextoExplicativo;
    QCheckBox* AjustarTamagno;
    QPlainTextEdit* Descripcion;
    QPushButton* CopiarPortapapeles;
    QPushButton* Aceptar;
    QPushButton* Ayuda;

    // The picture to show; a null one leaves the image area empty.
    void ponerImagen(const QPixmap& imagen);

    void Form_Load();
    void AjustarTamagno_Click();
    void CopiarPortapapeles_Click();
    void Ayuda_Click();
    void Aceptar_Click();

private:
    QPixmap imagen_;
    int AltoImagen = 0; // the image area as designed, in pixels
    int AnchoImagen = 0;
};

} // namespace colektra
