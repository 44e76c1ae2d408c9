/*
 * Builds the two-tab range editor shared by the stock and price listings, and reads back the range
 * of whichever tab is shown. articleRangeTabs fills the caller's map under keys 0 to 3, and
 * articleRange later reads the same keys, so the map must be the one given to the builder.
 */
#include "zentrafix/listings/article_range.h"

#include "zentrafix/core/child_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace zentrafix {

QTabWidget* articleRangeTabs(QWidget* parent, const QString& codeCaption, QMap<int, QLineEdit*>& Text1)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    for (int tab = 0; tab < 2; ++tab) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        for (int k = 0; k < 2; ++k) {
            // Keys run tab by tab: tab 1's second box gets 1 * 2 + 1 = 3.
            const int index = tab * 2 + k;
            auto* box = new QLineEdit(k == 0 ? QStringLiteral("0") : QStringLiteral("ZZZ"), page);
            box->setObjectName(QStringLiteral("Text1_%1").arg(index));
            box->setMaxLength(50);
            selectAllOnFocus(box);
            Text1.insert(index, box);
            grid->addWidget(new QLabel(k == 0 ? QStringLiteral("Desde") : QStringLiteral("Hasta"), page), k, 0);
            grid->addWidget(box, k, 1);
        }
        grid->setColumnStretch(1, 1);
        tabs->addTab(page, tab == 0 ? codeCaption : QStringLiteral("Concepto"));
    }
    return tabs;
}

ArticleRange articleRange(const QTabWidget* tabs, const QMap<int, QLineEdit*>& Text1)
{
    // Only tab 1 selects descriptions; any other index, including -1 with no current tab, falls
    // through to the code range.
    if (tabs->currentIndex() == 1)
        return {QStringLiteral("DESCRIPCION"), Text1.value(2)->text(), Text1.value(3)->text()};
    return {QStringLiteral("CODIGO"), Text1.value(0)->text(), Text1.value(1)->text()};
}

} // namespace zentrafix
