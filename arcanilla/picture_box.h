#pragma once
#include <QImage>
#include <QLabel>

namespace arcanilla {

// A borderless picture box that sizes itself to its picture and reports clicks.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    // Leaves the box empty; it keeps its size.
    void clearPicture();
    const QImage& picture() const { return picture_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

// Loads a picture file; on failure *error says why ("No se encontró el archivo: ...").
bool loadPictureFile(const QString& path, QImage* picture, QString* error);

} // namespace arcanilla
