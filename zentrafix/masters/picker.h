#pragma once
#include "zentrafix/masters/picker_config.h"

#include "platform/db/condition.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QFrame;

namespace forms {
class DataControl;
class RecordsetModel;
} // namespace forms

namespace zentrafix {

// One picker of the family: a list bound to a table, the sort options, the type-ahead box and
// "Aceptar" / "Cancelar". A pick hands the chosen row's key back (and in DATO_ELEGIDO); a
// cancel, a close or a pick without a current row hands back nothing chosen: DATO_ELEGIDO is
// then Null, so no caller can take an earlier choice for this one.
class Picker : public QDialog {
    Q_OBJECT
public:
    // What was chosen: the key and every field of the chosen row.
    struct Picked {
        db::Value key;
        QHash<QString, db::Value> row;
        db::Value field(const QString& name) const { return row.value(name.toUpper()); }
    };

    // Shows the picker modally and answers the pick; nullopt when nothing was chosen. The
    // party pickers (FACTURAPRESUPUESTOS, FACTURAENTRADAS) take the client's name from
    // DATO_ELEGIDO. Throws db::Error when its tables cannot be opened.
    static std::optional<Picked> choose(PickerId id, QWidget* parent = nullptr);

    explicit Picker(PickerId id, QWidget* parent = nullptr);
    ~Picker() override;

    const PickerConfig& config() const { return config_; }
    std::optional<Picked> result() const { return result_; }

    // Controls, by their names.
    QTableView* list1 = nullptr;   // master rows or parties
    QTableView* DBGrid1 = nullptr; // documents
    QLineEdit* Text1 = nullptr;    // type-ahead
    QGroupBox* Frame1 = nullptr;   // "Búsqueda por:"
    QList<QRadioButton*> Option1;  // the sort options, in frame order
    QPushButton* Aceptar = nullptr;
    QPushButton* Cancelar = nullptr;

    db::Recordset listRecordset() const;
    db::Recordset documentRecordset() const;
    forms::RecordsetModel* listModel() const { return listModel_; }
    forms::RecordsetModel* documentModel() const { return documentModel_; }

public slots:
    void Form_Activate();                     // the opening steps
    void ORDENA();                            // sorts the list by the selected option's field
    void FILTRO(const db::Condition& filter); // filters the documents
    void ORDENA_CABECERA();                   // sorts the documents by NUMERO
    void encontrado();                        // the pick
    void Aceptar_Click();
    void Cancelar_Click();
    void Text1_KeyPress_Enter(); // the type-ahead search
    void list1_DblClick();       // a party chosen (two-step) or the pick (master)
    void Option_Click(int index);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;

private:
    void build();
    void sizeColumns();
    QString optionField() const;
    void showPartyDocuments(const db::Value& party);
    bool showDocuments(const db::Value& party); // the party's documents by NUMERO; false on a failure shown
    QTableView* keyGrid() const;

    const PickerConfig& config_;
    forms::DataControl* listControl_ = nullptr;
    forms::DataControl* documentControl_ = nullptr;
    forms::RecordsetModel* listModel_ = nullptr;
    forms::RecordsetModel* documentModel_ = nullptr;
    std::optional<Picked> result_;
    bool opened_ = false;
};

} // namespace zentrafix
