/*
 * Builds and drives the scheduler's only window. buildControls lays out fixed-position widgets
 * given in twips, and placeCaptura tries to host the capture control. The constructor then wires
 * the buttons, the focus checks and a 10 ms timer to their handlers. Arming checks the hour and
 * minute, saves the settings and hands a Schedule to the Scheduler. Each timer tick shows the time
 * the Scheduler read and, once the armed minute fires, either ends the program or reports the
 * refused power-off. The settings file is read once at load and written on every arm and disarm.
 */
#include "programador/principal.h"

#include "captura/identity.h"
#include "platform/automation/component_library.h"
#include "platform/automation/errors.h"
#include "platform/automation/hosted_control.h"
#include "platform/automation/property_bag.h"
#include "platform/capture/session.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "programador/capture_control.h"
#include "programador/clock.h"
#include "programador/configuracion.h"
#include "programador/icono.h"
#include "programador/mensajes.h"
#include "programador/scheduler.h"
#include "programador/time_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace programador {
namespace {

// Creates a W under parent at a rectangle given in twips, so each position below can follow the
// drawn layout; as a Qt child, the widget is deleted with its parent.
template <class W>
W* place(QWidget* parent, int left, int top, int width, int height)
{
    auto* w = new W(parent);
    w->setGeometry(forms::twipsRect(left, top, width, height));
    return w;
}

// Folder that capturePath resolves relative capture paths against.
QString programFolder() { return forms::dataFolder(QStringLiteral("programador")); }

} // namespace

