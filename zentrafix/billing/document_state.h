#pragma once
#include "zentrafix/billing/document_store.h"
#include "zentrafix/billing/document_totals.h"

#include "platform/runtime/currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace zentrafix {

// A stored amount, rate or percent, whether kept as currency or as a number; zero when
// there is none.
runtime::Currency moneyOf(const db::Value& v);

// The terms and totals a stored header row holds, each none where the row holds nothing
// (the bases always: no row holds them).
struct StoredFigures {
    TotalsInput terms;
    DocumentTotals totals;
};
StoredFigures storedFigures(const FoundDocument& doc, EditorKind kind);

// Whom New starts a document for, as the editor's counterparty picker answered.
struct NewCounterparty {
    QString name;                   // the client or the supplier
    bool surcharge = false;         // the client's RECARGO
    std::optional<double> discount; // the client's DESCUENTO
    int tariff = 0;                 // 1 to 3; anything else is priced at tariff 1
    QString APARATO, NUMEROSERIE;   // budgets: the workshop ticket's appliance
    qint64 ticketKey = 0;           // budgets: the ticket chosen
};

// The header of the document under edit. The numbers are kept as typed: they are read
// when the document is stored.
struct DocumentHeader {
    QString counterparty;     // the client, or the supplier's trade name
    QDate date;               // invalid while the date typed is none
    QString number;           // the invoice's, the budget's or the order's number
    QString noteNumber;       // invoice editor: the delivery note's number
    bool isInvoice = true;    // invoice editor: an invoice, else a delivery note
    int tariff = 0;           // 1 to 3; 0 when none is chosen
    bool outstanding = false; // invoice editor: not paid yet
    QString APARATO, NUMEROSERIE;
    // Invoice: the workshop ticket taken in. Budget: the ticket chosen at New. 0 for none.
    qint64 ticketKey = 0;

    // The number of the kind chosen: the delivery note's for a note, else `number`.
    const QString& numberOf(EditorKind kind) const
    {
        return kind == EditorKind::Invoice && !isInvoice ? noteNumber : number;
    }
};

// The document an editor holds: none, a new one (its key reserved at New) or a stored one;
// its header and lines; the rates, discount, surcharge and carriage in force; the budgets
// and delivery notes taken into it since it was last stored; and its totals. The editor's
// window shows it and writes edits into it; its store and its printout read it.
class DocumentState {
public:
    enum class Held { None, New, Stored };

    explicit DocumentState(EditorKind kind) : kind_(kind) {}

    EditorKind kind() const { return kind_; }
    Held held() const { return held_; }
    bool holdsNew() const { return held_ == Held::New; }
    bool holdsStored() const { return held_ == Held::Stored; }
    qint64 key() const { return key_; }

    // New reserved `key` for a document of `party`, dated `today`. Nothing taken into it,
    // no carriage, the client's discount where the editor has one.
    void startNew(qint64 key, const NewCounterparty& party, bool hasDiscount, QDate today);
    // A stored document was found under `key`.
    void found(qint64 key);
    // Takes the header, lines, rates, discount, surcharge and carriage of a found document
    // (the rates only where it stored them; the carriage only where it has one), and its
    // client's tariff as New does.
    void load(qint64 key, const FoundDocument& doc, int rateCount, bool hasDiscount, bool hasSurcharge);
    // The new document was stored; a stored one was stored again. What was taken into it
    // is part of it now.
    void stored();
    // Cancelled or deleted: nothing held, the client, discount and second series forgotten.
    void dropped();

    // The totals of the lines with the rates, discount, surcharge and carriage in force.
    TotalsInput totalsInput() const { return {kind_, rates, discount, surcharge, carriage}; }
    const DocumentTotals& recompute();
    const DocumentTotals& recompute(const std::vector<TotalsLine>& lines);
    const DocumentTotals& totals() const { return totals_; }

    // The document as the store takes it; empty when the number or the date typed is none,
    // with the message that says so in `refusal`.
    std::optional<EditedDocument> edited(QString& refusal) const;

    // Numbers the lines a budget or delivery note brings, after the lines taken before.
    void numberLines(TakenDocument& document);
    // The keys of the budgets (EditorKind::Budget) or delivery notes (Invoice) taken.
    std::vector<qint64> takenKeys(EditorKind kind) const;
    // The user deleted the line from the document.
    void lineDeleted(const EditedLine& line);

    DocumentHeader header;
    std::vector<EditedLine> lines; // the lines under the key, as LINEAS2 holds them
    std::array<runtime::Currency, 3> rates{};
    runtime::Currency discount;
    runtime::Currency surcharge;
    runtime::Currency carriage;
    bool clientSurcharge = false;
    bool secondSeries = false; // a found invoice of the second series
    // The budgets and delivery notes taken into the new document, as stored when taken, and
    // the numbers (EditedLine::taken) of their lines the user deleted since.
    std::vector<TakenDocument> taken;
    std::vector<int> takenLinesDeleted;

private:
    void forgetTaken();

    EditorKind kind_;
    Held held_ = Held::None;
    qint64 key_ = 0;
    int lastTakenLine_ = 0;
    DocumentTotals totals_;
};

} // namespace zentrafix
