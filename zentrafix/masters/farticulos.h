#pragma once
#include "zentrafix/masters/master_file.h"

class QTimer;
class QPushButton;

namespace zentrafix {

// "Fichero de Artículos": the article file, with its VAT rate list, three price levels kept
// net and VAT-inclusive (one of each pair computed from the other every second while the
// card is edited), stock and three suppliers with their costs.
class FARTICULOS : public MasterFile {
    Q_OBJECT
public:
    explicit FARTICULOS(QWidget* parent = nullptr);

    QMap<int, QLineEdit*> numero;   // the eleven amount boxes
    QPushButton* dbpush4 = nullptr; // the supplier picker
    QTimer* Timer1 = nullptr;
    bool vatIncluded() const { return vatIncluded_; }
    int lastBox() const { return lastBox_; }

public slots:
    void Form_Activate() override;
    void ayuda_proveedor();
    void Timer1_Timer();

protected:
    void fillLists() override;
    void afterDelete() override;
    void beforeStore() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* addAmount(int index, const QString& field, const QString& label, int tab, int row, int column);
    bool vatIncluded_ = false;
    int lastBox_ = 0;
};

} // namespace zentrafix