Principal::Principal(const Servicios& servicios, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowCloseButtonHint)
{
    // buildControls must run first, because placeCaptura (called from it) fills Captura and
    // capturaMissing_, and the fallback capture below reads both.
    buildControls();
    CaptureControl* capture = servicios.capture;
    if (!capture) {
        // When no capture is given, the window captures through the control it placed; Captura may
        // be null here if placing failed, and capturaMissing_ then says why.
        lateBoundCapture_ = std::make_unique<LateBoundCaptura>(Captura.get(), capturaMissing_);
        capture = lateBoundCapture_.get();
    }
    // The clock and the power-off are dereferenced, so Servicios must supply both; only the
    // capture and the availability check have fallbacks.
    scheduler_ = std::make_unique<Scheduler>(*servicios.clock, *capture, *servicios.powerOff);
    captureUnavailable_ = servicios.captureUnavailable;
    // The default check returns the placement failure when there is one and otherwise asks the
    // running session; it runs at each arming, not now.
    if (!captureUnavailable_)
        captureUnavailable_
            = [this] { return capturaMissing_.isEmpty() ? ::capture::currentCaptureRefusal() : capturaMissing_; };

    connect(Activar, &QPushButton::clicked, this, [this] { Activar_Click(); });
    // toggled also fires when the state is set in code, so the path and type fields follow every
    // real change of the box.
    connect(RealizarCaptura, &QCheckBox::toggled, this, [this] { RealizarCaptura_Click(); });
    connect(Ayuda, &QPushButton::clicked, this, [this] { Ayuda_Click(); });
    connect(AcercaDe, &QPushButton::clicked, this, [this] { AcercaDe_Click(); });
    connect(Salir, &QPushButton::clicked, this, [this] { Salir_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Focus loss in these three boxes reaches eventFilter, which runs their checks.
    for (QWidget* box : {static_cast<QWidget*>(Horas), static_cast<QWidget*>(Minutos), static_cast<QWidget*>(RutaFoto)})
        box->installEventFilter(this);

    // The list is filled and the settings read before Timer1 starts; from then on each timeout
    // polls the scheduler.
    Form_Load();
    Timer1->start();
}

Principal::~Principal() = default;

void Principal::buildControls()
{
    setWindowTitle(QStringLiteral("Programador de desconexión con captura"));
    setWindowIcon(iconoPrograma());
    // Fixed size; ajustarTipoCaptura may widen it by what the capture-type list lacks.
    setFixedSize(forms::twipsToPixels(7032, 2832));
    // The layout was drawn for a narrow 8-point face; take the closest one at hand.
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    move(forms::twipsToPixels(1164), forms::twipsToPixels(1380));

    Frame3 = place<QGroupBox>(this, 48, 48, 6924, 1020);
    Frame3->setTitle(QStringLiteral("Programador"));
    Label1 = place<QLabel>(Frame3, 144, 288, 1548, 204);
    Label1->setText(QStringLiteral("Hora actual:"));
    HoraActual = place<QLineEdit>(Frame3, 1872, 240, 828, 288);
    // Display only; Timer1_Timer writes the current time into it.
    HoraActual->setEnabled(false);
    Label2 = place<QLabel>(Frame3, 144, 624, 1644, 204);
    Label2->setText(QStringLiteral("Hora de desconexión:"));
    Horas = place<QLineEdit>(Frame3, 1872, 576, 348, 288);
    Label3 = place<QLabel>(Frame3, 2256, 624, 108, 204);
    Label3->setText(QStringLiteral(":"));
    Minutos = place<QLineEdit>(Frame3, 2352, 576, 348, 288);
    Activar = place<QPushButton>(Frame3, 2880, 240, 3900, 636);
    // Its checked state is the armed state, which Activar_Click reads after each click.
    Activar->setCheckable(true);
    Activar->setText(QStringLiteral("ACTI&VAR"));
    QFont big(QStringLiteral("MS Sans Serif"), 18);
    big.setStyleHint(QFont::SansSerif);
    Activar->setFont(big);

    Frame2 = place<QGroupBox>(this, 48, 1104, 6924, 1212);
    Frame2->setTitle(QStringLiteral("Opciones "));
    RealizarCaptura = place<QCheckBox>(Frame2, 192, 336, 4332, 240);
    RealizarCaptura->setText(QStringLiteral("Justo antes de apagar el equipo, &realizar una captura de"));
    // Checked by default, so on a first start RutaFoto and TipoCaptura begin enabled.
    RealizarCaptura->setChecked(true);
    QFont tight = RealizarCaptura->font();
    tight.setLetterSpacing(QFont::PercentageSpacing, 94);
    RealizarCaptura->setFont(tight);
    TipoCaptura = place<QComboBox>(Frame2, 4512, 288, 2316, 288);
    Label4 = place<QLabel>(Frame2, 192, 768, 1692, 204);
    Label4->setText(QStringLiteral("Fichero de captura:"));
    RutaFoto = place<QLineEdit>(Frame2, 1728, 720, 5100, 288);
    // Initial path; LeerConfiguracion replaces it when the settings file holds one.
    RutaFoto->setText(QDir::home().filePath(QStringLiteral("captura.bmp")));

    Ayuda = place<QPushButton>(this, 1152, 2400, 3036, 400);
    Ayuda->setText(QStringLiteral("&Ayuda en la utilización del programa"));
    AcercaDe = place<QPushButton>(this, 4272, 2400, 1308, 400);
    AcercaDe->setText(QStringLiteral("Acerca &de..."));
    Salir = place<QPushButton>(this, 5664, 2400, 1308, 400);
    Salir->setText(QStringLiteral("&Salir"));

    placeCaptura();
    Imagen = place<QLabel>(this, 960, 2352, 540, 300);
    Imagen->setAutoFillBackground(true);
    Imagen->setBackgroundRole(QPalette::Base);
    Imagen->setForegroundRole(QPalette::Text);
    // Kept hidden; Timer1_Timer only sets the captured picture on it.
    Imagen->hide();

    Timer1 = new QTimer(this);
    // Timer1_Timer runs every 10 ms and rewrites the clock field only when its text changes.
    Timer1->setInterval(10);
}

void Principal::placeCaptura()
{
    // Registers the component under its ProgId, then hosts it on this window. Any
    // automation::Error leaves the window without the control and stores a message for the
    // availability check.
    const QString progId = QString::fromLatin1(captura::identity::kProgId);
    try {
        automation::ensureRegistered(progId, QStringLiteral("captura"));
        Captura = std::make_unique<automation::HostedControl>(progId, this,
                                                              automation::Ambient{true, QStringLiteral("Captura")});
        Captura->Load(automation::PropertyBag()); // the window keeps only the control's extent
        Captura->Move(528, 2352, 384, 384);
    } catch (const automation::Error& e) {
        // This also drops a control that was created but failed in Load or Move, so Captura is
        // either fully placed or null.
        Captura.reset();
        capturaMissing_ = mensajes::controlDeCapturaAusente(progId, e.message());
    }
}

void Principal::Form_Load()
{
    // The items must exist before ajustarTipoCaptura measures them and before LeerConfiguracion
    // applies a stored index.
    TipoCaptura->addItems({QStringLiteral("Pantalla completa"), QStringLiteral("Ventana activa (con marco)"),
                           QStringLiteral("Ventana activa (sin marco)")});
    TipoCaptura->setCurrentIndex(0);
    ajustarTipoCaptura();
    LeerConfiguracion();
}

void Principal::ajustarTipoCaptura()
{
    // The drawn width cuts the longest entry in the faces at hand: the list takes the
    // width its texts need, and the window widens by as much.
    TipoCaptura->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Example: a size hint of 200 pixels against a drawn width of 180 gives falta 20. The window,
    // both frames and the two wide fields grow by 20, and the three bottom buttons shift right by
    // 20, keeping their place against the frames' right edge.
    const int falta = TipoCaptura->sizeHint().width() - TipoCaptura->width();
    if (falta <= 0)
        return;
    setFixedSize(width() + falta, height());
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3, Activar, Frame2, TipoCaptura, RutaFoto})
        w->resize(w->width() + falta, w->height());
    for (QWidget* w : std::initializer_list<QWidget*>{Ayuda, AcercaDe, Salir})
        w->move(w->x() + falta, w->y());
}

