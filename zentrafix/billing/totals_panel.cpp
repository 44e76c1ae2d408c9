/*
 * Builds the totals panel's widgets and fills them with a document's figures. The constructor lays
 * out a heading row and one label row per VAT rate (at most three, the size of rows_ and of the
 * names table). Beside them it builds a nested grid of read-only boxes, where the discount and
 * surcharge pairs exist only when the editor profile asks for them. The show methods write text
 * into those widgets: put skips boxes that were never created, while carriage and total always
 * exist. showStored clears the labels first, then fills rates, stored totals and percents in that
 * order.
 */
#include "zentrafix/billing/totals_panel.h"

#include "zentrafix/billing/amount_text.h"
#include "zentrafix/billing/editor_profile.h"
#include "zentrafix/billing/figure_controls.h"

#include <QGridLayout>

namespace zentrafix {

using runtime::Currency;

namespace {

// Used only by the recomputed path of showTotals; stored figures go through plainText instead.
const QString kPattern = QStringLiteral("#,###,###.##");
// The widest amount and percentage every control shows whole at the editors' opening size;
// a wider one shows cut with an ellipsis.
const QString kWidestAmount = QStringLiteral("9.999.999,99");
const QString kWidestPercent = QStringLiteral("99,99");

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The controls keep the names of the old form's arrays.
QLabel* figureLabel(int index, const QString& widest, QWidget* parent)
{
    auto* l = new FigureLabel(parent);
    l->setText(QStringLiteral("0"));
    l->setObjectName(QStringLiteral("Label5(%1)").arg(index));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // The label starts at "0" and reserves room for the widest sample, so it does not shrink when
    // its text is short or empty.
    l->setMinimumWidth(l->widthShowing(widest));
    return l;
}

QLineEdit* figureBox(int index, const QString& widest, bool bold, QWidget* parent)
{
    auto* b = new FigureBox(parent);
    b->setObjectName(QStringLiteral("numero(%1)").arg(index));
    b->setReadOnly(true);
    // Read-only and without focus, so tabbing through the editor passes over the boxes.
    b->setFocusPolicy(Qt::NoFocus);
    if (bold) {
        QFont font = b->font();
        font.setBold(true);
        b->setFont(font);
    }
    b->setMinimumWidth(b->widthShowing(widest));
    return b;
}

// Lets optional boxes be written without checks: a null pointer, as for discount or surcharge
// boxes the profile leaves out, is ignored.
template <class Control>
void put(Control* control, const QString& text)
{
    if (control)
        control->setText(text);
}

} // namespace

TotalsPanel::TotalsPanel(const EditorProfile& profile, QWidget* parent) : QFrame(parent), rateCount_(profile.rateCount)
{
    setObjectName(QStringLiteral("totales"));
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);

    const QStringList heads
        = {QStringLiteral("%IVA"), QStringLiteral("I. NETO"), QStringLiteral("Base I."), QStringLiteral("I.I.V.A.")};
    for (int c = 0; c < heads.size(); ++c) {
        auto* h = new QLabel(heads[c], this);
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 0, c);
    }
    // Object-name indices for each rate row, in the column order rate, net, base, VAT. Row k is
    // used for rate row k, so rateCount_ must not exceed 3.
    const int names[3][4] = {{0, 11, 15, 1}, {2, 10, 14, 3}, {4, 9, 13, 5}};
    for (int k = 0; k < rateCount_; ++k) {
        RateRow& row = rows_[size_t(k)];
        QLabel** cells[4] = {&row.rate, &row.net, &row.base, &row.vat};
        for (int c = 0; c < 4; ++c) {
            *cells[c] = figureLabel(names[k][c], c == 0 ? kWidestPercent : kWidestAmount, this);
            // Row 0 holds the headings, so rate row k goes to grid row k + 1.
            grid->addWidget(*cells[c], k + 1, c);
        }
    }
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, c == 0 ? 1 : 2);

    // The boxes: each percentage beside its amount, then the carriage and the total, the
    // amounts in one column, wide enough for the widest.
    auto* sums = new QGridLayout;
    sums->setHorizontalSpacing(4);
    sums->setVerticalSpacing(1);
    int row = 0;
    // row is captured by reference, so each ++row moves the following pairs down. The caption
    // takes grid column 2*column and its box the next one, which puts percents in columns 0–1 and
    // amounts in columns 2–3.
    auto add = [&](const QString& text, int index, int column, const QString& widest, bool bold = false) {
        QLineEdit* b = figureBox(index, widest, bold, this);
        sums->addWidget(caption(text, this), row, column * 2);
        sums->addWidget(b, row, column * 2 + 1);
        return b;
    };
    if (profile.hasDiscount) {
        discountPercent_ = add(QStringLiteral("%De"), 11, 0, kWidestPercent);
        discountAmount_ = add(QStringLiteral("I.Descuento"), 12, 1, kWidestAmount);
        ++row;
    }
    if (profile.hasSurcharge) {
        surchargePercent_ = add(QStringLiteral("%R.E."), 15, 0, kWidestPercent);
        surchargeAmount_ = add(QStringLiteral("I.RECARGO"), 16, 1, kWidestAmount);
        ++row;
    }
    // Carriage and total always exist: with both discount and surcharge they land on rows 2 and 3,
    // with neither on rows 0 and 1.
    carriage_ = add(QStringLiteral("I.Portes"), 58, 1, kWidestAmount);
    ++row;
    total_ = add(QStringLiteral("TOTAL"), 17, 1, kWidestAmount, true);
    // The boxes share one cell spanning the heading and three rate rows, to the right of the rate
    // table.
    grid->addLayout(sums, 0, 4, 4, 1);
    grid->setColumnStretch(4, 5);
}

