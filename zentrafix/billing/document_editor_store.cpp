#include "zentrafix/billing/document_editor.h"

#include "zentrafix/billing/amount_text.h"
#include "zentrafix/billing/document_keys.h"
#include "zentrafix/billing/line_grid.h"
#include "zentrafix/billing/scratch_lines.h"
#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/masters/picker.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/field_text.h"
#include "platform/forms/messages.h"
#include "platform/runtime/format_date.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

namespace zentrafix {

using runtime::Currency;

namespace {

const QString kNothingLoaded = QStringLiteral("No hay ningún documento cargado");

QString today() { return runtime::Format(QDate::currentDate(), u"dd/mm/yyyy"); }

Currency moneyOf(const db::Value& v)
{
    if (v.isNull())
        return {};
    if (v.kind() == db::Value::Currency)
        return Currency::fromRaw(v.toCurrencyScaled());
    return Currency::fromDouble(v.toDouble()).value_or(Currency());
}

} // namespace

// ---- New ------------------------------------------------------------------------------------

void DocumentEditor::nueva_factura()
{
    // The document on screen stays as it is until a counterparty has been chosen.
    const std::optional<NewCounterparty> party = chooseCounterparty();
    if (!party || party->name.trimmed().isEmpty()) {
        QApplication::beep();
        Aviso(QStringLiteral("Seleccione primero el cliente"), forms::vbOKOnly, this);
        command3d6->setFocus();
        return;
    }
    db::Database& datos = Program::instance().datos();
    qint64 key = 0;
    try {
        key = reserveDocumentKey(datos);
        replaceScratchLines(datos, state_.key(), key, {});
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }

    state_.takenBudgets.clear();
    state_.takenNotes.clear();
    state_.carriage = Currency();
    state_.secondSeries = false;
    Text1.value(14)->setText(party->name);
    state_.clientSurcharge = party->surcharge;
    state_.discount = profile_.hasDiscount && party->discount
        ? Currency::fromDouble(*party->discount).value_or(Currency())
        : Currency();
    state_.budgetTicket = party->ticketKey;

    const db::Recordset config = configuracionRow();
    const bool haveConfig = config.isOpen() && config.recordCount() > 0;
    auto configValue = [&](const QString& field) { return haveConfig ? config.value(field) : db::Value(); };
    for (int k = 0; k < 3; ++k)
        state_.rates[size_t(k)] = moneyOf(configValue(QStringLiteral("IVA%1").arg(k + 1)));
    if (profile_.hasAppliance) {
        Text2.value(0)->setText(party->APARATO);
        Text2.value(1)->setText(party->NUMEROSERIE);
    }
    resetLabels(QStringLiteral("0"));
    const int rateLabels[3] = {0, 2, 4};
    for (int k = 0; k < profile_.rateCount; ++k)
        setLabel(rateLabels[k], forms::defaultText(configValue(QStringLiteral("IVA%1").arg(k + 1))));

    setBox(100, QString());
    setBox(58, QStringLiteral("0"));
    list3->setEnabled(true);
    setBox(4, today());
    showCounters();

    state_.startNew(key);
    Text11->setText(QString::number(key));

    setBox(11, plainText(state_.discount));
    state_.surcharge = Currency();
    if (profile_.kind == EditorKind::Invoice) {
        const db::Value re = configValue(QStringLiteral("RE"));
        if (state_.clientSurcharge && !re.isNull()) {
            setBox(15, forms::defaultText(re));
            state_.surcharge = moneyOf(re);
        } else {
            setBox(15, QString());
        }
    } else if (profile_.kind == EditorKind::Order) {
        const db::Value own = configValue(QStringLiteral("RECARGO_PROPIO"));
        setBox(15, forms::defaultText(own));
        state_.surcharge = moneyOf(own);
    }
    if (QRadioButton* option = esoption3.value(party->tariff + 2))
        option->setChecked(true);

    model_->open(state_.key());
    model_->setAddingRows(true);
    setButtons(false, true, false);
    list3->setCurrentIndex(model_->index(0, 0));
    list3->setFocus();
}

void DocumentEditor::showCounters()
{
    const db::Recordset config = configuracionRow();
    if (!config.isOpen() || config.recordCount() == 0)
        return;
    auto show = [&](QLineEdit* b, const QString& field) {
        const db::Value v = config.value(field);
        if (b && !v.isNull())
            b->setText(forms::defaultText(v));
    };
    if (profile_.kind == EditorKind::Invoice) {
        show(numero.value(5), QStringLiteral("N_ALB"));
        show(numero.value(6), QStringLiteral("N_FRA"));
    } else {
        show(numberBox(true), profile_.numberCounter);
    }
}

// ---- Save and Edit-save ------------------------------------------------------------------------

std::optional<EditedDocument> DocumentEditor::editedDocument()
{
    EditedDocument doc;
    doc.editor = profile_.kind;
    doc.isInvoice = profile_.kind != EditorKind::Invoice || option3d4->isChecked();
    const QLineEdit* numberText = numberBox(doc.isInvoice);
    const std::optional<double> number = readNumber(numberText ? numberText->text() : QString(), -1.0);
    if (!number || *number < 0 || *number > 9999999999.0) {
        Aviso(QStringLiteral("El número del documento no es válido"), forms::vbExclamation, this);
        return std::nullopt;
    }
    doc.number = qint64(std::llround(*number));
    doc.key = state_.key();
    doc.date = QDate::fromString(numero.value(4)->text(), QStringLiteral("dd/MM/yyyy"));
    if (!doc.date.isValid()) {
        Aviso(QStringLiteral("La fecha del documento no es válida"), forms::vbExclamation, this);
        return std::nullopt;
    }
    doc.counterparty = clientName();
    if (profile_.hasAppliance) {
        doc.APARATO = Text2.value(0)->text();
        doc.NUMEROSERIE = Text2.value(1)->text();
    }
    if (profile_.kind == EditorKind::Invoice) {
        const std::optional<double> ticket = readNumber(Text3->text(), 0.0);
        doc.ticketKey = ticket && *ticket > 0 ? qint64(std::llround(*ticket)) : 0;
        doc.outstanding = pg->isChecked();
    } else if (profile_.kind == EditorKind::Budget) {
        doc.ticketKey = state_.budgetTicket;
    }
    doc.totals = state_.totalsInput();
    try {
        doc.lines = scratchLines(Program::instance().datos(), state_.key());
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return std::nullopt;
    }
    doc.takenBudgets = state_.takenBudgets;
    doc.takenDeliveryNotes = state_.takenNotes;
    return doc;
}

bool DocumentEditor::stored(const std::function<QString()>& store)
{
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
    if (command3d6->isEnabled() || !state_.holdsNew()) {
        Aviso(profile_.saveRefusal, forms::vbOKOnly, this);
        return;
    }
    const std::optional<EditedDocument> doc = editedDocument();
    if (!doc)
        return;
    if (!stored([&] { return storeNewDocument(Program::instance().datos(), *doc, QDate::currentDate()); }))
        return;
    state_.stored();
    setButtons(true, false, std::nullopt);
}

void DocumentEditor::edita_factura()
{
    if (!state_.holdsStored()) {
        Aviso(kNothingLoaded, forms::vbOKOnly, this);
        return;
    }
    if (state_.secondSeries) {
        Aviso(QStringLiteral("Esta factura es de la segunda serie: no se puede grabar desde aquí"), forms::vbOKOnly, this);
        return;
    }
    const std::optional<EditedDocument> doc = editedDocument();
    if (!doc)
        return;
    if (!stored([&] { return storeFoundDocument(Program::instance().datos(), *doc); }))
        return;
    state_.stored();
}

// ---- Cancel and Delete ---------------------------------------------------------------------------

void DocumentEditor::clearAfterCancel()
{
    setBox(4, today());
    Text1.value(14)->clear();
    showCounters();
    setBox(11, QString());
    state_.dropped();
    setButtons(true, false, false);
}

void DocumentEditor::ANULA_FACTURA()
{
    try {
        clearScratchLines(Program::instance().datos(), state_.key());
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
    db::Database& datos = Program::instance().datos();
    if (!stored([&] { return deleteDocument(datos, profile_.kind, state_.key()); }))
        return;
    try {
        clearScratchLines(datos, state_.key());
    } catch (const db::Error& e) {
        // The document is gone; only the lines on screen could not be cleared.
        Aviso(e.message(), forms::vbExclamation, this);
    }
    model_->reload();
    QApplication::beep();
    Aviso(QStringLiteral("FACTURA BORRADA"), forms::vbOKOnly, this);
    clearAfterCancel();
}

// ---- Find -----------------------------------------------------------------------------------------

void DocumentEditor::busca()
{
    const auto picked = Picker::choose(profile_.findPicker, this);
    if (!picked)
        return;  // nothing chosen: the editor stays as it was
    bool numeric = false;
    const double chosen = picked->key.toDouble(&numeric);
    if (!numeric || chosen < 1)
        return;
    const qint64 key = picked->key.toInt64();
    db::Database& datos = Program::instance().datos();
    std::optional<FoundDocument> found;
    try {
        found = findDocument(datos, profile_.kind, key);
        if (found)
            replaceScratchLines(datos, state_.key(), key, found->lines);
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    if (!found) {
        Aviso(QStringLiteral("Documento no encontrado"), forms::vbOKOnly, this);
        return;
    }
    Command3D8->setEnabled(false);
    state_.found(key);
    fillFound(*found);
    model_->open(state_.key());
    model_->setAddingRows(true);
    list3->setEnabled(true);
    focusLastLine();
}

void DocumentEditor::fillFound(const FoundDocument& found)
{
    auto text = [&](const char* field) { return forms::defaultText(found.field(QString::fromLatin1(field))); };
    auto has = [&](const char* field) { return !found.field(QString::fromLatin1(field)).isNull(); };

    if (profile_.hasAppliance) {
        Text2.value(0)->clear();
        Text2.value(1)->clear();
    }
    resetLabels(profile_.findEmptiesLabels ? QString() : QStringLiteral("0"));

    const bool invoiceKind = found.field(QStringLiteral("FACTURA")).toBool();
    state_.secondSeries = false;
    if (profile_.kind == EditorKind::Invoice) {
        (invoiceKind ? option3d4 : option3d7)->setChecked(true);
        showCounters();
        if (!invoiceKind)
            setBox(5, text("NUMERO"));
        else if (found.field(QStringLiteral("SERIE")).toBool())
            setBox(6, text("NUMERO"));
        else
            state_.secondSeries = true; // its own number has no box here
    } else {
        numberBox(true)->setText(text("NUMERO"));
    }

    Text11->setText(text("FRAREAL"));
    Text1.value(14)->setText(text("CLIENTE"));
    setBox(4, text("FECHA"));
    const std::pair<int, const char*> labels[] = {{11, "NETO"}, {10, "NETO2"}, {9, "NETO3"}, {0, "TIVA"},  {2, "TIVA2"},
                                                  {4, "TIVA3"}, {1, "IIVA"},   {3, "IIVA2"}, {5, "IIVA3"}};
    for (const auto& [index, field] : labels)
        if (has(field) || index == 11 || index == 0 || index == 1)
            setLabel(index, text(field));
    const std::pair<int, const char*> boxes[] = {
        {11, "TDESCUENTO"}, {12, "IDESCUENTO"}, {15, "TRE"}, {16, "IRE"}, {17, "TOTAL"}};
    for (const auto& [index, field] : boxes)
        setBox(index, text(field));

    // The document is recomputed with the rates and percents it was stored with.
    const char* rateFields[3] = {"TIVA", "TIVA2", "TIVA3"};
    for (int k = 0; k < profile_.rateCount; ++k)
        if (has(rateFields[k]))
            state_.rates[size_t(k)] = moneyOf(found.field(QString::fromLatin1(rateFields[k])));
    state_.discount = profile_.hasDiscount ? moneyOf(found.field(QStringLiteral("TDESCUENTO"))) : Currency();
    state_.surcharge = profile_.hasSurcharge ? moneyOf(found.field(QStringLiteral("TRE"))) : Currency();
    if (has("PORTES")) {
        state_.carriage = moneyOf(found.field(QStringLiteral("PORTES")));
        setBox(58, text("PORTES"));
        setBox(100, text("PORTES"));
    }
    if (profile_.hasAppliance) {
        Text2.value(0)->setText(text("APARATO"));
        Text2.value(1)->setText(text("NUMEROSERIE"));
    }
}

} // namespace zentrafix
