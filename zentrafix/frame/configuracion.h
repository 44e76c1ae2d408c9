#pragma once
#include "zentrafix/core/commands.h"

#include <QFont>
#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace forms {
class DataControl;
}

namespace zentrafix {

// The settings window: every box bound to a field of the one CONFIGURACION row, on the tabs
// "Constantes", "Datos Empresa" and "Listados" (one inner tab per listing, with its font
// chosen in the font dialog). "Aceptar" stores the row and says so only once it is stored;
// "Cancelar" closes without storing.
class configuracion : public QWidget, public ChildWindow {
    Q_OBJECT
public:
    explicit configuracion(QWidget* parent = nullptr);
    ~configuracion() override;

    // The font dialog; tests put their own answer here. Empty: the user cancelled.
    using FontChooser = std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)>;
    static void setFontChooser(FontChooser chooser);

    QLineEdit* box(const QString& field) const { return boxes_.value(field); }
    QCheckBox* check(const QString& field) const { return checks_.value(field); }
    forms::DataControl* TMISCELANEA() const { return data_; }

    QTabWidget* SSTab1 = nullptr; // "Constantes", "Datos Empresa", "Listados"
    QTabWidget* SSTab2 = nullptr; // the nine listings
    QList<QPushButton*> Command1; // "Selecciona el Tipo de Letra", one per listing tab
    QPushButton* Cancelar = nullptr;
    QPushButton* Aceptar = nullptr;

public slots:
    void Form_Activate() override;
    void Aceptar_Click();
    void Cancelar_Click();
    void Command1_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* addBox(const QString& field, int maxLength);
    QCheckBox* addCheck(const QString& field, const QString& caption);
    QWidget* constantesTab();
    QWidget* empresaTab();
    QWidget* listadosTab();
    void closeWindow();

    forms::DataControl* data_ = nullptr;
    QMap<QString, QLineEdit*> boxes_;
    QMap<QString, QCheckBox*> checks_;
    bool closing_ = false;
};

} // namespace zentrafix
