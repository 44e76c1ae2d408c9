#pragma once
#include <QDialog>
#include <QString>

class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace colektra {

// What the small entry dialogs of the reference data share: the buttons Ayuda, Cancelar
// and Aceptar under the boxes, the outcome in Resultado, hiding instead of closing. The
// dialog only validates; its caller reads Resultado and the boxes and does the writes.
// Closing it by its close box or with Escape is Cancelar: Resultado "CANCELADO".
class DialogoEntrada : public QDialog {
    Q_OBJECT
public:
    inline static const QString kAceptado = QStringLiteral("ACEPTADO");
    inline static const QString kCancelado = QStringLiteral("CANCELADO");

    QString Resultado;

    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QPushButton* Ayuda;

    void Cancelar_Click();
    void Ayuda_Click();
    virtual void Aceptar_Click() = 0;

    // Shows the dialog modally; returns when it has hidden itself.
    void mostrarModal();

protected:
    DialogoEntrada(const QString& titulo, int contextoAyuda, QWidget* parent);

    // Lays the buttons out under `cuerpo` and orders the tab stops after `ultimaCaja`.
    void terminarDisposicion(QBoxLayout* cuerpo, QWidget* ultimaCaja);
    // Accepted: Resultado "ACEPTADO", the dialog hides.
    void aceptado();

    // A box that is empty shows `mensaje` (information) and takes the focus: false.
    static bool rellena(QLineEdit* caja, const char* mensaje);
    // A text longer than `tamano` characters shows `prefijo` & tamano & " caracteres."
    // (exclamation): false. A size of 0 sets no limit.
    static bool cabe(const QLineEdit* caja, int tamano, const char* prefijo);
    // The declared size of a text field, read from the database now.
    static int tamanoCampo(const QString& tabla, const QString& campo);

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    int contextoAyuda_;
};

} // namespace colektra
