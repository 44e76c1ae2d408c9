#pragma once
#include "platform/db/condition.h"
#include "platform/forms/field_text.h"

#include <QList>
#include <QString>

namespace zentrafix {

// The ten pickers.
enum class PickerId {
    BUSCACLIENTES,
    buscaproveedores,
    BUSCAARTICULOS,
    BUSCASALIDAS,
    BUSCAFACTURAS,
    BUSCAPEDIDOS,
    BUSCAPRESUPUESTOS,
    BUSCAENTRADAS,
    FACTURAPRESUPUESTOS,
    FACTURAENTRADAS,
};

struct PickerColumn {
    QString field;
    QString caption;
    forms::FieldFormat format;
};

struct PickerOption {
    QString caption;
    QString field; // the field the list is sorted and searched by
};

// How one picker is made: what it lists, how it sorts and searches, what it hands back.
struct PickerConfig {
    enum class Kind {
        Master,         // one list of a master table; the key is in the list
        TwoStep,        // a list of parties (clients or suppliers), then one party's documents
        PartyDocuments, // the documents of the party named in DATO_ELEGIDO
    };

    QString name;    // the window's name
    QString caption; // the title (PartyDocuments: followed by the party's name)
    Kind kind = Kind::Master;
    bool centred = true; // else at its designed place

    // The list: a master table, or the parties.
    QString listTable;
    QList<PickerColumn> listColumns;
    QList<PickerOption> options;    // in frame order; the first is selected when it opens
    QString listSort;               // the sort when there are no options
    db::Condition listFilter;       // applied when it opens (BUSCASALIDAS: the tickets still in)
    bool listInStoredOrder = false; // the list is read again, unsorted, after it opens (BUSCAENTRADAS)

    // The documents (two-step and party pickers).
    QString documentTable;
    QList<PickerColumn> documentColumns;
    QString partyKey;             // field of the party whose value the documents' CLIENTE holds
    db::Condition documentFilter; // a further filter on the party's documents (FACTURAENTRADAS)

    QString keyField;         // handed back in DATO_ELEGIDO
    bool handsBackKey = true; // FACTURAENTRADAS writes into the invoice editor instead
};

const PickerConfig& pickerConfig(PickerId id);
QList<PickerId> allPickers();

// Yes/No of a yes/no field, as the grids show it.
forms::FieldFormat yesNoFormat();
// A date as dd/mm/yyyy (also a date stored as text).
forms::FieldFormat dateFormat();
// An amount under a number pattern, such as "###,###,###.##", shown as formatAmount shows it.
forms::FieldFormat amountFormat(const QString& pattern);

} // namespace zentrafix
