// Shows one window titled with the program's own file name; ends by itself after a minute.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    window.resize(240, 120);
    window.show();
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
