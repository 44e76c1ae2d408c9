#pragma once
#include <QImage>
#include <QString>

namespace captura {
class wndCaptura;
}

namespace programador {

// The three calls made on the capture control, in the order they are made: put Area,
// call Captura, get Imagen. Each answers false with *error when the call fails.
class CaptureControl {
public:
    virtual ~CaptureControl() = default;
    virtual bool putArea(qint32 area, QString* error) = 0;
    virtual bool callCaptura(QString* error) = 0;
    virtual bool getImagen(QImage* picture, QString* error) = 0;
};

// The control placed on the window, called directly.
class LinkedCaptura final : public CaptureControl {
public:
    explicit LinkedCaptura(captura::wndCaptura& control);
    bool putArea(qint32 area, QString* error) override;
    bool callCaptura(QString* error) override;
    bool getImagen(QImage* picture, QString* error) override;

private:
    captura::wndCaptura& control_;
};

} // namespace programador
