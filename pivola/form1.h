#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace pivola {

class Form2;

// Pivola's main window: pick a group and launch it, open the configuration, help and
// about box, quit. Its status line is the one every operation writes.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The start: reads the settings, launches the group the argument text names (without
    // its first character), and puts the default group in the box. After it, Pivola may
    // have ended (Program::ended()); otherwise the window is ready to show.
    void Form_Load(const QString& arguments);
    void Form_Activate();

    Form2* form2() const { return form2_; }

    void Command1_Click(); // Lanzar grupo
    void Command2_Click(); // Configuración
    void Command4_Click(); // Ayuda
    void Command5_Click(); // Acerca de...
    void Command6_Click(); // Salir
    void Combo1_GotFocus();
    void Check1_LostFocus();

    QGroupBox* Frame1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QLabel* Label1;
    QComboBox* Combo1;
    QCheckBox* Check1;
    QLabel* LineaMensajes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Form2* form2_ = nullptr;
};

} // namespace pivola
