#pragma once
#include "platform/automation/user_control.h"

#include <QImage>
#include <QWidget>

namespace capture {
class Desktop;
}

namespace captura {

// What the next capture takes. Any 32-bit value may be stored in Area; only these three
// capture anything.
enum tArea : qint32 {
    Ventana = 0,  // the foreground window with its frame and caption
    Interior = 1, // the foreground window's client area
    Pantalla = 2, // the whole screen
};

// The capture control: a host places it on a window, sets Area, calls Captura and reads
// Imagen, by dispatch identifier or by name. It shows nothing of its own, raises no events
// and always measures 384 x 384 twips.
class wndCaptura : public QWidget, public automation::UserControl {
    Q_OBJECT
    Q_CLASSINFO("dispid:Area", "0")
    Q_CLASSINFO("dispid:Imagen", "0x68030000")
    Q_CLASSINFO("dispid:Captura", "0x60030003")
    Q_PROPERTY(qint32 Area READ Area WRITE setArea)
    Q_PROPERTY(QImage Imagen READ Imagen)

public:
    explicit wndCaptura(QWidget* parent = nullptr);
    ~wndCaptura() override;

    // The desktop that captures read: the running session's unless a test gives another.
    void setDesktop(capture::Desktop* desktop);

    qint32 Area() const;
    void setArea(qint32 area);

    // Takes the capture that Area names into the picture. Area values other than 0, 1 and
    // 2, and a missing foreground window, give a zero-size picture. Throws automation::Error
    // with the reason when the desktop cannot be read (outside X11) or the rectangle
    // overflows 32 bits (DISP_E_OVERFLOW); the previous picture is kept then.
    Q_INVOKABLE void Captura();

    // The last capture; before the first one, a blank picture of the initial picture size.
    QImage Imagen() const;

    // A freshly placed control, or one whose host stored no Area: Area 0.
    void InitProperties() override;
    void ReadProperties(const automation::PropertyBag& bag) override;
    void WriteProperties(automation::PropertyBag& bag) override;

    // The 32 x 32 picture that stands for the control in a designer's toolbox.
    static QImage toolboxBitmap();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qint32 area_ = Ventana;
    QImage pbImagen_;
    capture::Desktop* desktop_;
};

} // namespace captura
