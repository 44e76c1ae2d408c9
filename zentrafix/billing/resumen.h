#pragma once
#include "zentrafix/billing/document_store.h"

#include <QDialog>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zentrafix {

// "Resumen Albaranes": picks the client's delivery notes between two dates for the invoice
// being made. It only reads: the notes leave their tables when the invoice is stored.
class resumen : public QDialog {
    Q_OBJECT
public:
    // `skip`: keys of notes the invoice holds already.
    resumen(const QString& client, std::vector<qint64> skip, QWidget* parent = nullptr);

    // After Aceptar: the notes taken (empty when none matched). Cancellar: exec() rejects.
    const std::vector<TakenDeliveryNote>& taken() const { return taken_; }

    QLineEdit* numero2(int i) const { return numero2_.at(size_t(i)); }
    QPushButton* dbpush1 = nullptr;  // "Aceptar"
    QPushButton* dbpush11 = nullptr; // "Cancellar"
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr; // "Fecha Inicial"
    QLabel* Label2 = nullptr; // "Fecha Final"

public slots:
    void DBPush1_Click();
    void DBPush11_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();

    QString client_;
    std::vector<qint64> skip_;
    std::array<QLineEdit*, 2> numero2_{};
    std::vector<TakenDeliveryNote> taken_;
};

} // namespace zentrafix
