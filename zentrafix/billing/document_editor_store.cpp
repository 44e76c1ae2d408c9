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

    state_.startNew(key, *party, profile_.hasDiscount, QDate::currentDate());
    const db::Recordset config = configuracionRow();
    const bool haveConfig = config.isOpen() && config.recordCount() > 0;
    auto configValue = [&](const QString& field) { return haveConfig ? config.value(field) : db::Value(); };
    for (int k = 0; k < 3; ++k)
        state_.rates[size_t(k)] = moneyOf(configValue(QStringLiteral("IVA%1").arg(k + 1)));
    resetLabels(QStringLiteral("0"));
    const int rateLabels[3] = {0, 2, 4};
    for (int k = 0; k < profile_.rateCount; ++k)
        setLabel(rateLabels[k], forms::defaultText(configValue(QStringLiteral("IVA%1").arg(k + 1))));

    setBox(100, QString());
    setBox(58, QStringLiteral("0"));
    list3->setEnabled(true);
    showCounters();
    showHeader();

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
    QString refusal;
    const std::optional<EditedDocument> doc = state_.edited(refusal);
    if (!doc) {
        Aviso(refusal, forms::vbExclamation, this);
        return;
    }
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
    state_.dropped();
    state_.header.date = QDate::currentDate();
    showCounters();
    showHeader();
    setBox(11, QString());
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
    fillFound(key, *found);
    model_->open(state_.key());
    model_->setAddingRows(true);
    list3->setEnabled(true);
    focusLastLine();
}

void DocumentEditor::fillFound(qint64 key, const FoundDocument& found)
{
    if (profile_.kind == EditorKind::Invoice)
        showCounters();  // the number of the other kind shows its counter
    state_.load(key, found, profile_.rateCount, profile_.hasDiscount, profile_.hasSurcharge);
    showHeader();

    // The totals panel shows the figures stored until the timer recomputes them.
    auto text = [&](const char* field) { return forms::defaultText(found.field(QString::fromLatin1(field))); };
    auto has = [&](const char* field) { return !found.field(QString::fromLatin1(field)).isNull(); };
    resetLabels(profile_.findEmptiesLabels ? QString() : QStringLiteral("0"));
    const std::pair<int, const char*> labels[] = {{11, "NETO"}, {10, "NETO2"}, {9, "NETO3"}, {0, "TIVA"},  {2, "TIVA2"},
                                                  {4, "TIVA3"}, {1, "IIVA"},   {3, "IIVA2"}, {5, "IIVA3"}};
    for (const auto& [index, field] : labels)
        if (has(field) || index == 11 || index == 0 || index == 1)
            setLabel(index, text(field));
    const std::pair<int, const char*> boxes[] = {
        {11, "TDESCUENTO"}, {12, "IDESCUENTO"}, {15, "TRE"}, {16, "IRE"}, {17, "TOTAL"}};
    for (const auto& [index, field] : boxes)
        setBox(index, text(field));
    if (has("PORTES")) {
        setBox(58, text("PORTES"));
        setBox(100, text("PORTES"));
    }
}

} // namespace zentrafix
