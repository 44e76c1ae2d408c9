/*
 * Maps entries of the capture type list to control areas and runs a capture through CaptureControl
 * in its required order: put the area, capture, then get the image. The image is then written as
 * BMP through a FileWriter that replaces the file only on commit, and the first failure's message
 * is returned.
 */
#include "programador/capture_file.h"

#include "programador/capture_control.h"

#include "platform/settings/file_writer.h"

#include <QImage>

namespace programador {

std::optional<qint32> areaForCaptureType(int listIndex)
{
    switch (listIndex) {
    case 0: return 2;
    case 1: return 0;
    case 2: return 1;
    }
    return std::nullopt;
}

QString saveCapture(CaptureControl& control, int captureType, const QString& path, QImage* picture)
{
    QString error;
    // For an entry outside the list no area is put, so the control keeps whatever area it had.
    if (const auto area = areaForCaptureType(captureType))
        if (!control.putArea(*area, &error))
            return error;
    if (!control.callCaptura(&error))
        return error;
    QImage image;
    if (!control.getImagen(&image, &error))
        return error;
    // The caller gets the picture even when it is empty and reported as a failure below.
    if (picture)
        *picture = image;
    if (image.isNull() || image.size().isEmpty())
        return QStringLiteral("La captura está vacía: no había ninguna ventana activa.");
    if (path.isEmpty())
        return QStringLiteral("No se ha indicado el fichero de captura.");

    settings::FileWriter file(path);
    if (!file.open())
        return QStringLiteral("No se puede crear el fichero de captura «%1»: %2").arg(path, file.errorString());
    if (!image.save(&file, "BMP")) {
        const QString reason = file.errorString();
        // The reason is taken first, then the half-written file is dropped.
        file.cancel();
        return reason.isEmpty()
            ? QStringLiteral("No se puede escribir el fichero de captura «%1».").arg(path)
            : QStringLiteral("No se puede escribir el fichero de captura «%1»: %2").arg(path, reason);
    }
    if (!file.commit())
        return QStringLiteral("No se puede escribir el fichero de captura «%1»: %2").arg(path, file.errorString());
    return {};
}

} // namespace programador