void TotalsPanel::clearLabels(const QString& empty)
{
    // Only the rate-row labels are reset; the boxes keep their text.
    for (int k = 0; k < rateCount_; ++k) {
        const RateRow& row = rows_[size_t(k)];
        for (QLabel* l : {row.rate, row.net, row.base, row.vat})
            l->setText(empty);
    }
}

void TotalsPanel::showRates(const std::array<Currency, 3>& rates)
{
    for (int k = 0; k < rateCount_; ++k)
        rows_[size_t(k)].rate->setText(plainText(rates[size_t(k)]));
}

void TotalsPanel::showDiscountPercent(const Currency& percent) { put(discountPercent_, plainText(percent)); }

void TotalsPanel::showSurchargePercent(const Currency& percent) { put(surchargePercent_, plainText(percent)); }

void TotalsPanel::showCarriage(const Currency& carriage) { carriage_->setText(plainText(carriage)); }

void TotalsPanel::showTotals(const DocumentTotals& totals, bool asStored)
{
    // Bases are not written on this path, so they keep whatever they showed before unless
    // showStored has cleared them.
    if (asStored) {
        for (int k = 0; k < rateCount_; ++k) {
            const RateRow& row = rows_[size_t(k)];
            row.net->setText(plainText(totals.nets[size_t(k)]));
            row.vat->setText(plainText(totals.vat[size_t(k)]));
        }
        put(discountAmount_, plainText(totals.discount));
        put(surchargeAmount_, plainText(totals.surcharge));
        total_->setText(plainText(totals.total));
        return;
    }
    // Each figure in cents, the total their sum: what is shown adds up.
    const DocumentTotals shown = inCents(totals);
    for (int k = 0; k < rateCount_; ++k) {
        const RateRow& row = rows_[size_t(k)];
        row.net->setText(amountText(shown.nets[size_t(k)], kPattern));
        // Bases are written only here, from the recomputed figures.
        row.base->setText(amountText(shown.bases[size_t(k)], kPattern));
        row.vat->setText(amountText(shown.vat[size_t(k)], kPattern));
    }
    put(discountAmount_, amountText(shown.discount, kPattern));
    put(surchargeAmount_, amountText(shown.surcharge, kPattern));
    total_->setText(amountText(shown.total, kPattern));
}

void TotalsPanel::showStored(const TotalsInput& terms, const DocumentTotals& totals, const QString& empty)
{
    // Clearing first gives the bases, which the stored path never writes, the `empty` text rather
    // than a previous document's.
    clearLabels(empty);
    showRates(terms.rates);
    showTotals(totals, true);
    showDiscountPercent(terms.discountPercent);
    showSurchargePercent(terms.surchargePercent);
    // An invalid carriage leaves the box as it was, since clearLabels does not touch the boxes.
    if (terms.carriage.isValid())
        showCarriage(terms.carriage);
}

} // namespace zentrafix
