#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pivola {

// "Añadir grupo": edits one group, its name and ten programs (name, path, minimised), for
// adding and for changing alike. Aceptar stores it.
class Form4 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 10;

    explicit Form4(QWidget* parent = nullptr);

    // The file-open dialog behind Buscar: given the filters and the one preselected, the
    // chosen file's full path, or nothing when the user cancels. Tests replace it.
    using FileChooser
        = std::function<std::optional<QString>(QWidget* parent, const QStringList& filters, int selected)>;
    static void setFileChooser(FileChooser chooser);
    static QStringList fileFilters();

    void Form_Load();
    void Text1_Change();
    void Text2_Change(int i);
    void Text3_Change(int i);
    void Command4_Click(int i); // Buscar
    void Command1_Click();      // Aceptar
    void Command2_Click();      // Cancelar
    void Command3_Click();      // Ayuda

    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QGroupBox* Frame2;
    std::array<QLabel*, kRows> Label2{};
    QFrame* Line1;
    std::array<QLabel*, kRows> Label3{};
    std::array<QLineEdit*, kRows> Text2{};
    std::array<QPushButton*, kRows> Command4{};
    std::array<QLineEdit*, kRows> Text3{};
    std::array<QCheckBox*, kRows> Check1{};

public slots:
    void reject() override; // the close box and Escape act as Cancelar
};

} // namespace pivola
