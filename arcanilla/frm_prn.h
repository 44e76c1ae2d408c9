#pragma once
#include "arcanilla/print_layout.h"
#include "arcanilla/printer_adapter.h"

#include <QDialog>
#include <functional>
#include <map>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace arcanilla {

// What a printout is made of, taken from the main window when the dialog opens.
struct PrintSource {
    QString folder;
    Spread spread = Spread::Herradura;
    QString text;         // the reading as it stands in the text box, edits included
    BoxPictures pictures; // by card box
    BoxSizes sizes;       // the boxes' inner sizes in twips
};

// The print dialog: text only, pictures only, or both.
class FrmPrn : public QDialog {
    Q_OBJECT
public:
    explicit FrmPrn(PrintSource source, QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;
    std::array<QRadioButton*, 3> Opcion1{};
    QFrame* Frame1 = nullptr;
    std::map<int, QPushButton*> Command1; // (0) "&Imprimir", (1) "&Cancelar"

    void Command1_Click(int index);
    PrintChoice choice() const;

    // Where the computed pages go; the printer unless a test puts something else here. False
    // keeps the dialog open, showing the error unless it is empty (already told).
    std::function<bool(const PrintPlan&, const BoxPictures&, QString*)> printer = sendToPrinter;

private:
    PrintSource source_;
};

} // namespace arcanilla
