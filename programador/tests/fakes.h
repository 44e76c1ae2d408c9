#pragma once
#include "programador/capture_control.h"
#include "programador/clock.h"
#include "programador/power_off.h"

#include <QStringList>

namespace programador::testing {

class FakeClock final : public Clock {
public:
    QTime now{12, 0, 0};
    QTime currentTime() const override { return now; }
};

class FakePowerOff final : public PowerOff {
public:
    int requests = 0;
    QString refusal; // empty: the system accepts
    QString powerOff() override
    {
        ++requests;
        return refusal;
    }
};

// Records the calls made on it; gives a picture of a known size and colour.
class FakeCapture final : public CaptureControl {
public:
    QStringList calls;
    QImage picture;
    QString failure; // when set, the Captura call fails with it

    FakeCapture() : picture(40, 30, QImage::Format_RGB32)
    {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 6, y * 8, 90));
    }
    bool putArea(qint32 area, QString*) override
    {
        calls << QStringLiteral("Area=%1").arg(area);
        return true;
    }
    bool callCaptura(QString* error) override
    {
        calls << QStringLiteral("Captura");
        if (!failure.isEmpty())
            *error = failure;
        return failure.isEmpty();
    }
    bool getImagen(QImage* out, QString*) override
    {
        calls << QStringLiteral("Imagen");
        *out = picture;
        return true;
    }
};

} // namespace programador::testing
