#pragma once
#include "zentrafix/billing/document_totals.h"

#include <QFrame>
#include <array>

class QLabel;
class QLineEdit;

namespace zentrafix {

struct EditorProfile;

// The totals panel of a document editor: per VAT rate its percent, net, base and VAT, then
// the discount, surcharge, carriage and total boxes (those the editor has). It shows the
// terms and the totals of the document held, either as its stored row holds them (plain
// numbers to the last decimal) or as recomputed (under the panel's pattern). A figure that
// is none shows blank.
class TotalsPanel : public QFrame {
public:
    TotalsPanel(const EditorProfile& profile, QWidget* parent);

    struct RateRow {
        QLabel* rate = nullptr;
        QLabel* net = nullptr;
        QLabel* base = nullptr;
        QLabel* vat = nullptr;
    };
    int rateCount() const { return rateCount_; }
    const RateRow& rateRow(int k) const { return rows_[size_t(k)]; } // k below rateCount()
    QLineEdit* discountPercent() const { return discountPercent_; }  // null without a discount
    QLineEdit* discountAmount() const { return discountAmount_; }
    QLineEdit* surchargePercent() const { return surchargePercent_; } // null without a surcharge
    QLineEdit* surchargeAmount() const { return surchargeAmount_; }
    QLineEdit* carriage() const { return carriage_; }
    QLineEdit* total() const { return total_; }

    // Every label back to `empty`; the boxes stay.
    void clearLabels(const QString& empty);
    void showRates(const std::array<runtime::Currency, 3>& rates);
    void showDiscountPercent(const runtime::Currency& percent);
    void showSurchargePercent(const runtime::Currency& percent);
    void showCarriage(const runtime::Currency& carriage);
    // Nets, bases, VAT, discount and surcharge amounts and the total. As stored: the
    // figures as plain numbers, bases left alone (no row holds them). Recomputed: each
    // figure rounded to the cent under "#,###,###.##", and the total the sum of those shown.
    void showTotals(const DocumentTotals& totals, bool asStored);
    // The terms and totals of a stored row, as it holds them, over labels cleared to `empty`.
    void showStored(const TotalsInput& terms, const DocumentTotals& totals, const QString& empty);

private:
    int rateCount_ = 0;
    std::array<RateRow, 3> rows_{};
    QLineEdit* discountPercent_ = nullptr;
    QLineEdit* discountAmount_ = nullptr;
    QLineEdit* surchargePercent_ = nullptr;
    QLineEdit* surchargeAmount_ = nullptr;
    QLineEdit* carriage_ = nullptr;
    QLineEdit* total_ = nullptr;
};

} // namespace zentrafix
