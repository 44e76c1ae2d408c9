/*
 * Holds the editor procedures that go to the store: New, Save, Edit-save, Cancel, Delete, deleting
 * a line and Find. Each does its store step first and changes state_ and the screen only once that
 * step succeeds, so a failure leaves the editor as it was. New reserves a key and moves the
 * editor's scratch lines in LINEAS2 to it; Find does the same with the found document's lines.
 * setButtons drives the cycle: after New only Save is on; after Save or Find, New and Edit-save;
 * after Cancel or Delete, only New.
 */
#include "zentrafix/billing/document_editor.h"

#include "zentrafix/billing/amount_text.h"
#include "zentrafix/billing/document_keys.h"
#include "zentrafix/billing/line_grid.h"
#include "zentrafix/billing/scratch_lines.h"
#include "zentrafix/billing/totals_panel.h"
#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/masters/picker.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/field_text.h"
#include "platform/forms/messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <array>

namespace zentrafix {

using runtime::Currency;

namespace {

const QString kNothingLoaded = QStringLiteral("No hay ningún documento cargado");

} // namespace

// ---- New ------------------------------------------------------------------------------------

void DocumentEditor::nueva_factura()
{
    // The document on screen stays as it is until a counterparty has been chosen.
    std::optional<NewCounterparty> party;
    // The picker reads the database and may throw; that failure is shown and not treated as a
    // refusal to choose.
    try {
        party = chooseCounterparty();
    } catch (const db::Error& e) {
        showFailure(e, this); // a counterparty that could not be read is no "nothing chosen"
        return;
    }
    // A chosen row whose name is only spaces counts as nothing chosen.
    if (!party || party->name.trimmed().isEmpty()) {
        QApplication::beep();
        Aviso(QStringLiteral("Seleccione primero el cliente"), forms::vbOKOnly, this);
        command3d6->setFocus();
        return;
    }
    db::Database& datos = Program::instance().datos();
    qint64 key = 0, linesKey = 0;
    try {
        // The key and the scratch lines are both settled before state_ changes, so if either
        // throws the screen still shows the previous document.
        key = reserveDocumentKey(datos);
        // An empty list moves the editor's scratch lines to the new key with no lines in them; the
        // key returned is the one the grid opens below.
        linesKey = replaceScratchLines(datos, *scratchHold_, model_->key(), key, {});
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }

    state_.startNew(key, *party, profile_.hasDiscount, QDate::currentDate());
    const db::Recordset config = configuracionRow();
    const bool haveConfig = config.isOpen() && config.recordCount() > 0;
    // A setting left empty shows blank and counts as zero.
    auto configValue = [&](const QString& field) {
        const db::Value v = haveConfig ? config.value(field) : db::Value();
        return v.isNull() ? Currency::none() : moneyOf(v);
    };
    std::array<Currency, 3> shownRates;
    for (int k = 0; k < 3; ++k) {
        shownRates[size_t(k)] = configValue(QStringLiteral("IVA%1").arg(k + 1));
        // A null setting is shown blank but computes as zero: with IVA2 null, the panel shows
        // nothing for rate 2 and state_.rates[1] is zero.
        state_.rates[size_t(k)] = shownRates[size_t(k)].isValid() ? shownRates[size_t(k)] : Currency();
    }
    totals_->clearLabels(QStringLiteral("0"));
    totals_->showRates(shownRates);

    carriageTyped_->clear();
    totals_->showCarriage(state_.carriage);
    list3->setEnabled(true);
    showCounters();
    showHeader();

    totals_->showDiscountPercent(state_.discount);
    Currency surcharge = Currency::none();
    // Invoices take RE only for clients with a surcharge, and orders take RECARGO_PROPIO; budgets
    // get none, which the state keeps as zero.
    if (profile_.kind == EditorKind::Invoice && state_.clientSurcharge)
        surcharge = configValue(QStringLiteral("RE"));
    else if (profile_.kind == EditorKind::Order)
        surcharge = configValue(QStringLiteral("RECARGO_PROPIO"));
    totals_->showSurchargePercent(surcharge);
    state_.surcharge = surcharge.isValid() ? surcharge : Currency();
    // The grid opens on the new lines key only after the header is set, with the adding row on and
    // the focus in its first cell.
    model_->open(linesKey);
    model_->setAddingRows(true);
    setButtons(false, true, false);
    list3->setCurrentIndex(model_->index(0, 0));
    list3->setFocus();
}

// Proposes the next numbers from the configuration counters. The invoice editor fills both the
// note number (N_ALB) and the invoice number (N_FRA); other editors fill the profile's counter
// field. A null counter leaves that number as it was, and with no configuration row nothing
// changes and the header is not redrawn.
void DocumentEditor::showCounters()
{
    const db::Recordset config = configuracionRow();
    if (!config.isOpen() || config.recordCount() == 0)
        return;
    auto take = [&](QString& number, const QString& field) {
        if (const db::Value v = config.value(field); !v.isNull())
            number = forms::defaultText(v);
    };
    if (profile_.kind == EditorKind::Invoice) {
        take(state_.header.noteNumber, QStringLiteral("N_ALB"));
        take(state_.header.number, QStringLiteral("N_FRA"));
    } else {
        take(state_.header.number, profile_.numberCounter);
    }
    showHeader();
}

// ---- Save and Edit-save ------------------------------------------------------------------------

bool DocumentEditor::stored(const std::function<QString()>& store)
{
    // The store function returns an empty text on success and the refusal text otherwise; a
    // db::Error's message is handled as a refusal. The result is true only when no text came back.
    QString refusal;
    try {
        refusal = store();
    } catch (const db::Error& e) {
        refusal = e.message();
    }
    if (!refusal.isEmpty())
        Aviso(refusal, forms::vbExclamation, this);
    return refusal.isEmpty();
}

void DocumentEditor::GRABA_FACTURA()
{
    // An enabled New button means no new document is waiting to be saved, so Save is refused then,
    // just as when the held document is not a new one.
    if (command3d6->isEnabled() || !state_.holdsNew()) {
        Aviso(profile_.saveRefusal, forms::vbOKOnly, this);
        return;
    }
    // The open grid cell and the carriage box are taken first, so that what is still being typed
    // is saved too.
    if (!commitTyping())
        return;
    QString refusal;
    // Checks the number and the date; a refusal comes back in refusal and is shown as it is.
    const std::optional<EditedDocument> doc = state_.edited(refusal);
    if (!doc) {
        Aviso(refusal, forms::vbExclamation, this);
        return;
    }
    if (!stored([&] { return storeNewDocument(Program::instance().datos(), *doc, QDate::currentDate()); }))
        return;
    // The held document becomes Stored and forgets its taken documents, so a later Edit-save goes
    // through storeFoundDocument under the same key.
    state_.stored();
    setButtons(true, false, true); // the document is stored: its changes can be stored again
}

void DocumentEditor::edita_factura()
{
    if (!state_.holdsStored()) {
        Aviso(kNothingLoaded, forms::vbOKOnly, this);
        return;
    }
    // Second-series invoices have no number box, and load leaves the header number unset for them,
    // so saving from here is refused.
    if (state_.secondSeries) {
        Aviso(QStringLiteral("Esta factura es de la segunda serie: no se puede grabar desde aquí"), forms::vbOKOnly,
              this);
        return;
    }
    if (!commitTyping())
        return;
    QString refusal;
    const std::optional<EditedDocument> doc = state_.edited(refusal);
    if (!doc) {
        Aviso(refusal, forms::vbExclamation, this);
        return;
    }
    if (!stored([&] { return storeFoundDocument(Program::instance().datos(), *doc); }))
        return;
    state_.stored();
}

// ---- Cancel and Delete ---------------------------------------------------------------------------

void DocumentEditor::clearAfterCancel()
{
    // Drops the held document and proposes a fresh date and counters for the next one; the
    // discount box is blanked since dropped() zeroes the discount.
    state_.dropped();
    state_.header.date = QDate::currentDate();
    showCounters();
    showHeader();
    totals_->showDiscountPercent(Currency::none());
    setButtons(true, false, false);
}

void DocumentEditor::ANULA_FACTURA()
{
    try {
        // Runs whatever is held, even nothing; if the scratch lines cannot be cleared the screen
        // is left untouched.
        clearScratchLines(Program::instance().datos(), model_->key());
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    model_->reload();
    clearAfterCancel();
}

void DocumentEditor::BORRA_FACTURA()
{
    if (!state_.holdsStored()) {
        Aviso(kNothingLoaded, forms::vbOKOnly, this);
        return;
    }
    if (Aviso(QStringLiteral("¿Realmente quiere borrar este documento?"), forms::vbYesNo, this) != forms::vbYes)
        return;
    db::Database& datos = Program::instance().datos();
    // A refused or failed delete stops here with the document still on screen.
    if (!stored([&] { return deleteDocument(datos, profile_.kind, state_.key()); }))
        return;
    try {
        clearScratchLines(datos, model_->key());
    } catch (const db::Error& e) {
        // The document is gone; only the lines on screen could not be cleared.
        Aviso(e.message(), forms::vbExclamation, this);
    }
    model_->reload();
    QApplication::beep();
    Aviso(QStringLiteral("FACTURA BORRADA"), forms::vbOKOnly, this);
    clearAfterCancel();
}

void DocumentEditor::list3_KeyDown(int key)
{
    const QModelIndex current = list3->currentIndex();
    // Only Delete acts, and only on an enabled grid at a row that holds a line; rows from
    // lineCount() on hold none.
    if (key != Qt::Key_Delete || !list3->isEnabled() || !current.isValid() || current.row() >= model_->lineCount())
        return;
    const int row = current.row();
    if (Aviso(QStringLiteral("¿Realmente quiere borrar la línea %1?").arg(row + 1), forms::vbYesNo, this)
        != forms::vbYes)
        return;
    // A line taken from a budget or note leaves the invoice by the user's choice: its save
    // gives its stock back.
    const EditedLine line = model_->line(row);
    if (model_->removeLine(row))
        state_.lineDeleted(line);
}

// ---- Find -----------------------------------------------------------------------------------------

void DocumentEditor::busca()
{
    const auto picked = Picker::choose(profile_.findPicker, this);
    if (!picked)
        return; // nothing chosen: the editor stays as it was
    bool numeric = false;
    // A key that is not a number, or one below 1 such as "0", is ignored without a message.
    const double chosen = picked->key.toDouble(&numeric);
    if (!numeric || chosen < 1)
        return;
    const qint64 key = picked->key.toInt64();
    db::Database& datos = Program::instance().datos();
    std::optional<FoundDocument> found;
    qint64 linesKey = 0;
    try {
        // The scratch lines are replaced only when the document exists, so a missing one leaves
        // the current lines in place.
        found = findDocument(datos, profile_.kind, key);
        if (found)
            linesKey = replaceScratchLines(datos, *scratchHold_, model_->key(), key, found->lines);
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    if (!found) {
        Aviso(QStringLiteral("Documento no encontrado"), forms::vbOKOnly, this);
        return;
    }
    // The found document replaces whatever was on screen, an unsaved new one too: New starts
    // the next one.
    setButtons(true, false, true);
    fillFound(key, *found);
    model_->open(linesKey);
    model_->setAddingRows(true);
    list3->setEnabled(true);
    focusLastLine();
}

void DocumentEditor::fillFound(qint64 key, const FoundDocument& found)
{
    if (profile_.kind == EditorKind::Invoice)
        showCounters(); // the number of the other kind shows its counter
    state_.load(key, found, profile_.rateCount, profile_.hasDiscount, profile_.hasSurcharge);
    showHeader();

    // The totals panel shows the figures stored until the timer recomputes them.
    const StoredFigures stored = storedFigures(found, profile_.kind);
    // The profile chooses whether empty labels show blank or "0".
    totals_->showStored(stored.terms, stored.totals, profile_.findEmptiesLabels ? QString() : QStringLiteral("0"));
    // The carriage box is filled only when PORTES is stored; otherwise it keeps what it held.
    if (stored.terms.carriage.isValid())
        carriageTyped_->setText(plainText(stored.terms.carriage));
}

} // namespace zentrafix
