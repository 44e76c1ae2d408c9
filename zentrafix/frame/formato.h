#pragma once
#include "zentrafix/core/commands.h"

#include "platform/db/recordset.h"

#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace zentrafix {

// The print-format designer (caption "Diseño Formato Impresos"): the user picks one of the
// templates of TEXTO, edits its text freely and chooses the printer font and size it prints
// with; "&Imprime" prints the raw template as a sample.
class Formato : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    explicit Formato(QWidget* parent = nullptr);
    ~Formato() override;

    QComboBox* DBCOMBO1; // template names; chosen from the list only
    QComboBox* Combo1;   // printer fonts
    QComboBox* Combo2;   // font sizes
    QPushButton* Imprime;
    QPlainTextEdit* Text1; // the current template's text, in its own font and size

    db::Recordset recordset() const { return rows_; }
    QString fontName() const { return fontName_; } // of the box
    double fontSize() const { return fontSize_; }

public slots:
    // Each time the window comes to the front.
    void Form_Activate() override;
    // Refills the size list for the font in Combo1.
    void CALCULA();
    void DBCOMBO1_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Imprime_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showRow();
    void setBoxFont(const QString& name, double size);
    void textTyped();
    bool storeRow(bool tellFailure);
    void commitFont();
    void commitSize();

    db::Recordset rows_;
    QString fontName_;
    double fontSize_ = 10;
    bool showing_ = false; // the window is filling its boxes, not the user typing
    bool dirty_ = false;   // typed text not yet stored
    bool committing_ = false;
};

} // namespace zentrafix
