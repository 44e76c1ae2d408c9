/*
 * At an invoice's save, checks that each budget and delivery note it took is still stored exactly
 * as it was taken, then deletes them. Notes live in the invoice tables, told apart by FACTURA
 * false, while budgets have tables of their own; headerOf and tablesOfTaken pick the rows to
 * match. takenRefusal compares the stored header and lines with the snapshot kept in each
 * TakenDocument, and checks that the invoice still holds every taken line. removeTakenDocuments
 * does no check of its own.
 */
#include "zentrafix/billing/taken_documents.h"

#include "zentrafix/billing/document_store_rows.h"

#include "platform/db/database.h"

#include <algorithm>

namespace zentrafix::store {

namespace {

// Every kind other than Budget counts as a delivery note.
bool isNote(const TakenDocument& taken) { return taken.kind != EditorKind::Budget; }

// The header rows the document is stored under, as what it was taken as.
db::Condition headerOf(const TakenDocument& taken)
{
    const db::Condition key = db::eq(QStringLiteral("FRAREAL"), taken.key);
    // A note made an invoice has FACTURA true, so it no longer matches and reads as gone.
    return isNote(taken) ? key && db::eq(QStringLiteral("FACTURA"), false) : key;
}

DocumentTables tablesOfTaken(const TakenDocument& taken)
{
    return tablesOf(isNote(taken) ? EditorKind::Invoice : EditorKind::Budget);
}

enum class Standing { AsTaken, Gone, Changed };

Standing standing(db::Database& datos, const TakenDocument& taken)
{
    if (taken.key <= 0)
        return Standing::Gone;
    const DocumentTables tables = tablesOfTaken(taken);
    db::Recordset header = datos.openRecordset(tables.header, headerOf(taken));
    if (header.recordCount() == 0)
        return Standing::Gone;
    // Several header rows may share the key. Any one of them equal to the snapshot counts, and the
    // loop stops at the first match.
    bool same = false;
    for (header.moveFirst(); !header.eof() && !same; header.moveNext())
        same = currentRow(header) == taken.header;
    std::vector<db::ValueList> lines;
    readLines(datos, tables.lines, taken.key, &lines);
    // The stored lines must equal the snapshot in full, in the order readLines returns them.
    return same && lines == taken.storedLines ? Standing::AsTaken : Standing::Changed;
}

// Every line the document brought is in the invoice, or was deleted from it by the user.
bool linesKept(const EditedDocument& doc, const TakenDocument& taken)
{
    return std::all_of(taken.lines.begin(), taken.lines.end(), [&](const EditedLine& line) {
        const auto same = [&](const EditedLine& held) { return held.taken == line.taken; };
        // A line without a taken mark fails the check. A taken line is kept when some invoice line
        // carries the same mark, or when its mark is listed in takenLinesDeleted.
        return line.taken > 0
            && (std::any_of(doc.lines.begin(), doc.lines.end(), same)
                || std::find(doc.takenLinesDeleted.begin(), doc.takenLinesDeleted.end(), line.taken)
                    != doc.takenLinesDeleted.end());
    });
}

// "albarán 2", "presupuesto 11"
QString named(const TakenDocument& taken)
{
    return (isNote(taken) ? QStringLiteral("albarán %1") : QStringLiteral("presupuesto %1")).arg(taken.number);
}

// How to go on after a refusal: nothing is stored, so the invoice is dropped and the
// documents taken again as they now stand.
const QString kTakeAgain = QStringLiteral("Anule la factura (Opciones › Anula Facturas) y recoja de nuevo los "
                                          "albaranes y presupuestos como están ahora.");

} // namespace

QString takenRefusal(db::Database& datos, const EditedDocument& doc)
{
    // Documents are checked in the order they were taken, and the first failure returns, so only
    // one document is named.
    for (const TakenDocument& taken : doc.taken) {
        const QString what = named(taken) + QStringLiteral(" recogido en la factura");
        const QString refused = QStringLiteral("; no se puede grabar la factura. ") + kTakeAgain;
        switch (standing(datos, taken)) {
        case Standing::Gone: return QStringLiteral("El ") + what + QStringLiteral(" ya no está guardado") + refused;
        case Standing::Changed:
            return QStringLiteral("El ") + what + QStringLiteral(" ha cambiado desde que se recogió") + refused;
        case Standing::AsTaken: break;
        }
        // The line check is reached only for documents that still stand as taken.
        if (!linesKept(doc, taken))
            return QStringLiteral("Faltan líneas del ") + what + refused;
    }
    return {};
}

std::vector<EditedLine> takenNoteLines(const EditedDocument& doc)
{
    std::vector<EditedLine> lines;
    for (const TakenDocument& taken : doc.taken)
        if (isNote(taken))
            lines.insert(lines.end(), taken.lines.begin(), taken.lines.end());
    return lines;
}

void removeTakenDocuments(db::Database& datos, const EditedDocument& doc)
{
    for (const TakenDocument& taken : doc.taken) {
        const DocumentTables tables = tablesOfTaken(taken);
        // Lines go before the header. Lines are matched by key alone, while the header match also
        // needs FACTURA false for notes.
        removeWhere(datos, tables.lines, db::eq(QStringLiteral("NUMEROREAL"), taken.key));
        removeWhere(datos, tables.header, headerOf(taken));
    }
}

} // namespace zentrafix::store
