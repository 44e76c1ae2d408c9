#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pivola {

// "Configuración": the groups with the programs of the selected one, adding, changing
// and deleting groups, and the default options (whose controls are the settings in force).
// It lives as long as the main window; closing it only hides it.
class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent);

    // Shows the window modally, as the main window's Configuración button does.
    void showModally();

    void Form_Activate();
    void Check1_Click();
    void Combo1_GotFocus();
    void List1_Click();
    void Command1_Click(); // Agregar
    void Command2_Click(); // Modificar
    void Command3_Click(); // Eliminar
    void Command4_Click(); // Aceptar
    void Command5_Click(); // Cancelar
    void Command6_Click(); // Ayuda

    // Selects or clears an option button as the settings file says; both may end cleared.
    void setOption(QRadioButton* option, bool selected);
    QString selectedGroup() const;

    QGroupBox* Frame1;
    QLabel* Label1;
    QListWidget* List1;
    QLabel* Label2;
    QListWidget* List2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QGroupBox* Frame2;
    QLabel* Label3;
    QComboBox* Combo1;
    QCheckBox* Check2;
    QFrame* Line1;
    QCheckBox* Check1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;

public slots:
    void reject() override; // the close box and Escape act as Cancelar

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editGroup(class Form4* editor);
};

} // namespace pivola
