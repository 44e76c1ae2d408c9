#pragma once
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace automation {
class HostedControl;
}

namespace programador {

class CaptureControl;
class Clock;
class PowerOff;
class Scheduler;

// What the window works with. The capture control defaults to the one placed on the window,
// and the question whether a capture can be taken at all to whether that control could be
// placed and the running session lets windows be read.
struct Servicios {
    const Clock* clock = nullptr;
    PowerOff* powerOff = nullptr;
    CaptureControl* capture = nullptr;
    std::function<QString()> captureUnavailable; // empty text: captures are possible
};

// The scheduler's one window: the clock, the shutdown time, the arming switch and the
// capture options.
class Principal : public QWidget {
    Q_OBJECT
public:
    explicit Principal(const Servicios& servicios, QWidget* parent = nullptr);
    ~Principal() override;

    QGroupBox* Frame3;
    QLabel* Label1;
    QLineEdit* HoraActual;
    QLabel* Label2;
    QLineEdit* Horas;
    QLabel* Label3;
    QLineEdit* Minutos;
    QPushButton* Activar;
    QGroupBox* Frame2;
    QCheckBox* RealizarCaptura;
    QComboBox* TipoCaptura;
    QLabel* Label4;
    QLineEdit* RutaFoto;
    QPushButton* Ayuda;
    QPushButton* AcercaDe;
    QPushButton* Salir;
    // The capture control "Captura.wndCaptura", placed through the component registry; null
    // when it could not be placed.
    std::unique_ptr<automation::HostedControl> Captura;
    QLabel* Imagen;
    QTimer* Timer1;

    void Activar_Click();
    void Horas_LostFocus();
    void Minutos_LostFocus();
    void RutaFoto_LostFocus();
    void RealizarCaptura_Click();
    void Ayuda_Click();
    void AcercaDe_Click();
    void Salir_Click();
    void Timer1_Timer();

    void GuardarConfiguracion();
    void LeerConfiguracion();

    // True once the shutdown was accepted and the program ends.
    bool terminado() const { return terminado_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildControls();
    void placeCaptura();
    // Widens the capture-type list to its longest text, and the window with it.
    void ajustarTipoCaptura();
    QString capturePath() const;

    QString capturaMissing_; // why the capture control could not be placed
    std::unique_ptr<CaptureControl> lateBoundCapture_;
    std::unique_ptr<Scheduler> scheduler_;
    std::function<QString()> captureUnavailable_;
    bool terminado_ = false;
};

} // namespace programador
