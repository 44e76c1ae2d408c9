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

namespace captura {
class wndCaptura;
}

namespace programador {

class CaptureControl;
class Clock;
class PowerOff;
class Scheduler;

// What the window works with. The capture control defaults to the one on the window, and
// the question whether this session can be captured at all to the running session's answer.
struct Servicios {
    const Clock* clock = nullptr;
    PowerOff* powerOff = nullptr;
    CaptureControl* capture = nullptr;
    std::function<QString()> captureUnavailable;  // empty text: captures are possible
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
    captura::wndCaptura* Captura;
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
    QString capturePath() const;

    std::unique_ptr<CaptureControl> linkedCapture_;
    std::unique_ptr<Scheduler> scheduler_;
    std::function<QString()> captureUnavailable_;
    bool terminado_ = false;
};

} // namespace programador
