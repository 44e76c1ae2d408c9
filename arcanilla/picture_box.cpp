/*
 * Implements a borderless label that holds a picture, sizes itself to it and emits clicked on a
 * left press. Alongside it is a loader that turns a picture file into an image or an error
 * message.
 */
#include "arcanilla/picture_box.h"

#include "arcanilla/reading.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>

namespace arcanilla {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    setPixmap(QPixmap::fromImage(picture));
    resize(picture.size());
}

void PictureBox::clearPicture()
{
    picture_ = QImage();
    setPixmap(QPixmap());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    // The press is still passed on to QLabel, so the base class keeps its own handling.
    QLabel::mousePressEvent(event);
}

bool loadPictureFile(const QString& path, QImage* picture, QString* error)
{
    if (!QFileInfo(path).isFile()) {
        *error = fileNotFound(path);
        return false;
    }
    QImageReader reader(path);
    QImage image = reader.read();
    // A null image means the reader failed; its error string says why, and *picture is left
    // unchanged.
    if (image.isNull()) {
        *error = QStringLiteral("El archivo %1 no es una imagen válida: %2")
                     .arg(QDir::toNativeSeparators(path), reader.errorString());
        return false;
    }
    *picture = image;
    return true;
}

} // namespace arcanilla
