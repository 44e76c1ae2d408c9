#include "zentrafix/billing/editor_profile.h"
#include "zentrafix/billing/totals_panel.h"

#include "zentrafix/billing/tests/editor_fixture.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <gtest/gtest.h>

using runtime::Currency;
using zentrafix::DocumentTotals;
using zentrafix::EditorKind;
using zentrafix::TotalsInput;
using zentrafix::TotalsPanel;

namespace {

Currency c(const char* text) { return Currency::fromInvariantText(QString::fromLatin1(text)).value(); }

// An invoice's totals with a grouped, rounded and a zero figure in each column.
DocumentTotals sample()
{
    DocumentTotals t;
    t.nets = {c("1234.5678"), c("30"), c("0")};
    t.bases = {c("1111.111"), c("27"), c("0")};
    t.baseTotal = c("1138.111");
    t.vat = {c("233.3333"), c("2.7"), c("0")};
    t.discount = c("123.4568");
    t.surcharge = c("12.168");
    t.total = c("1386.3121");
    return t;
}

QStringList column(const TotalsPanel& p, QLabel* TotalsPanel::RateRow::*cell)
{
    QStringList texts;
    for (int k = 0; k < p.rateCount(); ++k)
        texts << (p.rateRow(k).*cell)->text();
    return texts;
}

using Row = TotalsPanel::RateRow;

} // namespace

// Recomputed figures show in cents under the panel's pattern, the total the sum of those
// shown; stored ones to the last decimal, and the bases, which no stored row holds, keep
// what they showed.
TEST(TotalsPanel, ShowsRecomputedFiguresRoundedAndStoredOnesAsHeld)
{
    TotalsPanel panel(zentrafix::editorProfile(EditorKind::Invoice), nullptr);
    panel.showTotals(sample(), false);
    EXPECT_EQ(column(panel, &Row::net), QStringList({"1.234,57", "30,00", "0,00"}));
    EXPECT_EQ(column(panel, &Row::base), QStringList({"1.111,11", "27,00", "0,00"}));
    EXPECT_EQ(column(panel, &Row::vat), QStringList({"233,33", "2,70", "0,00"}));
    EXPECT_EQ(panel.discountAmount()->text(), "123,46");
    EXPECT_EQ(panel.surchargeAmount()->text(), "12,17");
    EXPECT_EQ(panel.total()->text(), "1.386,31");

    DocumentTotals stored = sample();
    stored.bases.fill(Currency::none());
    stored.nets[2] = Currency::none(); // a figure the row does not hold
    panel.showTotals(stored, true);
    EXPECT_EQ(column(panel, &Row::net), QStringList({"1234,5678", "30", ""}));
    EXPECT_EQ(column(panel, &Row::base), QStringList({"1.111,11", "27,00", "0,00"}));
    EXPECT_EQ(column(panel, &Row::vat), QStringList({"233,3333", "2,7", "0"}));
    EXPECT_EQ(panel.total()->text(), "1386,3121");
}

// A found document: the labels cleared first, its terms shown, a carriage only where stored.
TEST(TotalsPanel, ShowsAStoredRowOverClearedLabels)
{
    struct Case {
        EditorKind kind;
        const char* empty;
        bool carriageStored;
        QStringList rates, bases;
        const char* discountPercent; // null: the editor has no such box
        const char* surchargePercent;
        const char* carriage;
    };
    const Case cases[] = {
        {EditorKind::Invoice, "0", true, {"21", "10", ""}, {"0", "0", "0"}, "10", "5,2", "12,5"},
        {EditorKind::Budget, "0", true, {"21"}, {"0"}, "10", nullptr, "12,5"},
        {EditorKind::Order, "", false, {"21", "10", ""}, {"", "", ""}, nullptr, "5,2", "7"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.kind));
        TotalsPanel panel(zentrafix::editorProfile(k.kind), nullptr);
        panel.showTotals(sample(), false); // what the previous document showed
        panel.showCarriage(c("7"));
        TotalsInput terms;
        terms.rates = {c("21"), c("10"), Currency::none()};
        terms.discountPercent = c("10");
        terms.surchargePercent = c("5.2");
        terms.carriage = k.carriageStored ? c("12.5") : Currency::none();
        DocumentTotals stored = sample();
        stored.bases.fill(Currency::none());
        panel.showStored(terms, stored, QString::fromLatin1(k.empty));

        EXPECT_EQ(column(panel, &Row::rate), k.rates);
        EXPECT_EQ(column(panel, &Row::base), k.bases);
        EXPECT_EQ(column(panel, &Row::net).front(), "1234,5678");
        if (k.discountPercent)
            EXPECT_EQ(panel.discountPercent()->text(), k.discountPercent);
        else
            EXPECT_EQ(panel.discountPercent(), nullptr);
        if (k.surchargePercent)
            EXPECT_EQ(panel.surchargePercent()->text(), k.surchargePercent);
        else
            EXPECT_EQ(panel.surchargePercent(), nullptr);
        EXPECT_EQ(panel.carriage()->text(), k.carriage);
        EXPECT_EQ(panel.total()->text(), "1386,3121");
    }
}

