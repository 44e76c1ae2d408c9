/*
 * Passes the capture calls straight to a wndCaptura held by reference; only Captura can fail, so
 * the other two ignore the error pointer and always return true.
 */
#include "captura/wnd_captura.h"
#include "programador/capture_control.h"

namespace programador {

LinkedCaptura::LinkedCaptura(captura::wndCaptura& control)
    : control_(control)
{
}

bool LinkedCaptura::putArea(qint32 area, QString*)
{
    control_.setArea(area);
    return true;
}

bool LinkedCaptura::callCaptura(QString* error) { return control_.Captura(error); }

bool LinkedCaptura::getImagen(QImage* picture, QString*)
{
    *picture = control_.Imagen();
    return true;
}

} // namespace programador