bool Principal::eventFilter(QObject* watched, QEvent* event)
{
    // Focus lost by switching windows or opening a popup, as when a message box appears, is
    // ignored, so one check's message box does not set off another check.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            void (Principal::*handler)() = nullptr;
            if (watched == Horas)
                handler = &Principal::Horas_LostFocus;
            else if (watched == Minutos)
                handler = &Principal::Minutos_LostFocus;
            else if (watched == RutaFoto)
                handler = &Principal::RutaFoto_LostFocus;
            // Queued, so the check runs after the focus change has finished and its setFocus back
            // to the field is not overridden by the move still under way.
            if (handler)
                QMetaObject::invokeMethod(
                    this, [this, handler] { (this->*handler)(); }, Qt::QueuedConnection);
        }
    }
    // The event is never consumed, so the field still gets its focus-out.
    return QWidget::eventFilter(watched, event);
}

// Runs after each click, with the button already in its new state: checked means arm, unchecked
// means disarm.
void Principal::Activar_Click()
{
    std::optional<int> hour, minute;
    if (Activar->isChecked()) {
        // For an empty field, the button is unchecked and the handler rerun, so the disarm branch
        // saves the settings and restores the controls before the warning shows.
        if (Horas->text().isEmpty() || Minutos->text().isEmpty()) {
            Activar->setChecked(false);
            Activar_Click();
            forms::MsgBox(mensajes::faltaHora(), forms::vbExclamation, QStringLiteral("Aviso"), this);
            return;
        }
        // wholeEntry accepts only a whole number from 0 up to the bound; the tests show that 24,
        // -1, abc, 1.5 and a blank are refused.
        hour = wholeEntry(Horas->text(), 23);
        minute = wholeEntry(Minutos->text(), 59);
        // The hour is judged first: if both are wrong, only the hour message shows and focus goes
        // to Horas; for 7 and 60, the minute is blamed.
        if (!hour || !minute) {
            Activar->setChecked(false);
            Activar_Click();
            forms::MsgBox(hour ? mensajes::minutosIncorrectos() : mensajes::horaIncorrecta(), forms::vbCritical,
                          QStringLiteral("Mensaje"), this);
            (hour ? Minutos : Horas)->setFocus();
            return;
        }
    }

    // Saving happens on arming, on disarming, and through the rerun after a refused entry.
    GuardarConfiguracion();

    // While armed, every control but Salir and Activar is locked; arm keeps its own copy of the
    // Schedule.
    if (Activar->isChecked()) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{Ayuda, AcercaDe, Horas, Minutos, RutaFoto, TipoCaptura, RealizarCaptura})
            w->setEnabled(false);
        Activar->setText(QStringLiteral("DESACTI&VAR"));
        scheduler_->arm(
            Schedule{*hour, *minute, RealizarCaptura->isChecked(), TipoCaptura->currentIndex(), capturePath()});
        // A capture that the session cannot take only raises a warning; the shutdown stays armed.
        if (RealizarCaptura->isChecked()) {
            const QString reason = captureUnavailable_();
            if (!reason.isEmpty())
                forms::MsgBox(mensajes::capturaImposible(reason), forms::vbExclamation, QStringLiteral("Aviso"), this);
        }
    } else {
        scheduler_->disarm();
        for (QWidget* w : std::initializer_list<QWidget*>{Ayuda, AcercaDe, Horas, Minutos, RealizarCaptura})
            w->setEnabled(true);
        // The path and type come back only when a capture is chosen, as in RealizarCaptura_Click.
        if (RealizarCaptura->isChecked()) {
            RutaFoto->setEnabled(true);
            TipoCaptura->setEnabled(true);
        }
        Activar->setText(QStringLiteral("ACTI&VAR"));
    }
}

void Principal::Horas_LostFocus()
{
    // leadingNumber reads the number the text starts with; the tests show that a blank, abc and
    // 1.5 pass here, so only out-of-range values warn, and the text is left as typed.
    const double v = leadingNumber(Horas->text());
    if (v < 0 || v > 23) {
        forms::MsgBox(mensajes::horaIncorrecta(), forms::vbCritical, QStringLiteral("Mensaje"), this);
        Horas->setFocus();
    }
}