namespace {

using editor_test::DocumentEditor;
using editor_test::EditorTest;

// The width a label lays its text out in: inside its frame and margin, less the indent on its
// aligned side (half an "x" when it has a frame and no indent set).
int textRoom(const QLabel* l)
{
    int indent = l->indent();
    if (indent < 0 && l->frameWidth())
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    return l->contentsRect().width() - 2 * l->margin() - std::max(indent, 0);
}

// The same for a box, which keeps 2 pixels from each side of its contents and one for the
// cursor; a text wider than that scrolls, showing its end.
int textRoom(const QLineEdit* b)
{
    QStyleOptionFrame o;
    o.initFrom(b);
    o.rect = b->contentsRect();
    o.lineWidth = b->hasFrame() ? b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, b) : 0;
    o.state |= QStyle::State_Sunken;
    if (b->isReadOnly())
        o.state |= QStyle::State_ReadOnly;
    const QMargins m = b->textMargins();
    const int contents = b->style()->subElementRect(QStyle::SE_LineEditContents, &o, b).width() - m.left() - m.right();
    return contents - 2 * 2 - 1;
}

// Every control of a panel that shows an amount: nets, bases, VAT, discount, surcharge,
// carriage and total.
std::vector<QWidget*> amountControls(const TotalsPanel& p)
{
    std::vector<QWidget*> controls;
    for (int k = 0; k < p.rateCount(); ++k)
        controls.insert(controls.end(), {p.rateRow(k).net, p.rateRow(k).base, p.rateRow(k).vat});
    for (QWidget* b : {p.discountAmount(), p.surchargeAmount(), p.carriage(), p.total()})
        if (b)
            controls.push_back(b);
    return controls;
}

void setText(QWidget* control, const QString& text)
{
    if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else
        static_cast<QLineEdit*>(control)->setText(text);
}

int textRoom(const QWidget* control)
{
    if (auto* l = qobject_cast<const QLabel*>(control))
        return textRoom(l);
    return textRoom(static_cast<const QLineEdit*>(control));
}

} // namespace

// At the size the frame opens with, every amount of the three editors' panels holds up to
// 9.999.999,99, as recomputed ("9.999.999,99") or as stored ("9999999,99").
TEST_F(EditorTest, EveryAmountOfThePanelsShowsWholeAtTheOpeningSize)
{
    for (const char* name : {"FACTURAS", "PRESUPUESTOS", "PEDIDOS"}) {
        SCOPED_TRACE(name);
        DocumentEditor* e = editor<DocumentEditor>(name);
        ASSERT_NE(e, nullptr);
        QCoreApplication::processEvents(); // the frame lays the window out
        for (QWidget* control : amountControls(panel(e))) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(main->rect().contains(QRect(control->mapTo(main.get(), QPoint()), control->size())));
            for (const QString figure : {"9.999.999,99", "9999999,99"}) {
                setText(control, figure);
                EXPECT_LE(control->fontMetrics().horizontalAdvance(figure), textRoom(control)) << figure.toStdString();
            }
        }
        e->close();
    }
}

// A wider amount shows its leftmost digits and an ellipsis, exactly as the control shows that
// text, never the end that fits (which reads as another figure); the text and the tooltip
// keep the whole figure.
TEST_F(EditorTest, AWiderAmountShowsItsFirstDigitsCutWithAnEllipsis)
{
    DocumentEditor* e = editor<DocumentEditor>("FACTURAS");
    ASSERT_NE(e, nullptr);
    QCoreApplication::processEvents();
    for (QWidget* control : amountControls(panel(e))) {
        SCOPED_TRACE(control->objectName().toStdString());
        for (const QString figure : {"12.345.678.901,23", "922.337.203.685.477,58", "-123456789012,1234"}) {
            const QString shown = control->fontMetrics().elidedText(figure, Qt::ElideRight, textRoom(control));
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << figure.toStdString();
            setText(control, shown);
            const QImage expected = control->grab().toImage();
            setText(control, figure);
            EXPECT_EQ(control->grab().toImage(), expected) << figure.toStdString() << " not as " << shown.toStdString();
            EXPECT_EQ(control->property("text").toString(), figure);

            QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(control, &tip);
            EXPECT_EQ(QToolTip::text(), figure);
            QToolTip::hideText();
        }
    }
}
