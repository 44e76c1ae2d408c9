#pragma once
#include <QWidget>

class QFrame;
class QLabel;

namespace colektra {

// The splash shown while the start-up opens the database.
class InicioPrograma : public QWidget {
    Q_OBJECT
public:
    explicit InicioPrograma(QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* Picture1;
    QLabel* Label1;
    QLabel* Label4;
    QLabel* InfoVersion;
    QFrame* Line1;
    QLabel* Label2;
    QLabel* Label3;

    void Form_Load();
};

} // namespace colektra
