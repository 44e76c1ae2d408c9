#pragma once
#include <QImage>
#include <QWidget>

namespace capture {
class Desktop;
}

namespace captura {

// What the next capture takes. Any 32-bit value may be stored in Area; only these three
// capture anything.
enum tArea : qint32 {
    Ventana = 0,   // the foreground window with its frame and caption
    Interior = 1,  // the foreground window's client area
    Pantalla = 2,  // the whole screen
};

// The capture control: a host places it on a window, sets Area, calls Captura and reads
// Imagen. It shows nothing of its own, raises no events and always measures 384 x 384 twips.
class wndCaptura : public QWidget {
    Q_OBJECT
public:
    explicit wndCaptura(QWidget* parent = nullptr);
    ~wndCaptura() override;

    // The desktop that captures read: the running session's unless a test gives another.
    void setDesktop(capture::Desktop* desktop);

    qint32 Area() const;
    void setArea(qint32 area);

    // Takes the capture that Area names into the picture. Area values other than 0, 1 and
    // 2, and a missing foreground window, give a zero-size picture. False, with *error
    // set, when the desktop cannot be read (outside X11) or the rectangle overflows; the
    // previous picture is kept then.
    bool Captura(QString* error = nullptr);

    // The last capture; before the first one, a blank picture of the initial picture size.
    QImage Imagen() const;

    // A freshly placed control: Area 0.
    void InitProperties();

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
