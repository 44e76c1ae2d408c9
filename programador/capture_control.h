#pragma once
#include <QImage>
#include <QString>

namespace automation {
class HostedControl;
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

// The capture control placed on the window ("Captura.wndCaptura"), reached late-bound by its
// dispatch identifiers: put Area (0), call Captura (0x60030003), get Imagen (0x68030000).
class LateBoundCaptura final : public CaptureControl {
public:
    // `site` holds the placed control; when there is none, every call fails with `missing`.
    LateBoundCaptura(const automation::HostedControl* site, QString missing = {});
    bool putArea(qint32 area, QString* error) override;
    bool callCaptura(QString* error) override;
    bool getImagen(QImage* picture, QString* error) override;

private:
    const automation::HostedControl* site_;
    QString missing_;
};

} // namespace programador