void Principal::Minutos_LostFocus()
{
    const double v = leadingNumber(Minutos->text());
    // Same rule as the hour, with 59 as the top.
    if (v < 0 || v > 59) {
        forms::MsgBox(mensajes::minutosIncorrectos(), forms::vbCritical, QStringLiteral("Mensaje"), this);
        Minutos->setFocus();
    }
}

void Principal::RutaFoto_LostFocus()
{
    // Shown on every focus loss from the path field, whatever it holds.
    forms::MsgBox(mensajes::avisoRuta(), forms::vbInformation, QStringLiteral("Aviso Importante"), this);
}

void Principal::RealizarCaptura_Click()
{
    const bool on = RealizarCaptura->isChecked();
    RutaFoto->setEnabled(on);
    TipoCaptura->setEnabled(on);
}

void Principal::Ayuda_Click() { forms::MsgBox(mensajes::ayuda(), forms::vbInformation, QStringLiteral("Ayuda"), this); }

void Principal::AcercaDe_Click()
{
    forms::MsgBox(mensajes::acercaDe(), forms::vbInformation, QStringLiteral("Acerca de..."), this);
}

void Principal::Salir_Click()
{
    // vbDefaultButton2 makes No the default; only Yes closes.
    if (forms::MsgBox(mensajes::abandonar(), forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      QStringLiteral("Mensaje"), this)
        == forms::vbYes)
        close();
}

void Principal::Timer1_Timer()
{
    // The scheduler reads the clock and decides whether the armed minute came; this handler only
    // shows and acts on the result.
    const Tick tick = scheduler_->tick();
    const QString now = clockText(tick.now);
    if (HoraActual->text() != now)
        HoraActual->setText(now);
    // A picture comes only with a fired tick that captured; Imagen keeps the last one.
    if (!tick.picture.isNull())
        Imagen->setPixmap(QPixmap::fromImage(tick.picture));
    if (!tick.fired)
        return;

    // Accepted shutdown: the end is marked first, and the timer is stopped so no tick runs while
    // the window closes and the event loop ends.
    if (tick.powerOffError.isEmpty()) {
        terminado_ = true;
        Timer1->stop();
        close();
        QCoreApplication::quit();
        return;
    }
    // Refused: unchecking and rerunning the handler disarms, restores the controls and saves; the
    // message then carries both the refusal and any capture error.
    Activar->setChecked(false);
    Activar_Click();
    forms::MsgBox(mensajes::apagadoRechazado(tick.powerOffError, tick.captureError), forms::vbCritical,
                  QStringLiteral("Aviso"), this);
}

void Principal::GuardarConfiguracion()
{
    // The check box is stored as 1 or 0.
    const Configuracion config{RutaFoto->text(), RealizarCaptura->isChecked() ? 1 : 0, TipoCaptura->currentIndex()};
    const QString path = configPath();
    const QString error = writeConfiguracion(path, config);
    if (!error.isEmpty())
        forms::MsgBox(
            mensajes::configuracionNoGuardada(path.isEmpty() ? QString::fromLatin1(kConfigFileName) : path, error),
            forms::vbCritical, QStringLiteral("Mensaje"), this);
}

void Principal::LeerConfiguracion()
{
    const QString path = configPath();
    // When there is no file (or no place for one), the current initial values are written; this is
    // how a first start creates the settings file.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        GuardarConfiguracion();
        return;
    }
    QString error;
    const auto read = readConfiguracion(path, &error);
    // An unreadable file gives a warning, and the initial values stay without the file being
    // rewritten.
    if (!read) {
        forms::MsgBox(mensajes::configuracionNoLeida(path, error), forms::vbExclamation, QStringLiteral("Mensaje"),
                      this);
        return;
    }
    // Each value applies only when its line was present and valid, so a one-line file keeps the
    // initial values for the rest.
    if (read->rutaFoto)
        RutaFoto->setText(*read->rutaFoto);
    if (read->realizarCaptura)
        RealizarCaptura->setChecked(*read->realizarCaptura != 0);
    if (read->tipoCaptura)
        TipoCaptura->setCurrentIndex(*read->tipoCaptura);
    // Called directly, because toggled does not fire when the restored state equals the initial
    // one.
    RealizarCaptura_Click();
}

// Relative paths resolve against programFolder, not the working directory; an empty path stays
// empty.
QString Principal::capturePath() const
{
    const QString path = RutaFoto->text();
    if (path.isEmpty())
        return {};
    return QDir(programFolder()).absoluteFilePath(path);
}

} // namespace programador
