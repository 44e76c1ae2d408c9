/*
 * Declares the about box, whose picture, two labels and accept button the constructor creates and
 * exposes as public fields.
 */
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace arcanilla {

// The about box.
class InfoAutor : public QDialog {
    Q_OBJECT
public:
    explicit InfoAutor(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr; // "&Aceptar"
};

} // namespace arcanilla
