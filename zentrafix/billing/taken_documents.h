#pragma once
#include "zentrafix/billing/document_store.h"

#include <vector>

// The budgets and delivery notes a new invoice takes, at its save; for the document store's
// sources only.
namespace zentrafix::store {

// Why the invoice cannot take them as they stand: one no longer stored as what it was
// (deleted, or a note made an invoice), one changed since it was taken (any field of its
// header or of its lines), or one whose lines taken are not all in the invoice, other than
// those the user deleted. Names the first such one; empty when the invoice can take them.
QString takenRefusal(db::Database& datos, const EditedDocument& doc);

// The lines of the delivery notes taken, as stored: what they took out of stock.
std::vector<EditedLine> takenNoteLines(const EditedDocument& doc);

// Removes the budgets and delivery notes taken from their tables.
void removeTakenDocuments(db::Database& datos, const EditedDocument& doc);

} // namespace zentrafix::store
